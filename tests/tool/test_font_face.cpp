// Where the faces of the PDF pages come from: the package's files where
// they hold the face asked for, else the file fontconfig finds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/folder_fixture.h"
#include "tool/pdf/font_face.h"

namespace {

const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";

class FontFace : public FolderTest {};

TEST_F(FontFace, AFileTriedFirstIsTakenOnlyForItsFamilyAndWeight) {
    const struct {
        const char* file;
        const char* package;
    } needed[] = {
        {"DejaVuSansMono.ttf", "fonts-dejavu-core"},
        {"DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
        {"DejaVuSansMono-Oblique.ttf", "fonts-dejavu-extra"},
    };
    for (const auto& n : needed)
        if (!std::filesystem::exists(dejavu + n.file))
            GTEST_SKIP() << dejavu << n.file << " is not installed (package " << n.package << ")";
    // A copy, so that a file taken is told apart from the one fontconfig
    // finds in the package's folder.
    std::filesystem::copy_file(dejavu + "DejaVuSansMono.ttf", "mono.ttf");
    std::filesystem::copy_file(dejavu + "DejaVuSans-Bold.ttf", "bold.ttf");
    std::filesystem::copy_file(dejavu + "DejaVuSansMono-Oblique.ttf", "oblique.ttf");
    std::string here = std::filesystem::canonical(".").string() + "/";
    const struct {
        const char* family;
        bool bold;
        std::string firstTry;
        bool taken;
    } cases[] = {
        {"DejaVu Sans Mono", false, here + "mono.ttf", true},
        {"DejaVu Sans", true, here + "bold.ttf", true},
        {"DejaVu Sans", false, here + "bold.ttf", false},          // the bold face for the upright one
        {"DejaVu Sans Mono", true, here + "mono.ttf", false},      // the upright face for the bold one
        {"DejaVu Sans Mono", false, here + "oblique.ttf", false},  // slanted
        {"DejaVu Sans", false, here + "mono.ttf", false},          // another family
        {"DejaVu Sans Mono", false, here + "nicht-da.ttf", false},
        {"DejaVu Sans Mono", false, "/etc/passwd", false},         // no font at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + (c.bold ? " bold, " : ", ") + c.firstTry);
        tool::FontFace face = tool::openFontFace(c.family, c.bold, c.firstTry.c_str());
        EXPECT_EQ(face.file == c.firstTry, c.taken) << face.file;
        ASSERT_NE(face.face, nullptr);
        EXPECT_STREQ(face.face->family_name, c.family);
        EXPECT_EQ((face.face->style_flags & FT_STYLE_FLAG_BOLD) != 0, c.bold);
        EXPECT_EQ(face.face->style_flags & FT_STYLE_FLAG_ITALIC, 0);
    }
}

}  // namespace

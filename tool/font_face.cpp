#include "tool/font_face.h"

#include <fontconfig/fontconfig.h>

#include <cstring>

#include "tool/tool_error.h"

namespace tool {

namespace {

std::string findFontFile(const char* family, bool bold, int& index) {
    if (!FcInit()) fail(family, "fontconfig nicht verfügbar");
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (bold) FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file;
    FcChar8* found = nullptr;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
        std::strcmp(reinterpret_cast<const char*>(found), family) == 0 &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    }
    if (match) FcPatternDestroy(match);
    if (file.empty()) fail(family, "Schrift nicht gefunden (Paket fonts-dejavu-core)");
    return file;
}

}  // namespace

FontFace openFontFace(const char* family, bool bold) {
    int index = 0;
    std::string file = findFontFile(family, bold, index);
    static FT_Library library = nullptr;
    if (!library && FT_Init_FreeType(&library) != 0) fail(family, "FreeType nicht verfügbar");
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &face) != 0) fail(file, "Schrift nicht lesbar");
    return {face, file};
}

}  // namespace tool

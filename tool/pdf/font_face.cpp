#include "tool/pdf/font_face.h"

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

FT_Library freeType() {
    static FT_Library library = nullptr;
    if (!library && FT_Init_FreeType(&library) != 0) fail("FreeType", "FreeType nicht verfügbar");
    return library;
}

// The face in FILE if it is the upright face of the family in the weight
// asked for, else nullptr.
FT_Face faceOfFamily(const char* file, const char* family, bool bold) {
    FT_Face face = nullptr;
    if (FT_New_Face(freeType(), file, 0, &face) != 0) return nullptr;
    bool isBold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    bool isItalic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    if (face->family_name && std::strcmp(face->family_name, family) == 0 && isBold == bold && !isItalic) return face;
    FT_Done_Face(face);
    return nullptr;
}

// Where fonts-dejavu-core, which the package depends on, puts the faces
// the pages use. Taken from there, a face costs no reading of fontconfig's
// configuration and caches, which is some 3–4 ms of a 14 ms print.
struct PackagedFace {
    const char* family;
    bool bold;
    const char* file;
};
constexpr PackagedFace packagedFaces[] = {
    {"DejaVu Sans Mono", false, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"},
    {"DejaVu Sans", false, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"DejaVu Sans", true, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
};

const char* packagedFile(const char* family, bool bold) {
    for (const PackagedFace& packaged : packagedFaces)
        if (packaged.bold == bold && std::strcmp(packaged.family, family) == 0) return packaged.file;
    return nullptr;
}

}  // namespace

FontFace openFontFace(const char* family, bool bold, const char* firstTry) {
    if (firstTry) {
        if (FT_Face face = faceOfFamily(firstTry, family, bold)) return {face, firstTry};
    }
    int index = 0;
    std::string file = findFontFile(family, bold, index);
    FT_Face face = nullptr;
    if (FT_New_Face(freeType(), file.c_str(), index, &face) != 0) fail(file, "Schrift nicht lesbar");
    return {face, file};
}

FontFace openFontFace(const char* family, bool bold) { return openFontFace(family, bold, packagedFile(family, bold)); }

}  // namespace tool

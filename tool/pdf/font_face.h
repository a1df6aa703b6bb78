// The fonts of the companion's PDF pages: the file of a family, and its
// face opened with FreeType. The toy API's family names could give another
// font on another machine; this gives that family or fails.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace tool {

struct FontFace {
    FT_Face face;      // kept open to the end of the process
    std::string file;  // for messages
};

// The face of the family, bold or not: from where the font package puts
// it, else the file fontconfig finds. Fails with an error line naming the
// package when fontconfig has no font of that family either.
FontFace openFontFace(const char* family, bool bold = false);

// The same with FIRST_TRY in place of the package's file (nullptr: none).
// FIRST_TRY is taken only if it holds the upright face of that family in
// that weight.
FontFace openFontFace(const char* family, bool bold, const char* firstTry);

}  // namespace tool

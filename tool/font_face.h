// The fonts of the companion's PDF pages: the file fontconfig finds for a
// family, and its face opened with FreeType. The toy API's family names
// could give another font on another machine; this gives that family or
// fails.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace tool {

struct FontFace {
    FT_Face face;      // kept open to the end of the process
    std::string file;  // for messages
};

// The face of the family, bold or not. Fails with an error line naming
// the package when fontconfig has no font of that family.
FontFace openFontFace(const char* family, bool bold = false);

}  // namespace tool

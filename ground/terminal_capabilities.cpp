#include "ground/terminal_capabilities.h"

namespace terminalCapabilities {

int terminalColourNumber(int pc) { return (pc & 8) | ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2); }

ColourChange colourChange(const Capabilities& terminal, int shown, int wanted) {
    ColourChange change;
    if (wanted == shown) return change;
    int fg = wanted & 0x0F, bg = (wanted >> 4) & 0x07;
    bool known = shown >= 0;
    int shownFg = shown & 0x0F, shownBg = (shown >> 4) & 0x07;
    if (terminal.colourCount == 0) {
        // Without colours the input areas (light grey background) stand
        // out in reverse video.
        bool reverse = bg == 7;
        if (!known || reverse != (shownBg == 7)) {
            change.normal = true;
            change.reverse = reverse;
        }
    } else if (terminal.brightColours) {
        if (!known || fg != shownFg) change.foreground = terminalColourNumber(fg);
        if (!known || bg != shownBg) change.background = terminalColourNumber(bg);
    } else {
        // Eight colours: a bright foreground is its base colour in bold.
        // Bold is switched off only by going back to normal, which drops
        // the colours too.
        bool bold = fg >= 8;
        if (!known || bold != ((shownFg & 8) != 0)) {
            change.normal = true;
            change.bold = bold;
            change.foreground = terminalColourNumber(fg & 7);
            change.background = terminalColourNumber(bg);
        } else {
            if ((fg & 7) != (shownFg & 7)) change.foreground = terminalColourNumber(fg & 7);
            if (bg != shownBg) change.background = terminalColourNumber(bg);
        }
    }
    return change;
}

}  // namespace terminalCapabilities

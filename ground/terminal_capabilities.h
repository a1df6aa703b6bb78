// What the output code knows about the terminal, filled once from its
// description when the program takes it over, and the choice of colour
// sequences that follows from it: a pure function of that record, the
// colours the terminal shows now and the colour a cell needs.
#pragma once

namespace terminalCapabilities {

struct Capabilities {
    int colourCount = 0;           // 0: no colours at all
    bool brightColours = false;    // 16 colours: bright foregrounds as colours 8-15
    bool lastCellWritable = true;  // the bottom-right cell does not scroll the screen
    bool cursorAddressing = false;
};

// The sequences that take the terminal from the colour byte shown now
// (-1: unknown) to the one wanted (foreground | background << 4, PC
// colour numbers): first back to normal attributes when asked, then bold,
// reverse video, and the foreground and background colours (-1: leave
// as they are), in that order.
struct ColourChange {
    bool normal = false, bold = false, reverse = false;
    int foreground = -1, background = -1;  // terminal colour numbers
    bool operator==(const ColourChange&) const = default;
};

ColourChange colourChange(const Capabilities& terminal, int shown, int wanted);

// PC colour numbers to terminal ones: red and blue (and so cyan and
// brown) swap; 8-15 are the bright versions of 0-7.
int terminalColourNumber(int pc);

}  // namespace terminalCapabilities

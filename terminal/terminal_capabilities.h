// What the output code knows about the terminal, filled once from its
// description when the program takes it over: the sequences it may send,
// with their numbers to be put in by the program itself, and the choice of
// colour sequences that follows from it: a pure function of that record,
// the colours the terminal shows now and the colour a cell needs.
#pragma once

namespace terminalCapabilities {

// A fixed sequence of the description, its padding already worked out.
struct Sequence {
    char bytes[24] = {};
    int length = 0;
    bool present() const { return length > 0; }
};

// A sequence with one number put in (two for the cursor address): the
// bytes before, between and after the numbers, written once from the
// description; each number is put in as decimal digits, plus offset (1
// where the description counts from 1).
struct NumberedSequence {
    Sequence before, between, after;
    int offset[2] = {0, 0};
    bool columnFirst = false;  // cursor address: the column's number comes first
    bool present = false;
};

// The parameters of a select-graphic-rendition sequence ("93" of ESC [ 93
// m), so that several go out as one; empty where the description's
// sequence has another form and goes out as it is.
struct Rendition {
    Sequence sequence;
    char parameters[16] = {};
    bool combinable = false;
};

struct Capabilities {
    int colourCount = 0;           // 0: no colours at all
    bool brightColours = false;    // 16 colours: bright foregrounds as colours 8-15
    bool lastCellWritable = true;  // the bottom-right cell does not scroll the screen
    bool cursorAddressing = false;
    // Erasing fills with the background colour set (back_color_erase), so
    // that a run of blanks may be erased instead of written.
    bool eraseKeepsColour = false;

    // Cursor moves: the address (row, column, counted from 0 before the
    // offset), the column or row alone, and relative moves.
    NumberedSequence cursorAddress, column, row, right, left, up, down;
    Sequence right1, left1, up1, down1, carriageReturn, home;
    // Erase a number of characters, to the end of the line or of the
    // screen, and repeat the character just written a number of times more.
    NumberedSequence eraseCharacters, repeat;
    Sequence eraseLine, eraseBelow;

    Rendition normal, bold, reverse;
    Rendition foreground[16], background[8];
    Sequence clear;
};

// The description of the terminal curses (or setupterm) has read: colour
// tells whether it has colours, brightColours whether it has 16 of them
// (otherwise a bright foreground is shown bold).
Capabilities fromDescription(bool colour, bool brightColours);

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

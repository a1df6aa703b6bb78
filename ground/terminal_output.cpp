#include "ground/terminal_output.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ground/cp437.h"
#include "ground/terminal_capabilities.h"

// From ground/backend.h, which cannot be included beside term.h (its bell()
// meets terminfo's macro of that name).
namespace backend {
bool breakRequested();
}

namespace terminalOutput {

namespace {

terminalCapabilities::Capabilities terminal;

// Sequences looked up once; setaf and setab for each terminal colour.
char foregroundSequence[16][32];
char backgroundSequence[8][32];
char normalSequence[32];
char boldSequence[32];
char reverseSequence[32];
char clearSequence[32];
char cursorAddress[64];  // cup, with the row and column still to put in

// What the terminal shows now: its colour byte (-1 unknown) and cursor
// (0-based; -1 unknown, as after a write into the last column).
int terminalColour = -1;
int terminalRow = -1, terminalColumn = -1;

// Room for every cell with a cursor move and a colour change, padding
// included.
char out[2000 * 96 + 1024];
int outLength = 0;

void appendBytes(const char* s, int n) {
    if (outLength + n > static_cast<int>(sizeof out)) return;
    std::memcpy(out + outLength, s, static_cast<std::size_t>(n));
    outLength += n;
}

int appendCharacter(int c) {
    char b = static_cast<char>(c);
    appendBytes(&b, 1);
    return c;
}

// A terminfo sequence, with its padding worked out by tputs.
void append(const char* sequence) {
    if (sequence && *sequence) tputs(sequence, 1, appendCharacter);
}

template <int N>
void keep(char (&into)[N], const char* sequence) {
    into[0] = '\0';
    if (sequence && sequence != reinterpret_cast<const char*>(-1) && std::strlen(sequence) < sizeof into)
        std::strcpy(into, sequence);
}

const char* capability(const char* name) {
    char* s = tigetstr(name);
    return s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

void moveTo(int row, int column) {
    if (row == terminalRow && column == terminalColumn) return;
    append(tiparm(cursorAddress, row, column));
    terminalRow = row;
    terminalColumn = column;
}

void setColour(int colourByte) {
    terminalCapabilities::ColourChange change = terminalCapabilities::colourChange(terminal, terminalColour, colourByte);
    if (change.normal) append(normalSequence);
    if (change.bold) append(boldSequence);
    if (change.reverse) append(reverseSequence);
    if (change.foreground >= 0) append(foregroundSequence[change.foreground]);
    if (change.background >= 0) append(backgroundSequence[change.background]);
    terminalColour = colourByte;
}

void putCell(int row, int column, const console::Cell& cell) {
    moveTo(row, column);
    setColour(cell.colour);
    char glyph[4];
    char* end = codepage::appendUtf8(glyph, cell.character);
    appendBytes(glyph, static_cast<int>(end - glyph));
    // A character in the last column leaves the cursor where terminals
    // differ; its position is taken as unknown.
    if (++terminalColumn >= console::screenColumns) terminalRow = terminalColumn = -1;
}

bool flush() {
    const char* p = out;
    int left = outLength;
    outLength = 0;
    while (left > 0) {
        ssize_t n = ::write(STDOUT_FILENO, p, static_cast<std::size_t>(left));
        // A terminal that takes nothing (a stalled connection) still lets
        // a break end the program: the showing is given up then.
        if (n < 0 && errno == EINTR && !backend::breakRequested()) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<int>(n);
    }
    return true;
}

}  // namespace

const char* unusableTerminal() {
    static char reason[160];
    const char* type = std::getenv("TERM");
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
        std::snprintf(reason, sizeof reason, "korvane: unbekannter Terminaltyp „%s“", type ? type : "");
        return reason;
    }
    const char* cup = capability("cup");
    bool addressable = cup && *cup;
    del_curterm(cur_term);
    if (!addressable) {
        std::snprintf(reason, sizeof reason, "korvane: der Terminaltyp „%s“ kann den Cursor nicht setzen",
                      type ? type : "");
        return reason;
    }
    return nullptr;
}

void start(bool colour, bool brightColours) {
    terminal.colourCount = colour ? (brightColours ? 16 : 8) : 0;
    terminal.brightColours = brightColours;
    // Writing the bottom-right cell scrolls a terminal that wraps at once
    // (automatic margins without the delayed wrap); there it is left alone.
    terminal.lastCellWritable = tigetflag("am") <= 0 || tigetflag("xenl") > 0;
    keep(cursorAddress, capability("cup"));
    terminal.cursorAddressing = cursorAddress[0] != '\0';
    const char* setaf = colour ? capability("setaf") : nullptr;
    const char* setab = colour ? capability("setab") : nullptr;
    for (int n = 0; n < 16; ++n) keep(foregroundSequence[n], setaf ? tiparm(setaf, n) : nullptr);
    for (int n = 0; n < 8; ++n) keep(backgroundSequence[n], setab ? tiparm(setab, n) : nullptr);
    keep(normalSequence, capability("sgr0"));
    keep(boldSequence, capability("bold"));
    keep(reverseSequence, capability("rev"));
    keep(clearSequence, capability("clear"));
    forget();
}

bool paint(const console::Screen& screen, console::Screen& shown, bool all, int column, int row, bool ringBell) {
    for (int r = 0; r < console::screenRows; ++r)
        for (int c = 0; c < console::screenColumns; ++c) {
            const console::Cell& cell = screen[r][c];
            if (!all && shown[r][c].character == cell.character && shown[r][c].colour == cell.colour) continue;
            shown[r][c] = cell;
            if (!terminal.lastCellWritable && r == console::screenRows - 1 && c == console::screenColumns - 1) continue;
            putCell(r, c, cell);
        }
    moveTo(row - 1, column - 1);
    if (ringBell) appendBytes("\a", 1);
    return flush();
}

bool showNotice(const char* const* texts, int count) {
    append(normalSequence);
    append(clearSequence);
    terminalColour = -1;
    for (int i = 0; i < count; ++i) {
        append(tiparm(cursorAddress, i, 0));
        appendBytes(texts[i], static_cast<int>(std::strlen(texts[i])));
    }
    terminalRow = terminalColumn = -1;
    return flush();
}

void forget() {
    terminalColour = -1;
    terminalRow = terminalColumn = -1;
}

void finish() {
    append(normalSequence);
    flush();
}

}  // namespace terminalOutput

#include "console/console.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "console/backend.h"
#include "ground/runtime_error.h"

namespace console {

Screen screen;

namespace {

Window selected = wholeScreen;
unsigned char colour = 0x07;
int column = 1;  // screen column and row of the cursor
int row = 1;
int pendingScanCode = -1;
bool breaking = false;

// Rows of cells are made as the 16-bit words their byte pairs are in
// memory, in loops of a fixed count that the compiler turns into vector
// code, and then copied into the screen.
static_assert(sizeof(Cell) == 2 && offsetof(Cell, character) == 0);
constexpr int characterShift = std::endian::native == std::endian::little ? 0 : 8;

std::uint16_t cellWord(unsigned char character, unsigned char cellColour) {
    return static_cast<std::uint16_t>(character << characterShift | cellColour << (8 - characterShift));
}

// A row of blanks in the current colour.
struct BlankRow {
    std::uint16_t words[screenColumns];
    BlankRow() {
        std::uint16_t blank = cellWord(' ', colour);
        for (std::uint16_t& word : words) word = blank;
    }
    void copyTo(Cell* to, int count) const {
        if (count > 0) std::memcpy(to, words, static_cast<std::size_t>(count) * sizeof(Cell));
    }
};

// Columns from to to of rows top to bottom.
void fillRows(int top, int bottom, int from, int to) {
    BlankRow blanks;
    for (int r = top; r <= bottom; ++r) blanks.copyTo(&screen[r - 1][from - 1], to - from + 1);
}

void fillRow(int r, int from, int to) { fillRows(r, r, from, to); }

void scrollWindow() {
    for (int r = selected.top; r < selected.bottom; ++r)
        for (int c = selected.left; c <= selected.right; ++c)
            screen[r - 1][c - 1] = screen[r][c - 1];
    fillRow(selected.bottom, selected.left, selected.right);
}

void lineFeed() {
    if (row < selected.bottom) {
        ++row;
    } else {
        scrollWindow();
    }
}

void put(unsigned char c) {
    switch (c) {
        case codepage::bellCharacter: backend::bell(); return;
        case codepage::backspace: if (column > selected.left) --column; return;
        case codepage::lineFeed: lineFeed(); return;
        case codepage::carriageReturn: column = selected.left; return;
        default: break;
    }
    screen[row - 1][column - 1] = Cell{c, colour};
    if (++column > selected.right) {
        column = selected.left;
        lineFeed();
    }
}

void putLineEnd() {
    put(codepage::carriageReturn);
    put(codepage::lineFeed);
}

// Ctrl-Break: "^C" and a line end are shown, then the program ends.
[[noreturn]] void endOnBreak() {
    breaking = true;
    put('^');
    put('C');
    putLineEnd();
    breakExit();
}


// The characters that put acts on instead of showing them.
constexpr bool isControl(unsigned char c) {
    return c == codepage::bellCharacter || c == codepage::backspace || c == codepage::lineFeed ||
           c == codepage::carriageReturn;
}

// The cursor's cell and how many cells are left in its row of the window.
Cell* cursorCell() { return &screen[row - 1][column - 1]; }
int roomInRow() { return selected.right - column + 1; }

// After count cells of the row were written at the cursor: on to the cell
// behind them, or, as put does, to the next row once the row is full.
void advance(int count) {
    column += count;
    if (column > selected.right) {
        column = selected.left;
        lineFeed();
    }
}

// Texts are gone through sixteen characters at a time where they can be.
constexpr int block = 16;

// How many characters from c on, up to limit, are shown as they are.
int printableRun(const unsigned char* c, int limit) {
    int n = 0;
    // The control characters are all below 14.
    for (; n + block <= limit; n += block) {
        unsigned char least = 0xFF;
        for (int i = 0; i < block; ++i) least = c[n + i] < least ? c[n + i] : least;
        if (least < 14) break;
    }
    while (n < limit && (c[n] >= 14 || !isControl(c[n]))) ++n;
    return n;
}

// count characters, none a control character and no more than the row
// has room for, into the cells from the cursor on. The colour is read once:
// a store of a character could change any variable as far as the compiler
// knows.
void putRun(const unsigned char* c, int count) {
    Cell* cell = cursorCell();
    const unsigned char cellColour = colour;
    const std::uint16_t colourBits = cellWord(0, cellColour);
    int i = 0;
    for (; i + block <= count; i += block) {
        std::uint16_t words[block];
        for (int j = 0; j < block; ++j) words[j] = static_cast<std::uint16_t>(c[i + j] << characterShift | colourBits);
        std::memcpy(cell + i, words, sizeof words);
    }
    for (; i < count; ++i) cell[i] = Cell{c[i], cellColour};
    advance(count);
}

// What put does for each character of the text, a row's share at a time.
void putAll(Text t) {
    const unsigned char* c = t.bytes;
    const unsigned char* end = t.bytes + t.length;
    while (c < end) {
        int room = roomInRow();
        int count = printableRun(c, end - c < room ? static_cast<int>(end - c) : room);
        if (count == 0) {
            put(*c++);
            continue;
        }
        putRun(c, count);
        c += count;
    }
}

void putBlanks(int count) {
    while (count > 0) {
        int n = count < roomInRow() ? count : roomInRow();
        BlankRow().copyTo(cursorCell(), n);
        count -= n;
        advance(n);
    }
}

void putPadded(Text t, int width) {
    putBlanks(width - t.length);
    putAll(t);
}

// The next key event from the device; Ctrl-Break and the end of the
// keyboard both end the program here.
int nextEvent() {
    present();
    int key = backend::nextKey();
    if (key == backend::breakKey || key == backend::endOfInput) endOnBreak();
    return key;
}

}  // namespace

void checkBreak() {
    if (!breaking && backend::breakRequested()) endOnBreak();
}

void reset(unsigned char initialColour) {
    colour = initialColour;
    selected = wholeScreen;
    column = row = 1;
    pendingScanCode = -1;
    breaking = false;
    for (auto& line : screen)
        for (auto& cell : line) cell = Cell{' ', initialColour};
}

void selectWindow(const Window& window) {
    selected = window;
    column = window.left;
    row = window.top;
}

void selectColours(const ColourScheme& scheme) {
    colour = static_cast<unsigned char>(scheme.foreground | (scheme.background << 4));
}

void clearWindow() {
    checkBreak();
    fillRows(selected.top, selected.bottom, selected.left, selected.right);
    column = selected.left;
    row = selected.top;
}

void clearToLineEnd() {
    checkBreak();
    fillRow(row, column, selected.right);
}

void moveCursor(int c, int r) {
    if (c < 1 || r < 1 || c > selected.width() || r > selected.height()) return;
    column = selected.left + c - 1;
    row = selected.top + r - 1;
}

void writeText(Text t, int width) {
    checkBreak();
    putPadded(t, width);
}

void writeText(unsigned char character, int width) {
    checkBreak();
    putPadded(Text{&character, 1}, width);
}

void writeLineEnd() {
    checkBreak();
    putLineEnd();
}

int readKey() {
    if (pendingScanCode >= 0) {
        int code = pendingScanCode;
        pendingScanCode = -1;
        return code;
    }
    int key = nextEvent();
    if (key & backend::extendedKey) {
        pendingScanCode = key & 0xFF;
        return 0;
    }
    return key & 0xFF;
}

int readUpperKey() { return upperCase(readKey()); }

void waitForAnyKey() {
    // A key without a character comes as 0 and its scan code; both belong
    // to the one key press.
    if (readKey() == 0) readKey();
}

InputLine readLine() {
    InputLine line;
    // A scan code left over from readKey belongs to a key without a
    // character, which a line ignores.
    pendingScanCode = -1;
    for (;;) {
        int key = nextEvent();
        if (key & backend::extendedKey) continue;
        if (key == codepage::carriageReturn) {
            putLineEnd();
            return line;
        }
        if (key == codepage::backspace || key == codepage::escape) {
            int remove = key == codepage::backspace ? (line.length > 0 ? 1 : 0) : line.length;
            for (int i = 0; i < remove; ++i) {
                put(codepage::backspace);
                put(' ');
                put(codepage::backspace);
                --line.length;
            }
            continue;
        }
        if (key < 32) continue;
        if (line.length < lineCapacity) {
            line.append(static_cast<unsigned char>(key));
            put(static_cast<unsigned char>(key));
        }
    }
}

void pause(int milliseconds) {
    present();
    backend::sleepMilliseconds(milliseconds);
    // A break during the pause ends the program before whatever the pause
    // led up to (the creation of a year file, for one) is done.
    checkBreak();
}

int cursorColumn() { return column - selected.left + 1; }
int cursorRow() { return row - selected.top + 1; }
unsigned char currentColour() { return colour; }

void present() { backend::present(screen, column, row); }

}  // namespace console

// The console: windows, colour schemes and the operations through which all
// screen output and keyboard input go. Positions are window-relative,
// column first, counted from 1.
#pragma once
#include "console/console_cells.h"
#include "ground/cp437.h"
#include "ground/text_buffer.h"

namespace console {

struct Window {
    int left, top, right, bottom;  // screen columns and rows, inclusive
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

inline constexpr Window headerWindow{2, 2, 78, 4};
inline constexpr Window workWindow{2, 6, 78, 19};
inline constexpr Window commandWindow{2, 21, 78, 24};
inline constexpr Window wholeScreen{1, 1, 80, 25};

struct ColourScheme {
    unsigned char foreground, background;
};

inline constexpr ColourScheme plainColours{15, 0};
inline constexpr ColourScheme inputColours{0, 7};
inline constexpr ColourScheme alertColours{15, 4};
inline constexpr ColourScheme menuColours{4, 3};
inline constexpr ColourScheme displayColours{14, 1};

// At most this many characters are taken by readLine.
constexpr int lineCapacity = 126;
using InputLine = TextBuffer<lineCapacity>;

extern Screen screen;

// Starts with a screen of blanks in the given colour (the console's colours
// before the program takes over), the whole screen selected.
void reset(unsigned char initialColour);

void selectWindow(const Window& window);
void selectColours(const ColourScheme& scheme);
void clearWindow();
void clearToLineEnd();
void moveCursor(int column, int row);
void writeText(Text text, int width = 0);
void writeText(unsigned char character, int width = 0);
void writeLineEnd();
int readKey();
using codepage::upperCase;
// One key read without echo and upper-cased, as menus, commands and J/N
// answers read them. A key without a character gives 0 here and its scan
// code at the next read, like every key read of the program.
int readUpperKey();
// Waits for one key press, whatever key it is; both codes of a key without
// a character belong to it.
void waitForAnyKey();
InputLine readLine();
void pause(int milliseconds);

// The cursor, relative to the selected window.
int cursorColumn();
int cursorRow();
unsigned char currentColour();

// Ends the program as Ctrl-Break does when a break has arrived (shown as
// "^C"); used where the program waits for a device, not for a key.
void checkBreak();

// Shows the screen as it stands now (the main program's last look at it).
void present();

}  // namespace console

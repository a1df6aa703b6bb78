// Taking the real terminal over and giving it back, with the description
// read once (by terminalOutput::unusableTerminal): the keyboard's modes
// (raw, no echo, no translation of line ends), the alternate screen, the
// keypad in the mode its key strings are for, the cursor shown, the
// scrolling region and attributes reset, and the screen cleared in light
// grey on black; back again the other way, the cursor on the last line.
#pragma once

namespace terminalModes {

// The colours the description names (0 without colours).
int colourCount();

// Takes the terminal over; false when its modes cannot be read.
bool takeOver();
// Gives it back as the program found it.
void handBack();
// Takes it again after the job was stopped and resumed, the screen
// cleared.
void resume();
// Clears the screen in the program's colours (after a resize).
void clear();

}  // namespace terminalModes

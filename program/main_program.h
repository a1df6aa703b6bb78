// The main program: start-up, the main menu and the shutdown.
#pragma once

namespace mainProgram {

// Runs the program from start-up to shutdown and returns its exit code:
// 0 after E, 255 after Ctrl-Break, the error number after a runtime error.
// The console is left taken over; the caller restores it and then writes
// exitMessage() when it is not empty.
int runProgram();
const char* exitMessage();
// The German line beside a runtime error (a file that may not be written,
// a name in two spellings), written after exitMessage(); often empty.
const char* exitNote();

void showStartScreen();
void showMainMenu();

// The key last read in the main menu, upper-cased.
extern unsigned char menuChoice;

}  // namespace mainProgram

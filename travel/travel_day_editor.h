// The travel-day editor of menu key R: browse, append and change days.
#pragma once

namespace travel {

// Offers to create a missing year file, or loads the file, runs the
// command loop and saves the whole table on E. A year file that is there
// but may not be written, or is there in two spellings, is only told of.
void runTravelDayEditor();
// The notice that the current travel year has no year file, ending with
// the question whether to create one.
void missingYearFileNotice();
// The notice that a year file with a test day is made; stays 5 seconds.
void newYearFileNotice();
// The notices on a year file that is there but may not be written, with
// the way to mend it, and on one the folder holds in two spellings, with
// both names; each stays 5 seconds.
void writeProtectedYearFileNotice();
void twoYearFilesNotice();

void drawEditorScreen();
// The editor screen with the values of day currentDay of the table.
void showCurrentDay();
void drawEditorCommands();
void announceNewDay();
void announceChangedDay();

// Command N: a new day behind the last one, the last day as template.
void appendTravelDay();
// Command A: the day shown is typed anew, its own values as template.
void changeTravelDay();

}  // namespace travel

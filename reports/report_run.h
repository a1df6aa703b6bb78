// The run that the three reports share: test and load the year file, show
// the report, ask whether to print it, print it, restore the main screen.
#pragma once

namespace reports {

using ReportOperation = void (*)();

void runReport(ReportOperation showReport, ReportOperation printReport);
// Shows the print prompt; true for J, false for N.
bool askForPrintout();
// The page-continue prompt in the command window.
void showContinuePrompt();
// Shows the page-continue prompt and returns after one key.
void waitForContinue();

}  // namespace reports

#include "reports/report_run.h"

#include "console/console.h"
#include "console/screen_layout.h"
#include "parameters/parameter_set.h"
#include "reports/printer.h"
#include "travel/travel_day_editor.h"
#include "travel/year_file.h"

namespace reports {

using namespace console;

void runReport(ReportOperation showReport, ReportOperation printReport) {
    // testYearFile forms the year-file name from the current travel year.
    // A file that is there but may not be written, or is there twice, is
    // told of as the editor tells of it, not as a missing one.
    travel::YearFileState state = travel::testYearFile();
    if (state == travel::YearFileState::writeProtected) {
        travel::writeProtectedYearFileNotice();
    } else if (state == travel::YearFileState::twoSpellings) {
        travel::twoYearFilesNotice();
    } else if (state == travel::YearFileState::missing) {
        travel::missingYearFileNotice();
        pause(5000);
    } else {
        travel::loadYearFile();
        showReport();
        if (askForPrintout()) {
            checkPrinterFile();
            printReport();
        }
    }
    screenLayout::showMainTitle(parameters::parameterSet.travelYear.text(), parameters::parameterSet.userName.text());
    screenLayout::clearCommandWindow();
}

bool askForPrintout() {
    selectWindow(commandWindow);
    selectColours(displayColours);
    clearWindow();
    writeText(cp437("  Wenn Ausdruck gewünscht, bitte vorher Drucker startklar machen"));
    writeLineEnd();
    writeText(cp437("  Drucken   J / N  : "));
    selectColours(plainColours);
    for (;;) {
        int key = readUpperKey();
        if (key == 'J') return true;
        if (key == 'N') return false;
    }
}

void showContinuePrompt() {
    selectWindow(commandWindow);
    selectColours(displayColours);
    clearWindow();
    writeText(cp437("  W E I T E R :  "));
    selectColours(plainColours);
}

void waitForContinue() {
    showContinuePrompt();
    readKey();
}

}  // namespace reports

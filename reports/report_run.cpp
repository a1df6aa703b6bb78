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
    // yearFileExists forms the year-file name from the current travel year.
    if (!travel::yearFileExists()) {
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

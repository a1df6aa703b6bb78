#include "reports/logbook.h"

#include <cstdint>

#include "ground/console.h"
#include "reports/logbook_lines.h"
#include "reports/printer.h"
#include "reports/report_run.h"
#include "reports/report_sink.h"
#include "travel/year_file.h"

namespace reports {

namespace {

// The page number of each version, counted from 1 again on every run.
std::int16_t screenPageNumber;
std::int16_t printedPageNumber;

constexpr int daysPerScreenPage = 13;
constexpr int daysPerPrintedPage = 55;

constexpr ReportVersion screen = ReportVersion::screen;
constexpr ReportVersion printed = ReportVersion::printed;

}  // namespace

void showLogbookPageHeader() {
    using namespace console;
    ++screenPageNumber;
    selectWindow(headerWindow);
    selectColours(displayColours);
    clearWindow();
    writeReportLine(screen, logbookTitleLine(screen, screenPageNumber));
    writeReportLine(screen, logbookUserLine(screen, screenPageNumber));
    // 76 characters and no line end: a 77th would scroll the three rows.
    writeReportText(screen, logbookColumnLine(screen));
    selectColours(plainColours);
}

void printLogbookPageHeader() {
    ++printedPageNumber;
    endReportLine(printed);
    writeReportLine(printed, logbookTitleLine(printed, printedPageNumber));
    writeReportLine(printed, logbookUserLine(printed, printedPageNumber));
    writeReportLine(printed, logbookRuleLine(codepage::doubleRule));
    writeReportLine(printed, logbookColumnLine(printed));
    writeReportLine(printed, logbookRuleLine(codepage::singleRule));
}

void showLogbook() {
    using namespace console;
    screenPageNumber = 0;
    showLogbookPageHeader();
    selectWindow(workWindow);
    selectColours(displayColours);
    clearWindow();
    for (int i = 1; i <= travel::dayCount; ++i) {
        // No line end: a 77-character line fills its row and the wrap puts
        // the cursor at the start of the next one; a longer line runs on.
        writeReportText(screen, logbookDayLine(i));
        if (i % daysPerScreenPage == 0) {
            waitForContinue();
            showLogbookPageHeader();
            selectWindow(workWindow);
            selectColours(displayColours);
            clearWindow();
        }
    }
    selectColours(plainColours);
}

void printLogbook() {
    travel::loadYearFile();
    printedPageNumber = 0;
    printLogbookPageHeader();
    for (int i = 1; i <= travel::dayCount; ++i) {
        writeReportLine(printed, logbookDayLine(i));
        if (i % daysPerPrintedPage == 0) {
            printFormFeed();
            printLogbookPageHeader();
        }
    }
    writeReportLine(printed, logbookRuleLine(codepage::doubleRule));
    printFormFeed();
}

}  // namespace reports

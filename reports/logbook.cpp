#include "reports/logbook.h"

#include <cstdint>

#include "ground/console.h"
#include "reports/logbook_lines.h"
#include "reports/report_run.h"
#include "reports/screen_output.h"
#include "travel/year_file.h"

namespace reports {

namespace {

// Counted from 1 again on every run; the printed version counts its own.
std::int16_t screenPageNumber;

constexpr int daysPerScreenPage = 13;

constexpr ReportVersion screen = ReportVersion::screen;

}  // namespace

void showLogbookPageHeader() {
    using namespace console;
    ++screenPageNumber;
    selectWindow(headerWindow);
    selectColours(displayColours);
    clearWindow();
    writeReportLine(screenOutput, logbookTitleLine(screen, screenPageNumber));
    writeReportLine(screenOutput, logbookUserLine(screen, screenPageNumber));
    // 76 characters and no line end: a 77th would scroll the three rows.
    writeReportText(screenOutput, logbookColumnLine(screen));
    selectColours(plainColours);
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
        writeReportText(screenOutput, logbookDayLine(i));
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

}  // namespace reports

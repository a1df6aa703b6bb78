#include "reports/logbook.h"

#include <cstdint>

#include "console/console.h"
#include "reports/logbook_lines.h"
#include "reports/report_run.h"
#include "reports/screen_output.h"
#include "travel/year_file.h"

namespace reports {

namespace {

// Counted from 1 again on every run; the printed version counts its own.
std::int16_t screenPageNumber;

constexpr ReportVersion screen = ReportVersion::screen;

void showLogbookPageHeader(int pageNumber) {
    using namespace console;
    selectWindow(headerWindow);
    selectColours(displayColours);
    clearWindow();
    writeReportLine(screenOutput, logbookTitleLine(screen, pageNumber));
    writeReportLine(screenOutput, logbookUserLine(screen, pageNumber));
    // 76 characters and no line end: a 77th would scroll the three rows.
    writeReportText(screenOutput, logbookColumnLine(screen));
    selectColours(plainColours);
}

}  // namespace

void showLogbookPage(int pageNumber) {
    using namespace console;
    showLogbookPageHeader(pageNumber);
    selectWindow(workWindow);
    selectColours(displayColours);
    clearWindow();
    int first = (pageNumber - 1) * daysPerScreenPage + 1;
    int last = first + daysPerScreenPage - 1;
    if (last > travel::dayCount) last = travel::dayCount;
    // No line end: a 77-character line fills its row and the wrap puts the
    // cursor at the start of the next one; a longer line runs on.
    for (int i = first; i <= last; ++i) writeReportText(screenOutput, logbookDayLine(i));
}

void showLogbook() {
    // A page that ends on the last day is followed by one more, empty page.
    for (screenPageNumber = 1;; ++screenPageNumber) {
        showLogbookPage(screenPageNumber);
        if (screenPageNumber * daysPerScreenPage > travel::dayCount) break;
        waitForContinue();
    }
    console::selectColours(console::plainColours);
}

}  // namespace reports

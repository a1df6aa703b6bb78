#include "reports/logbook_printout.h"

#include <cstdint>

#include "reports/logbook_lines.h"
#include "reports/printout_sink.h"
#include "reports/report_output.h"
#include "travel/year_file.h"

namespace reports {

namespace {

// Counted from 1 again on every run.
std::int16_t printedPageNumber;

constexpr int daysPerPrintedPage = 55;

constexpr ReportVersion printed = ReportVersion::printed;

}  // namespace

void printLogbookPageHeader() {
    ++printedPageNumber;
    endReportLine(printedOutput);
    writeReportLine(printedOutput, logbookTitleLine(printed, printedPageNumber));
    writeReportLine(printedOutput, logbookUserLine(printed, printedPageNumber));
    writeReportLine(printedOutput, logbookRuleLine(codepage::doubleRule));
    writeReportLine(printedOutput, logbookColumnLine(printed));
    writeReportLine(printedOutput, logbookRuleLine(codepage::singleRule));
}

void printLogbook() {
    travel::loadYearFile();
    printedPageNumber = 0;
    printLogbookPageHeader();
    for (int i = 1; i <= travel::dayCount; ++i) {
        writeReportLine(printedOutput, logbookDayLine(i));
        if (i % daysPerPrintedPage == 0) {
            printFormFeed();
            printLogbookPageHeader();
        }
    }
    writeReportLine(printedOutput, logbookRuleLine(codepage::doubleRule));
    printFormFeed();
}

}  // namespace reports

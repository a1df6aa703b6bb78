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

void printLogbookPageHeader(const parameters::ParameterSet& parameters) {
    ++printedPageNumber;
    endReportLine(printedOutput);
    writeReportLine(printedOutput, logbookTitleLine(printed, printedPageNumber, parameters));
    writeReportLine(printedOutput, logbookUserLine(printed, printedPageNumber, parameters));
    writeReportLine(printedOutput, logbookRuleLine(codepage::doubleRule));
    writeReportLine(printedOutput, logbookColumnLine(printed));
    writeReportLine(printedOutput, logbookRuleLine(codepage::singleRule));
}

void printLogbook(travel::Days days, const parameters::ParameterSet& parameters) {
    printedPageNumber = 0;
    printLogbookPageHeader(parameters);
    for (int i = 1; i <= days.count; ++i) {
        writeReportLine(printedOutput, logbookDayLine(days.day(i), i));
        if (i % daysPerPrintedPage == 0) {
            printFormFeed();
            printLogbookPageHeader(parameters);
        }
    }
    writeReportLine(printedOutput, logbookRuleLine(codepage::doubleRule));
    printFormFeed();
}

void printLogbook() {
    travel::loadYearFile();
    printLogbook(travel::tableDays(), parameters::parameterSet);
}

}  // namespace reports

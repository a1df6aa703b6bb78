#include "reports/mileage_printout.h"

#include "reports/mileage_figures.h"
#include "reports/mileage_lines.h"
#include "reports/printout_sink.h"
#include "reports/report_output.h"
#include "travel/year_file.h"

namespace reports {

void printMileageCosts() {
    constexpr ReportVersion printed = ReportVersion::printed;
    const ReportOutput& out = printedOutput;
    travel::loadYearFile();
    sumMonthKilometers();
    const MileageVersion& v = mileageVersion(printed);
    for (int i = 0; i < 5; ++i) endReportLine(out);
    writeReportLine(out, reportTitleLine(v.title));
    writeReportLine(out, reportUserLine(v.title));
    writeReportLine(out, mileageRuleLine(printed, codepage::doubleRule));
    endReportLine(out);
    endReportLine(out);
    writeReportLine(out, mileageColumnLine(printed));
    writeReportLine(out, mileageRuleLine(printed, codepage::singleRule));
    for (int m = 1; m <= 12; ++m) writeReportLine(out, mileageCostLine(printed, monthName(m), monthKilometers[m]));
    writeReportLine(out, mileageRuleLine(printed, codepage::singleRule));
    writeReportLine(out, mileageCostLine(printed, cp437("Gesamt"), yearKilometers));
    writeReportLine(out, mileageRuleLine(printed, codepage::doubleRule));
    printFormFeed();
}

}  // namespace reports

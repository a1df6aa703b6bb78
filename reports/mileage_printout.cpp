#include "reports/mileage_printout.h"

#include "reports/mileage_figures.h"
#include "reports/mileage_lines.h"
#include "reports/printout_sink.h"
#include "reports/report_output.h"
#include "travel/year_file.h"

namespace reports {

void printMileageCosts(travel::Days days, const parameters::ParameterSet& parameters) {
    constexpr ReportVersion printed = ReportVersion::printed;
    const ReportOutput& out = printedOutput;
    KilometerSums sums = sumMonthKilometers(days);
    const Real48& rate = parameters.kilometerRate;
    const MileageVersion& v = mileageVersion(printed);
    for (int i = 0; i < 5; ++i) endReportLine(out);
    writeReportLine(out, reportTitleLine(v.title, parameters));
    writeReportLine(out, reportUserLine(v.title, parameters));
    writeReportLine(out, mileageRuleLine(printed, codepage::doubleRule));
    endReportLine(out);
    endReportLine(out);
    writeReportLine(out, mileageColumnLine(printed));
    writeReportLine(out, mileageRuleLine(printed, codepage::singleRule));
    for (int m = 1; m <= 12; ++m) writeReportLine(out, mileageCostLine(printed, monthName(m), sums.month[m], rate));
    writeReportLine(out, mileageRuleLine(printed, codepage::singleRule));
    writeReportLine(out, mileageCostLine(printed, cp437("Gesamt"), sums.year, rate));
    writeReportLine(out, mileageRuleLine(printed, codepage::doubleRule));
    printFormFeed();
}

void printMileageCosts() {
    travel::loadYearFile();
    printMileageCosts(travel::tableDays(), parameters::parameterSet);
}

}  // namespace reports

#include "reports/mileage_costs.h"

#include "ground/console.h"
#include "reports/mileage_figures.h"
#include "reports/mileage_lines.h"
#include "reports/printer.h"
#include "reports/report_sink.h"
#include "travel/year_file.h"

namespace reports {

namespace {

constexpr ReportVersion screen = ReportVersion::screen;
constexpr ReportVersion printed = ReportVersion::printed;

// The title bar of the mileage cost table.
void showCostTitle() {
    using namespace console;
    const MileageVersion& v = mileageVersion(screen);
    selectColours(displayColours);
    selectWindow(headerWindow);
    clearWindow();
    writeReportLine(screen, reportTitleLine(v.title));
    writeReportLine(screen, reportUserLine(v.title));
    writeReportText(screen, v.subtitle);
    selectColours(plainColours);
}

}  // namespace

void showMileageCosts() {
    using namespace console;
    sumMonthKilometers();
    showCostTitle();
    selectWindow(workWindow);
    selectColours(displayColours);
    clearWindow();
    for (int m = 1; m <= 12; ++m) writeReportLine(screen, mileageCostLine(screen, monthName(m), monthKilometers[m]));
    // A full row of 77: the cursor wraps to row 14.
    writeReportText(screen, mileageRuleLine(screen, codepage::singleRule));
    // No line end behind the last row, which would scroll the window.
    writeReportText(screen, mileageCostLine(screen, cp437("Gesamt"), yearKilometers));
    selectColours(plainColours);
}

void printMileageCosts() {
    travel::loadYearFile();
    sumMonthKilometers();
    const MileageVersion& v = mileageVersion(printed);
    for (int i = 0; i < 5; ++i) endReportLine(printed);
    writeReportLine(printed, reportTitleLine(v.title));
    writeReportLine(printed, reportUserLine(v.title));
    writeReportLine(printed, mileageRuleLine(printed, codepage::doubleRule));
    endReportLine(printed);
    endReportLine(printed);
    writeReportLine(printed, mileageColumnLine(printed));
    writeReportLine(printed, mileageRuleLine(printed, codepage::singleRule));
    for (int m = 1; m <= 12; ++m) writeReportLine(printed, mileageCostLine(printed, monthName(m), monthKilometers[m]));
    writeReportLine(printed, mileageRuleLine(printed, codepage::singleRule));
    writeReportLine(printed, mileageCostLine(printed, cp437("Gesamt"), yearKilometers));
    writeReportLine(printed, mileageRuleLine(printed, codepage::doubleRule));
    printFormFeed();
}

}  // namespace reports

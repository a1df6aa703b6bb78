#include "reports/mileage_costs.h"

#include "console/console.h"
#include "reports/mileage_figures.h"
#include "reports/mileage_lines.h"
#include "reports/screen_output.h"

namespace reports {

namespace {

constexpr ReportVersion screen = ReportVersion::screen;

// The title bar of the mileage cost table.
void showCostTitle() {
    using namespace console;
    const MileageVersion& v = mileageVersion(screen);
    selectColours(displayColours);
    selectWindow(headerWindow);
    clearWindow();
    writeReportLine(screenOutput, reportTitleLine(v.title));
    writeReportLine(screenOutput, reportUserLine(v.title));
    writeReportText(screenOutput, v.subtitle);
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
    for (int m = 1; m <= 12; ++m)
        writeReportLine(screenOutput, mileageCostLine(screen, monthName(m), monthKilometers[m]));
    // A full row of 77: the cursor wraps to row 14.
    writeReportText(screenOutput, mileageRuleLine(screen, codepage::singleRule));
    // No line end behind the last row, which would scroll the window.
    writeReportText(screenOutput, mileageCostLine(screen, cp437("Gesamt"), yearKilometers));
    selectColours(plainColours);
}

}  // namespace reports

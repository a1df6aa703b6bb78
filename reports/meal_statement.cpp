#include "reports/meal_statement.h"

#include "console/console.h"
#include "reports/meal_lines.h"
#include "reports/meal_parts.h"
#include "reports/report_run.h"
#include "reports/screen_output.h"
#include "travel/trip_kinds.h"

namespace reports {

namespace mealStatement {
std::int16_t pageNumber = 0;
}  // namespace mealStatement

using namespace console;
using mealStatement::pageNumber;

namespace {

// Every page: its header, then the cleared work window.
void startPage() {
    showMealPageHeader();
    selectWindow(workWindow);
    selectColours(displayColours);
    clearWindow();
}

}  // namespace

void showMealAllowanceStatement() {
    pageNumber = 0;
    MealTotals totals{};
    showErrandPage(totals);
    waitForContinue();
    showTripPage(travel::tripKind::oneDayTrip, totals);
    waitForContinue();
    showTripPage(travel::tripKind::multiDayTrip, totals);
    waitForContinue();
    // No continue prompt: the print prompt follows under the summary.
    showMealSummaryPage(totals);
}

void showMealPageHeader() {
    const MealStatementVersion& v = mealStatementVersion(ReportVersion::screen);
    selectWindow(headerWindow);
    selectColours(displayColours);
    clearWindow();
    ++pageNumber;
    writeReportLine(screenOutput, reportTitleLine(v.title));
    writeReportLine(screenOutput, reportUserLine(v.title));
    // No line end on the window's last row: it would scroll the header.
    writeReportText(screenOutput, mealPageLine(ReportVersion::screen, pageNumber));
    selectColours(plainColours);
}

void showErrandPage(MealTotals& totals) {
    MealLine line = computeErrandMeals();
    startPage();
    writeMealSectionLines(screenOutput, mealSection(travel::tripKind::errand), &errandLineLabel, &line, 1);
    selectColours(plainColours);
    totals.errandTotal = line.amount;
}

void showTripPage(unsigned char tripKind, MealTotals& totals) {
    TripMeals meals = computeTripMeals(tripKind);
    const MealSection& section = mealSection(tripKind);
    startPage();
    writeMealSectionLines(screenOutput, section, bracketLineLabels, meals.lines, mealBracketCount);
    writeTripTotal(screenOutput, section, meals.total);
    selectColours(plainColours);
    totals.*mealSectionTotal(tripKind) = meals.total;
}

void showMealSummaryPage(const MealTotals& totals) {
    startPage();
    writeMealSummaryLines(screenOutput, totals);
    selectColours(plainColours);
}

}  // namespace reports

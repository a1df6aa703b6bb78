#include "reports/meal_printout.h"

#include "reports/meal_lines.h"
#include "reports/meal_parts.h"
#include "reports/printout_sink.h"
#include "reports/report_output.h"
#include "travel/trip_kinds.h"
#include "travel/year_file.h"

namespace reports {

namespace {

const ReportOutput& out = printedOutput;

// The double rule that ends each printed section.
void printSectionEnd() { writeReportLine(out, ruleLine(2, codepage::doubleRule, mealPrintedRule)); }

}  // namespace

void printMealAllowanceStatement(travel::Days days, const parameters::ParameterSet& parameters) {
    MealTotals totals{};
    printErrandSection(days, parameters, totals);
    printTripSection(days, parameters, travel::tripKind::oneDayTrip, totals);
    printTripSection(days, parameters, travel::tripKind::multiDayTrip, totals);
    printMealSummary(totals);
}

void printMealAllowanceStatement() {
    travel::loadYearFile();
    printMealAllowanceStatement(travel::tableDays(), parameters::parameterSet);
}

void printErrandSection(travel::Days days, const parameters::ParameterSet& parameters, MealTotals& totals) {
    const MealStatementVersion& v = mealStatementVersion(ReportVersion::printed);
    MealLine line = computeErrandMeals(days, parameters);
    endReportLine(out);
    writeReportLine(out, reportTitleLine(v.title, parameters));
    writeReportLine(out, reportUserLine(v.title, parameters));
    writeReportLine(out, ruleLine(2, codepage::doubleRule, mealPrintedRule));
    endReportLine(out);
    writeMealSectionLines(out, mealSection(travel::tripKind::errand), &errandLineLabel, &line, 1);
    printSectionEnd();
    totals.errandTotal = line.amount;
}

void printTripSection(travel::Days days, const parameters::ParameterSet& parameters, unsigned char tripKind,
                      MealTotals& totals) {
    TripMeals meals = computeTripMeals(days, tripKind, parameters);
    const MealSection& section = mealSection(tripKind);
    endReportLine(out);
    endReportLine(out);
    writeMealSectionLines(out, section, bracketLineLabels, meals.lines, mealBracketCount);
    writeTripTotal(out, section, meals.total);
    printSectionEnd();
    totals.*mealSectionTotal(tripKind) = meals.total;
}

void printMealSummary(const MealTotals& totals) {
    endReportLine(out);
    endReportLine(out);
    writeMealSummaryLines(out, totals);
    printSectionEnd();
    // The paper stands at the top of the next page.
    printFormFeed();
}

}  // namespace reports

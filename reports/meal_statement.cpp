#include "reports/meal_statement.h"

#include "ground/console.h"
#include "reports/meal_lines.h"
#include "reports/printer.h"
#include "reports/report_run.h"
#include "reports/report_sink.h"
#include "travel/trip_kinds.h"
#include "travel/year_file.h"

namespace reports {

namespace mealStatement {
std::int16_t pageNumber = 0;
}  // namespace mealStatement

using namespace console;
using mealStatement::pageNumber;

namespace {

// Where a section's total is kept in the run's totals.
Real48 MealTotals::*sectionTotal(unsigned char tripKind) {
    if (tripKind == travel::tripKind::errand) return &MealTotals::errandTotal;
    return tripKind == travel::tripKind::oneDayTrip ? &MealTotals::oneDayTripTotal : &MealTotals::multiDayTripTotal;
}

// The part of a section both versions write alike: its title, the rule
// under it, and each priced line under the section heading.
void writeSectionLines(ReportVersion version, const MealSection& section, const Text labels[], const MealLine lines[],
                       int count) {
    const MealSectionVersion& v = section.versions[versionRow(version)];
    writeReportLine(version, v.title);
    writeReportLine(version, ruleLine(2, codepage::doubleRule, v.underline));
    for (int i = 0; i < count; ++i) {
        writeReportLine(version, section.heading);
        writeReportLine(version, mealPricedLine(labels[i], lines[i], v.widths));
    }
}

// A trip section's rule and total under its brackets.
void writeTripTotal(ReportVersion version, const MealSection& section, const Real48& total) {
    const MealSectionVersion& v = section.versions[versionRow(version)];
    writeReportLine(version, ruleLine(2, codepage::singleRule, v.totalRule));
    writeReportLine(version, mealFigureLine(section.totalLabel, total, v.widths.amount));
}

// The summary from its title to the grand total.
void writeSummaryLines(ReportVersion version, const MealTotals& totals) {
    const MealStatementVersion& v = mealStatementVersion(version);
    writeReportLine(version, v.summaryTitle);
    writeReportLine(version, ruleLine(2, codepage::doubleRule, v.summaryUnderline));
    for (const MealSection& section : mealSections) {
        endReportLine(version);
        writeReportLine(version,
                        mealFigureLine(section.summaryLabel, totals.*sectionTotal(section.tripKind), v.summaryWidth));
    }
    writeReportLine(version, ruleLine(2, v.grandTotalRule, v.grandTotalRuleLength));
    writeReportLine(version, mealFigureLine(grandTotalLabel, grandTotal(totals), v.grandTotalWidth));
}

// The double rule that ends each printed section.
void printSectionEnd() { writeReportLine(ReportVersion::printed, ruleLine(2, codepage::doubleRule, mealPrintedRule)); }

// Every page: its header, then the cleared work window.
void startPage() {
    showMealPageHeader();
    selectWindow(workWindow);
    selectColours(displayColours);
    clearWindow();
}

}  // namespace

// --- screen version -------------------------------------------------------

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
    constexpr ReportVersion screen = ReportVersion::screen;
    const MealStatementVersion& v = mealStatementVersion(screen);
    selectWindow(headerWindow);
    selectColours(displayColours);
    clearWindow();
    ++pageNumber;
    writeReportLine(screen, reportTitleLine(v.title));
    writeReportLine(screen, reportUserLine(v.title));
    // No line end on the window's last row: it would scroll the header.
    writeReportText(screen, mealPageLine(screen, pageNumber));
    selectColours(plainColours);
}

void showErrandPage(MealTotals& totals) {
    MealLine line = computeErrandMeals();
    startPage();
    writeSectionLines(ReportVersion::screen, mealSection(travel::tripKind::errand), &errandLineLabel, &line, 1);
    selectColours(plainColours);
    totals.errandTotal = line.amount;
}

void showTripPage(unsigned char tripKind, MealTotals& totals) {
    TripMeals meals = computeTripMeals(tripKind);
    const MealSection& section = mealSection(tripKind);
    startPage();
    writeSectionLines(ReportVersion::screen, section, bracketLineLabels, meals.lines, mealBracketCount);
    writeTripTotal(ReportVersion::screen, section, meals.total);
    selectColours(plainColours);
    totals.*sectionTotal(tripKind) = meals.total;
}

void showMealSummaryPage(const MealTotals& totals) {
    startPage();
    writeSummaryLines(ReportVersion::screen, totals);
    selectColours(plainColours);
}

// --- printed version ------------------------------------------------------

void printMealAllowanceStatement() {
    travel::loadYearFile();
    MealTotals totals{};
    printErrandSection(totals);
    printTripSection(travel::tripKind::oneDayTrip, totals);
    printTripSection(travel::tripKind::multiDayTrip, totals);
    printMealSummary(totals);
}

void printErrandSection(MealTotals& totals) {
    constexpr ReportVersion printed = ReportVersion::printed;
    const MealStatementVersion& v = mealStatementVersion(printed);
    MealLine line = computeErrandMeals();
    endReportLine(printed);
    writeReportLine(printed, reportTitleLine(v.title));
    writeReportLine(printed, reportUserLine(v.title));
    writeReportLine(printed, ruleLine(2, codepage::doubleRule, mealPrintedRule));
    endReportLine(printed);
    writeSectionLines(printed, mealSection(travel::tripKind::errand), &errandLineLabel, &line, 1);
    printSectionEnd();
    totals.errandTotal = line.amount;
}

void printTripSection(unsigned char tripKind, MealTotals& totals) {
    TripMeals meals = computeTripMeals(tripKind);
    const MealSection& section = mealSection(tripKind);
    endReportLine(ReportVersion::printed);
    endReportLine(ReportVersion::printed);
    writeSectionLines(ReportVersion::printed, section, bracketLineLabels, meals.lines, mealBracketCount);
    writeTripTotal(ReportVersion::printed, section, meals.total);
    printSectionEnd();
    totals.*sectionTotal(tripKind) = meals.total;
}

void printMealSummary(const MealTotals& totals) {
    endReportLine(ReportVersion::printed);
    endReportLine(ReportVersion::printed);
    writeSummaryLines(ReportVersion::printed, totals);
    printSectionEnd();
    // The paper stands at the top of the next page.
    printFormFeed();
}

}  // namespace reports

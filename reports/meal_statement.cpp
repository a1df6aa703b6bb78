#include "reports/meal_statement.h"

#include "parameters/parameter_set.h"
#include "reports/printer.h"
#include "reports/report_run.h"
#include "ground/console.h"
#include "ground/number_text.h"
#include "travel/year_file.h"

namespace reports {

namespace mealStatement {
std::int16_t pageNumber = 0;
}  // namespace mealStatement

using namespace console;
using mealStatement::pageNumber;

namespace {

Text errandHeading() { return cp437("  Pauschale Verpflegungskosten für Dienstgänge"); }
Text errandLabel() { return cp437("  Abwesenheit von mehr als 5 Stunden an "); }

// 34 characters each, brackets 1 to 4; the same in both trip parts.
Text bracketLabel(int bracket) {
    switch (bracket) {
        case 0: return cp437("  Abwesenheit  5  -  7 Stunden an ");
        case 1: return cp437("  Abwesenheit  7  - 10 Stunden an ");
        case 2: return cp437("  Abwesenheit 10  - 12 Stunden an ");
        default: return cp437("  Abwesenheit  über 12 Stunden an ");
    }
}

// What the one-day part (R) and the multi-day part (Z) differ in.
struct TripTexts {
    Text heading;
    Text printedTitle;
    int printedUnderline;  // double line characters under the title
    Text totalLabel;       // 59 characters, "=" in column 59
    int screenRule;        // line characters of both screen rules
    int screenWidth;       // amount and total width on the screen
};

TripTexts tripTexts(unsigned char tripKind) {
    if (tripKind == 'R')
        return {cp437("  Pauschale Verpflegungskosten für Eintagesdienstreisen"),
                cp437("  EINTAGESDIENSTREISEN:"), 21,
                cp437("  Gesamtverpflegungskosten für Eintagesdienstreisen       ="), 74, 14};
    return {cp437("  Pauschale Verpflegungskosten für Mehrtagesdienstreisen"),
            cp437("  MEHRTAGESDIENSTREISEN:"), 22,
            cp437("  Gesamtverpflegungskosten für Mehrtagesdienstreisen      ="), 73, 12};
}

Real48& tripTotal(unsigned char tripKind, MealTotals& totals) {
    return tripKind == 'R' ? totals.oneDayTripTotal : totals.multiDayTripTotal;
}

// The summary labels, 47 characters each.
Text errandSummaryLabel() { return cp437("  Verpflegungskosten für Dienstgänge :         "); }
Text oneDaySummaryLabel() { return cp437("  Verpflegungskosten für Eintagesdienstreisen: "); }
Text multiDaySummaryLabel() { return cp437("  Verpflegungskosten für Mehrtagesdienstreisen:"); }
Text grandTotalLabel() { return cp437("  G E S A M T V E R P F L E G U N G S K O S T E N:"); }

constexpr int printedRule = 75;

// --- screen -------------------------------------------------------------

void showLine(Text text) {
    writeText(text);
    writeLineEnd();
}

void showRule(unsigned char lineCharacter, int count) {
    writeText(cp437("  "));
    for (int i = 0; i < count; ++i) writeText(lineCharacter);
    writeLineEnd();
}

void showPricedLine(Text label, const MealLine& line, int daysWidth, int amountWidth) {
    writeText(label);
    writeText(formatInteger(line.days, daysWidth));
    writeText(cp437(" Tagen je"));
    writeText(formatReal(line.rate, 6, 2));
    writeText(cp437(" DM  ="));
    writeText(formatReal(line.amount, amountWidth, 2));
    writeText(cp437(" DM"));
    writeLineEnd();
}

void showFigureLine(Text label, const Real48& value, int width) {
    writeText(label);
    writeText(formatReal(value, width, 2));
    writeText(cp437(" DM"));
    writeLineEnd();
}

// Every page: its header, then the cleared work window.
void startPage() {
    showMealPageHeader();
    selectWindow(workWindow);
    selectColours(displayColours);
    clearWindow();
}

// --- printer ------------------------------------------------------------

void printLine(Text text) {
    printText(text);
    printLineEnd();
}

void printRule(unsigned char lineCharacter, int count) {
    printText(cp437("  "));
    printRepeated(lineCharacter, count);
    printLineEnd();
}

void printPricedLine(Text label, const MealLine& line, int amountWidth) {
    printText(label);
    printText(formatInteger(line.days, 4));
    printText(cp437(" Tagen je"));
    printText(formatReal(line.rate, 6, 2));
    printText(cp437(" DM  ="));
    printText(formatReal(line.amount, amountWidth, 2));
    printText(cp437(" DM"));
    printLineEnd();
}

void printFigureLine(Text label, const Real48& value, int width) {
    printText(label);
    printText(formatReal(value, width, 2));
    printText(cp437(" DM"));
    printLineEnd();
}

}  // namespace

// --- screen version -------------------------------------------------------

void showMealAllowanceStatement() {
    pageNumber = 0;
    MealTotals totals{};
    showErrandPage(totals);
    waitForContinue();
    showTripPage('R', totals);
    waitForContinue();
    showTripPage('Z', totals);
    waitForContinue();
    // No continue prompt: the print prompt follows under the summary.
    showMealSummaryPage(totals);
}

void showMealPageHeader() {
    const parameters::ParameterSet& p = parameters::parameterSet;
    selectWindow(headerWindow);
    selectColours(displayColours);
    clearWindow();
    ++pageNumber;
    writeText(cp437("  F A H R T E N B U C H "));
    writeText(p.travelYear.text(), 5);
    writeText(cp437(" Verpflegungskosten"));
    writeLineEnd();
    writeText(cp437("  für : "));
    writeText(p.userName.text());
    writeLineEnd();
    // No line end on the window's last row: it would scroll the header.
    writeText(cp437("  Seite : "));
    writeText(formatInteger(pageNumber, 2));
    selectColours(plainColours);
}

void showErrandPage(MealTotals& totals) {
    MealLine line = computeErrandMeals();
    startPage();
    showLine(errandHeading());
    showRule(codepage::doubleRule, 74);
    showLine(errandHeading());
    showPricedLine(errandLabel(), line, 3, 9);
    selectColours(plainColours);
    totals.errandTotal = line.amount;
}

void showTripPage(unsigned char tripKind, MealTotals& totals) {
    TripMeals meals = computeTripMeals(tripKind);
    TripTexts texts = tripTexts(tripKind);
    startPage();
    showLine(texts.heading);
    showRule(codepage::doubleRule, texts.screenRule);
    for (int b = 0; b < mealBracketCount; ++b) {
        showLine(texts.heading);
        showPricedLine(bracketLabel(b), meals.lines[b], 4, texts.screenWidth);
    }
    showRule(codepage::singleRule, texts.screenRule);
    showFigureLine(texts.totalLabel, meals.total, texts.screenWidth);
    selectColours(plainColours);
    tripTotal(tripKind, totals) = meals.total;
}

void showMealSummaryPage(const MealTotals& totals) {
    Real48 total = grandTotal(totals);
    startPage();
    showLine(cp437("  Z U S A M M E N S T E L L U N G"));
    showRule(codepage::doubleRule, 31);
    writeLineEnd();
    showFigureLine(errandSummaryLabel(), totals.errandTotal, 25);
    writeLineEnd();
    showFigureLine(oneDaySummaryLabel(), totals.oneDayTripTotal, 25);
    writeLineEnd();
    showFigureLine(multiDaySummaryLabel(), totals.multiDayTripTotal, 25);
    showRule(codepage::doubleRule, 73);
    showFigureLine(grandTotalLabel(), total, 22);
    selectColours(plainColours);
}

// --- printed version ------------------------------------------------------

void printMealAllowanceStatement() {
    travel::loadYearFile();
    MealTotals totals{};
    printErrandSection(totals);
    printTripSection('R', totals);
    printTripSection('Z', totals);
    printMealSummary(totals);
}

void printErrandSection(MealTotals& totals) {
    const parameters::ParameterSet& p = parameters::parameterSet;
    MealLine line = computeErrandMeals();
    printLineEnd();
    printText(cp437("  V E R P F L E G U N G S K O S T E N"));
    printText(p.travelYear.text(), 10);
    printLineEnd();
    printText(cp437("  für : "));
    printText(p.userName.text());
    printLineEnd();
    printRule(codepage::doubleRule, printedRule);
    printLineEnd();
    printLine(cp437("  DIENSTGÄNGE:"));
    printRule(codepage::doubleRule, 12);
    printLine(errandHeading());
    printPricedLine(errandLabel(), line, 9);
    printRule(codepage::doubleRule, printedRule);
    totals.errandTotal = line.amount;
}

void printTripSection(unsigned char tripKind, MealTotals& totals) {
    TripMeals meals = computeTripMeals(tripKind);
    TripTexts texts = tripTexts(tripKind);
    printLineEnd();
    printLineEnd();
    printLine(texts.printedTitle);
    printRule(codepage::doubleRule, texts.printedUnderline);
    for (int b = 0; b < mealBracketCount; ++b) {
        printLine(texts.heading);
        printPricedLine(bracketLabel(b), meals.lines[b], 15);
    }
    printRule(codepage::singleRule, printedRule);
    printFigureLine(texts.totalLabel, meals.total, 15);
    printRule(codepage::doubleRule, printedRule);
    tripTotal(tripKind, totals) = meals.total;
}

void printMealSummary(const MealTotals& totals) {
    Real48 total = grandTotal(totals);
    printLineEnd();
    printLineEnd();
    printLine(cp437("  Z U S A M M E N S T E L L U N G :"));
    printRule(codepage::doubleRule, 33);
    printLineEnd();
    printFigureLine(errandSummaryLabel(), totals.errandTotal, 27);
    printLineEnd();
    printFigureLine(oneDaySummaryLabel(), totals.oneDayTripTotal, 27);
    printLineEnd();
    printFigureLine(multiDaySummaryLabel(), totals.multiDayTripTotal, 27);
    printRule(codepage::singleRule, printedRule);
    printFigureLine(grandTotalLabel(), total, 24);
    printRule(codepage::doubleRule, printedRule);
    // The paper stands at the top of the next page.
    printFormFeed();
}

}  // namespace reports

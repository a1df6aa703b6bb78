#include "reports/meal_lines.h"

#include "ground/number_text.h"
#include "travel/trip_kinds.h"

namespace reports {

namespace {

constexpr Text errandHeading = cp437("  Pauschale Verpflegungskosten für Dienstgänge");
constexpr Text oneDayTripHeading = cp437("  Pauschale Verpflegungskosten für Eintagesdienstreisen");
constexpr Text multiDayTripHeading = cp437("  Pauschale Verpflegungskosten für Mehrtagesdienstreisen");

}  // namespace

// On the screen each section's title is its heading, and its rules span
// the page; on paper the title is a short capital word, underlined.
const MealSection mealSections[mealSectionCount] = {
    {.tripKind = travel::tripKind::errand,
     .heading = errandHeading,
     .summaryLabel = cp437("  Verpflegungskosten für Dienstgänge :         "),
     .versions = {{.title = errandHeading, .underline = 74, .widths = {.days = 3, .amount = 9}},
                  {.title = cp437("  DIENSTGÄNGE:"), .underline = 12, .widths = {.days = 4, .amount = 9}}}},
    {.tripKind = travel::tripKind::oneDayTrip,
     .heading = oneDayTripHeading,
     .totalLabel = cp437("  Gesamtverpflegungskosten für Eintagesdienstreisen       ="),
     .summaryLabel = cp437("  Verpflegungskosten für Eintagesdienstreisen: "),
     .versions = {{.title = oneDayTripHeading, .underline = 74, .totalRule = 74, .widths = {.days = 4, .amount = 14}},
                  {.title = cp437("  EINTAGESDIENSTREISEN:"),
                   .underline = 21,
                   .totalRule = mealPrintedRule,
                   .widths = {.days = 4, .amount = 15}}}},
    {.tripKind = travel::tripKind::multiDayTrip,
     .heading = multiDayTripHeading,
     .totalLabel = cp437("  Gesamtverpflegungskosten für Mehrtagesdienstreisen      ="),
     .summaryLabel = cp437("  Verpflegungskosten für Mehrtagesdienstreisen:"),
     .versions = {{.title = multiDayTripHeading, .underline = 73, .totalRule = 73, .widths = {.days = 4, .amount = 12}},
                  {.title = cp437("  MEHRTAGESDIENSTREISEN:"),
                   .underline = 22,
                   .totalRule = mealPrintedRule,
                   .widths = {.days = 4, .amount = 15}}}},
};

const MealSection& mealSection(unsigned char tripKind) {
    for (const MealSection& section : mealSections)
        if (section.tripKind == tripKind) return section;
    // Never reached: the statement asks for its own three kinds only.
    return mealSections[0];
}

const Text errandLineLabel = cp437("  Abwesenheit von mehr als 5 Stunden an ");
const Text bracketLineLabels[mealBracketCount] = {
    cp437("  Abwesenheit  5  -  7 Stunden an "),
    cp437("  Abwesenheit  7  - 10 Stunden an "),
    cp437("  Abwesenheit 10  - 12 Stunden an "),
    cp437("  Abwesenheit  über 12 Stunden an "),
};

const Text grandTotalLabel = cp437("  G E S A M T V E R P F L E G U N G S K O S T E N:");

namespace {

const MealStatementVersion statementVersions[reportVersionCount] = {
    {.title = {.title = cp437("  F A H R T E N B U C H "),
               .yearWidth = 5,
               .behindYear = cp437(" Verpflegungskosten"),
               .userLabel = cp437("  für : ")},
     .pageLabel = cp437("  Seite : "),
     .pageWidth = 2,
     .summaryTitle = cp437("  Z U S A M M E N S T E L L U N G"),
     .summaryUnderline = 31,
     .summaryWidth = 25,
     .grandTotalRule = codepage::doubleRule,
     .grandTotalRuleLength = 73,
     .grandTotalWidth = 22},
    {.title = {.title = cp437("  V E R P F L E G U N G S K O S T E N"),
               .yearWidth = 10,
               .userLabel = cp437("  für : ")},
     .summaryTitle = cp437("  Z U S A M M E N S T E L L U N G :"),
     .summaryUnderline = 33,
     .summaryWidth = 27,
     .grandTotalRule = codepage::singleRule,
     .grandTotalRuleLength = mealPrintedRule,
     .grandTotalWidth = 24},
};

}  // namespace

const MealStatementVersion& mealStatementVersion(ReportVersion version) {
    return statementVersions[versionRow(version)];
}

ReportLine mealPricedLine(Text label, const MealLine& line, MealFigureWidths widths) {
    ReportLine out;
    out.append(label);
    out.append(formatInteger(line.days, widths.days));
    out.append(cp437(" Tagen je"));
    out.append(formatReal(line.rate, 6, 2));
    out.append(cp437(" DM  ="));
    out.append(formatReal(line.amount, widths.amount, 2));
    out.append(cp437(" DM"));
    return out;
}

ReportLine mealFigureLine(Text label, const Real48& value, int width) {
    ReportLine out;
    out.append(label);
    out.append(formatReal(value, width, 2));
    out.append(cp437(" DM"));
    return out;
}

ReportLine mealPageLine(ReportVersion version, int pageNumber) {
    const MealStatementVersion& v = mealStatementVersion(version);
    ReportLine out;
    out.append(v.pageLabel);
    out.append(formatInteger(pageNumber, v.pageWidth));
    return out;
}

}  // namespace reports

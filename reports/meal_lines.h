// The lines of the meal allowance statement and the texts and widths they
// are built from: one row per section (keyed by its trip kind) and one per
// version of the statement.
#pragma once
#include "ground/cp437.h"
#include "reports/meal_rules.h"
#include "reports/report_line.h"

namespace reports {

// The widths of a section's figures in one version.
struct MealFigureWidths {
    int days{};
    int amount{};  // also the section total's
};

// A section as one version writes it.
struct MealSectionVersion {
    Text title{};     // the section's first line
    int underline{};  // double line characters under the title
    int totalRule{};  // single line characters above a trip total
    MealFigureWidths widths{};
};

// One section of the statement: the errands or one of the two trip kinds.
struct MealSection {
    unsigned char tripKind{};
    Text heading{};       // above every priced line
    Text totalLabel{};    // trips only: 59 characters, "=" in column 59
    Text summaryLabel{};  // 47 characters
    MealSectionVersion versions[reportVersionCount]{};
};

// The sections in the order of the statement: errands, one-day trips,
// multi-day trips.
inline constexpr int mealSectionCount = 3;
extern const MealSection mealSections[mealSectionCount];
// The section of travel::tripKind::errand, oneDayTrip or multiDayTrip.
const MealSection& mealSection(unsigned char tripKind);

// The labels of the priced lines, 40 and 34 characters: the errands' one
// line and the trips' brackets 1 to 4 (the same in both trip sections).
extern const Text errandLineLabel;
extern const Text bracketLineLabels[mealBracketCount];

// The full rules of the printed page, among them the double rule behind
// each of its sections.
inline constexpr int mealPrintedRule = 75;

// What the two versions differ in beyond the sections.
struct MealStatementVersion {
    ReportTitle title{};
    // The screen's third header row: the page number behind its label.
    // The printed page has no number.
    Text pageLabel{};
    int pageWidth{};
    Text summaryTitle{};
    int summaryUnderline{};  // double line characters under it
    int summaryWidth{};      // the three section totals
    unsigned char grandTotalRule{};
    int grandTotalRuleLength{};
    int grandTotalWidth{};
};
const MealStatementVersion& mealStatementVersion(ReportVersion version);

// The summary's last line, in front of the grand total.
extern const Text grandTotalLabel;

// label, the days, " Tagen je", the rate, " DM  =", the amount, " DM".
ReportLine mealPricedLine(Text label, const MealLine& line, MealFigureWidths widths);
// label, the value in width with two decimals, " DM".
ReportLine mealFigureLine(Text label, const Real48& value, int width);
// The page label and the page number, written by the screen version only.
ReportLine mealPageLine(ReportVersion version, int pageNumber);

}  // namespace reports

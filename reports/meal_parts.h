// The parts of the meal allowance statement that its screen and printed
// versions write alike, each to the output it is given, and where a
// section's total is kept in a run's totals.
#pragma once
#include "reports/meal_lines.h"
#include "reports/meal_rules.h"
#include "reports/report_output.h"

namespace reports {

// The member of MealTotals that holds the section of tripKind.
Real48 MealTotals::*mealSectionTotal(unsigned char tripKind);

// A section's title, the rule under it, and each of count priced lines
// under the section heading.
void writeMealSectionLines(const ReportOutput& out, const MealSection& section, const Text labels[],
                           const MealLine lines[], int count);
// A trip section's rule and total under its brackets.
void writeTripTotal(const ReportOutput& out, const MealSection& section, const Real48& total);
// The summary from its title to the grand total.
void writeMealSummaryLines(const ReportOutput& out, const MealTotals& totals);

}  // namespace reports

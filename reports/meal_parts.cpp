#include "reports/meal_parts.h"

#include "travel/trip_kinds.h"

namespace reports {

Real48 MealTotals::*mealSectionTotal(unsigned char tripKind) {
    if (tripKind == travel::tripKind::errand) return &MealTotals::errandTotal;
    return tripKind == travel::tripKind::oneDayTrip ? &MealTotals::oneDayTripTotal : &MealTotals::multiDayTripTotal;
}

void writeMealSectionLines(const ReportOutput& out, const MealSection& section, const Text labels[],
                           const MealLine lines[], int count) {
    const MealSectionVersion& v = section.versions[versionRow(out.version)];
    writeReportLine(out, v.title);
    writeReportLine(out, ruleLine(2, codepage::doubleRule, v.underline));
    for (int i = 0; i < count; ++i) {
        writeReportLine(out, section.heading);
        writeReportLine(out, mealPricedLine(labels[i], lines[i], v.widths));
    }
}

void writeTripTotal(const ReportOutput& out, const MealSection& section, const Real48& total) {
    const MealSectionVersion& v = section.versions[versionRow(out.version)];
    writeReportLine(out, ruleLine(2, codepage::singleRule, v.totalRule));
    writeReportLine(out, mealFigureLine(section.totalLabel, total, v.widths.amount));
}

void writeMealSummaryLines(const ReportOutput& out, const MealTotals& totals) {
    const MealStatementVersion& v = mealStatementVersion(out.version);
    writeReportLine(out, v.summaryTitle);
    writeReportLine(out, ruleLine(2, codepage::doubleRule, v.summaryUnderline));
    for (const MealSection& section : mealSections) {
        endReportLine(out);
        writeReportLine(
            out, mealFigureLine(section.summaryLabel, totals.*mealSectionTotal(section.tripKind), v.summaryWidth));
    }
    writeReportLine(out, ruleLine(2, v.grandTotalRule, v.grandTotalRuleLength));
    writeReportLine(out, mealFigureLine(grandTotalLabel, grandTotal(totals), v.grandTotalWidth));
}

}  // namespace reports

// The lines of the mileage cost table and the texts and widths of its two
// versions, one row each.
#pragma once
#include <cstdint>

#include "ground/cp437.h"
#include "ground/real48.h"
#include "reports/report_line.h"

namespace reports {

struct MileageColumn {
    Text heading{};
    int width{};  // right-aligned
};
inline constexpr int mileageColumnCount = 3;

// What the two versions of the table differ in.
struct MileageVersion {
    ReportTitle title{};
    Text subtitle{};                              // the screen's third title row; none on paper
    MileageColumn columns[mileageColumnCount]{};  // the printed column headings; none on the screen
    int ruleIndent{};
    int ruleLength{};
    // The cost line: the name, the kilometres, kilometerText, the rate,
    // rateText, the amount and " DM".
    int nameWidth{};
    int kilometerWidth{};
    Text kilometerText{};
    Text rateText{};
    int amountWidth{};
};
const MileageVersion& mileageVersion(ReportVersion version);

// The line of a month or of the year ("Gesamt"), priced at the rate.
ReportLine mileageCostLine(ReportVersion version, Text name, std::int32_t kilometers, const Real48& kilometerRate);
// The same at the kilometerRate of the program's parameter set.
ReportLine mileageCostLine(ReportVersion version, Text name, std::int32_t kilometers);
ReportLine mileageRuleLine(ReportVersion version, unsigned char lineCharacter);
ReportLine mileageColumnLine(ReportVersion version);

}  // namespace reports

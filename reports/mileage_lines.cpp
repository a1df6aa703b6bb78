#include "reports/mileage_lines.h"

#include "ground/number_text.h"
#include "parameters/parameter_set.h"
#include "reports/mileage_figures.h"

namespace reports {

namespace {

// The screen's rule spans the work window's 77 columns; the printed rules
// stand indented under the title.
const MileageVersion mileageVersions[reportVersionCount] = {
    {.title = {.title = cp437("   F A H R K O S T E N     "), .userLabel = cp437("   Für : ")},
     .subtitle = cp437("   Ü B E R S I C H T"),
     .ruleLength = 77,
     .nameWidth = 11,
     .kilometerWidth = 10,
     .kilometerText = cp437(" Km x "),
     .rateText = cp437(" DM Kilometerpauschale ="),
     .amountWidth = 12},
    {.title = {.title = cp437("      F A H R T K O S T E N   -   Ü B E R S I C H T "),
               .yearWidth = 5,
               .userLabel = cp437("      für : ")},
     .columns = {{cp437("Monat"), 15}, {cp437("Kilometer"), 12}, {cp437("Fahrtkosten"), 48}},
     .ruleIndent = 6,
     .ruleLength = 69,
     .nameWidth = 15,
     .kilometerWidth = 9,
     .kilometerText = cp437(" Km  x"),
     .rateText = cp437(" DM Kilometerpauschale  = "),
     .amountWidth = 10},
};

}  // namespace

const MileageVersion& mileageVersion(ReportVersion version) { return mileageVersions[versionRow(version)]; }

ReportLine mileageCostLine(ReportVersion version, Text name, std::int32_t kilometers, const Real48& kilometerRate) {
    const MileageVersion& v = mileageVersion(version);
    ReportLine line;
    appendRight(line, name, v.nameWidth);
    line.append(formatInteger(kilometers, v.kilometerWidth));
    line.append(v.kilometerText);
    line.append(formatReal(kilometerRate, 6, 2));
    line.append(v.rateText);
    line.append(formatReal(mileageAmount(kilometers, kilometerRate), v.amountWidth, 2));
    line.append(cp437(" DM"));
    return line;
}

ReportLine mileageCostLine(ReportVersion version, Text name, std::int32_t kilometers) {
    return mileageCostLine(version, name, kilometers, parameters::parameterSet.kilometerRate);
}

ReportLine mileageRuleLine(ReportVersion version, unsigned char lineCharacter) {
    const MileageVersion& v = mileageVersion(version);
    return ruleLine(v.ruleIndent, lineCharacter, v.ruleLength);
}

ReportLine mileageColumnLine(ReportVersion version) {
    const MileageVersion& v = mileageVersion(version);
    ReportLine line;
    for (const MileageColumn& column : v.columns) appendRight(line, column.heading, column.width);
    return line;
}

}  // namespace reports

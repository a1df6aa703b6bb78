// A line of a report, built once as text and then written to the screen
// or the printer (reports/report_output.h). The two versions of a report
// differ in places in widths and texts; each builder reads those of its
// version from the report's table.
#pragma once
#include "ground/cp437.h"
#include "ground/text_buffer.h"
#include "parameters/parameter_set.h"

namespace reports {

enum class ReportVersion { screen, printed };
inline constexpr int reportVersionCount = 2;
// The row of a version in a table with one row per version.
constexpr int versionRow(ReportVersion version) { return static_cast<int>(version); }

// The longest line, a priced line of the meal statement with the largest
// six-byte rate and amount (43 characters each), takes 150 characters; a
// logbook line with a 40-character destination, a negative six-digit
// kilometre value and a 39-digit hours value takes less.
using ReportLine = TextBuffer<160>;

// indent blanks, then count line characters.
ReportLine ruleLine(int indent, unsigned char lineCharacter, int count);

// The two lines that open every report: its title with the travel year,
// and the user's name.
struct ReportTitle {
    Text title{};       // in front of the travel year
    int yearWidth{};    // the year right-aligned in so many columns; 0: as it stands
    Text behindYear{};  // the rest of the title line
    Text userLabel{};   // in front of the user name
};
ReportLine reportTitleLine(const ReportTitle& title, const parameters::ParameterSet& parameters);
ReportLine reportUserLine(const ReportTitle& title, const parameters::ParameterSet& parameters);
// The same with the program's parameter set.
ReportLine reportTitleLine(const ReportTitle& title);
ReportLine reportUserLine(const ReportTitle& title);

// Blanks to width in front of text, as the console and the printer pad.
void appendRight(ReportLine& line, Text text, int width);

}  // namespace reports

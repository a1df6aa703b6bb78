// The lines of the logbook: its page header, built for either version from
// one table, and the day line that both versions write alike.
#pragma once
#include "ground/cp437.h"
#include "reports/report_line.h"
#include "travel/year_file.h"

namespace reports {

// The eight-character label of a trip kind; the empty text for a kind
// that is none of G, R, Z and S (its day line is eight characters short).
Text tripKindLabel(unsigned char tripKind);

// The line of a day numbered dayIndex: 77 characters for a destination of
// up to 36 characters, up to 81 for one of 40; longer still where a
// foreign year file puts a six-digit negative kilometre value or a
// 39-digit hours value into its numbers.
ReportLine logbookDayLine(const travel::TravelDay& day, int dayIndex);
// The line of day dayIndex (1 to dayCount) of the program's table.
ReportLine logbookDayLine(int dayIndex);

// "Nr" to "Abwesend", each right-aligned in its version's width.
inline constexpr int logbookColumnCount = 6;
extern const Text logbookColumnHeadings[logbookColumnCount];

// What the two versions' page headers differ in.
struct LogbookVersion {
    ReportTitle title{};
    bool pageOnTitleLine{};  // the screen: behind the year; paper: on the user line
    int pageColumn{};        // where the page label starts at the earliest; 0: right behind
    Text pageLabel{};
    int pageWidth{};
    int columnWidths[logbookColumnCount]{};
};
const LogbookVersion& logbookVersion(ReportVersion version);

// The header lines of a page with its number.
ReportLine logbookTitleLine(ReportVersion version, int pageNumber, const parameters::ParameterSet& parameters);
ReportLine logbookUserLine(ReportVersion version, int pageNumber, const parameters::ParameterSet& parameters);
// The same with the program's parameter set.
ReportLine logbookTitleLine(ReportVersion version, int pageNumber);
ReportLine logbookUserLine(ReportVersion version, int pageNumber);
ReportLine logbookColumnLine(ReportVersion version);
// The printed page's rules, under its title and column headings and
// behind its last day: two blanks and 75 line characters.
ReportLine logbookRuleLine(unsigned char lineCharacter);

}  // namespace reports

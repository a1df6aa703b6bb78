#include "reports/logbook_lines.h"

#include "ground/number_text.h"
#include "travel/trip_kinds.h"
#include "travel/year_file.h"

namespace reports {

namespace {

// The destination column is 37 characters wide; a longer destination
// still gets one blank behind it and pushes the rest of the line right.
constexpr int destinationColumnWidth = 37;

// On paper "Seite : " stands in columns 68-75 for names of up to 59
// characters and moves right behind a longer one.
const LogbookVersion logbookVersions[reportVersionCount] = {
    {.title = {.title = cp437(" F A H R T E N B U C H  "), .userLabel = cp437(" für : ")},
     .pageOnTitleLine = true,
     .pageLabel = cp437("  Seite "),
     .pageWidth = 3,
     .columnWidths = {4, 7, 11, 16, 29, 9}},
    {.title = {.title = cp437("  F A H R T E N B U C H             "), .yearWidth = 5, .userLabel = cp437("  für : ")},
     .pageOnTitleLine = false,
     .pageColumn = 68,
     .pageLabel = cp437("Seite : "),
     .pageWidth = 2,
     .columnWidths = {4, 7, 11, 16, 30, 9}},
};

void appendPage(ReportLine& line, const LogbookVersion& v, int pageNumber) {
    line.appendRepeated(' ', v.pageColumn - 1 - line.length);
    line.append(v.pageLabel);
    appendInteger(line, pageNumber, v.pageWidth);
}

}  // namespace

const Text logbookColumnHeadings[logbookColumnCount] = {
    cp437("Nr"), cp437("Datum"), cp437("TagesKm"), cp437("Reiseziel-ziele"), cp437("Reiseart"), cp437("Abwesend"),
};

const LogbookVersion& logbookVersion(ReportVersion version) { return logbookVersions[versionRow(version)]; }

Text tripKindLabel(unsigned char tripKind) {
    const travel::TripKindTexts* kind = travel::findTripKind(tripKind);
    return kind ? kind->logbookLabel : cp437("");
}

ReportLine logbookDayLine(int dayIndex) { return logbookDayLine(travel::travelDays.day[dayIndex], dayIndex); }

ReportLine logbookDayLine(const travel::TravelDay& day, int dayIndex) {
    ReportLine line;
    appendInteger(line, dayIndex, 5);
    appendRight(line, day.date.text(), 9);
    appendInteger(line, day.dayKilometers, 5);
    line.append(cp437(" Km "));
    Text destination = day.destination.text();
    line.append(destination);
    int blanks = destinationColumnWidth - destination.length;
    if (blanks < 1) blanks = 1;
    line.appendRepeated(' ', blanks);
    line.append(tripKindLabel(day.tripKind));
    appendReal(line, day.hoursAbsent, 5, 1);
    line.append(cp437(" Std"));
    return line;
}

ReportLine logbookTitleLine(ReportVersion version, int pageNumber, const parameters::ParameterSet& parameters) {
    const LogbookVersion& v = logbookVersion(version);
    ReportLine line = reportTitleLine(v.title, parameters);
    if (v.pageOnTitleLine) appendPage(line, v, pageNumber);
    return line;
}

ReportLine logbookUserLine(ReportVersion version, int pageNumber, const parameters::ParameterSet& parameters) {
    const LogbookVersion& v = logbookVersion(version);
    ReportLine line = reportUserLine(v.title, parameters);
    if (!v.pageOnTitleLine) appendPage(line, v, pageNumber);
    return line;
}

ReportLine logbookTitleLine(ReportVersion version, int pageNumber) {
    return logbookTitleLine(version, pageNumber, parameters::parameterSet);
}

ReportLine logbookUserLine(ReportVersion version, int pageNumber) {
    return logbookUserLine(version, pageNumber, parameters::parameterSet);
}

ReportLine logbookColumnLine(ReportVersion version) {
    const LogbookVersion& v = logbookVersion(version);
    ReportLine line;
    for (int c = 0; c < logbookColumnCount; ++c) appendRight(line, logbookColumnHeadings[c], v.columnWidths[c]);
    return line;
}

ReportLine logbookRuleLine(unsigned char lineCharacter) { return ruleLine(2, lineCharacter, 75); }

}  // namespace reports

#include "reports/logbook.h"

#include <cstdint>

#include "parameters/parameter_set.h"
#include "reports/printer.h"
#include "reports/report_run.h"
#include "ground/console.h"
#include "ground/number_text.h"
#include "travel/trip_kinds.h"
#include "travel/year_file.h"

namespace reports {

namespace {

// The page number of each version, counted from 1 again on every run.
std::int16_t screenPageNumber;
std::int16_t printedPageNumber;

constexpr int daysPerScreenPage = 13;
constexpr int daysPerPrintedPage = 55;
// The destination column is 37 characters wide; a longer destination
// still gets one blank behind it and pushes the rest of the line right.
constexpr int destinationColumnWidth = 37;

}  // namespace

Text tripKindLabel(unsigned char tripKind) {
    const travel::TripKindTexts* kind = travel::findTripKind(tripKind);
    return kind ? kind->logbookLabel : cp437("");
}

LogbookLine logbookDayLine(int dayIndex) {
    const travel::TravelDay& day = travel::travelDays.day[dayIndex];
    LogbookLine line;
    line.append(formatInteger(dayIndex, 5));
    Text date = day.date.text();
    for (int i = date.length; i < 9; ++i) line.append(' ');
    line.append(date);
    line.append(formatInteger(day.dayKilometers, 5));
    line.append(cp437(" Km "));
    Text destination = day.destination.text();
    line.append(destination);
    int blanks = destinationColumnWidth - destination.length;
    if (blanks < 1) blanks = 1;
    for (int i = 0; i < blanks; ++i) line.append(' ');
    line.append(tripKindLabel(day.tripKind));
    line.append(formatReal(day.hoursAbsent, 5, 1));
    line.append(cp437(" Std"));
    return line;
}

void showLogbookPageHeader() {
    using namespace console;
    const auto& p = parameters::parameterSet;
    ++screenPageNumber;
    selectWindow(headerWindow);
    selectColours(displayColours);
    clearWindow();
    writeText(cp437(" F A H R T E N B U C H  "));
    writeText(p.travelYear.text());
    writeText(cp437("  Seite "));
    writeText(formatInteger(screenPageNumber, 3));
    writeLineEnd();
    writeText(cp437(" für : "));
    writeText(p.userName.text());
    writeLineEnd();
    // 76 characters and no line end: a 77th would scroll the three rows.
    writeText(cp437("Nr"), 4);
    writeText(cp437("Datum"), 7);
    writeText(cp437("TagesKm"), 11);
    writeText(cp437("Reiseziel-ziele"), 16);
    writeText(cp437("Reiseart"), 29);
    writeText(cp437("Abwesend"), 9);
    selectColours(plainColours);
}

void printLogbookPageHeader() {
    const auto& p = parameters::parameterSet;
    ++printedPageNumber;
    printLineEnd();
    printText(cp437("  F A H R T E N B U C H             "));
    printText(p.travelYear.text(), 5);
    printLineEnd();
    printText(cp437("  für : "));
    printText(p.userName.text());
    // "Seite : " stands in columns 68-75 for names of up to 59 characters.
    int blanks = 59 - p.userName.size();
    if (blanks > 0) printRepeated(' ', blanks);
    printText(cp437("Seite : "));
    printText(formatInteger(printedPageNumber, 2));
    printLineEnd();
    printRepeated(' ', 2);
    printRepeated(codepage::doubleRule, 75);
    printLineEnd();
    printText(cp437("Nr"), 4);
    printText(cp437("Datum"), 7);
    printText(cp437("TagesKm"), 11);
    printText(cp437("Reiseziel-ziele"), 16);
    printText(cp437("Reiseart"), 30);
    printText(cp437("Abwesend"), 9);
    printLineEnd();
    printRepeated(' ', 2);
    printRepeated(codepage::singleRule, 75);
    printLineEnd();
}

void showLogbook() {
    using namespace console;
    screenPageNumber = 0;
    showLogbookPageHeader();
    selectWindow(workWindow);
    selectColours(displayColours);
    clearWindow();
    for (int i = 1; i <= travel::dayCount; ++i) {
        // No line end: a 77-character line fills its row and the wrap puts
        // the cursor at the start of the next one; a longer line runs on.
        writeText(logbookDayLine(i));
        if (i % daysPerScreenPage == 0) {
            waitForContinue();
            showLogbookPageHeader();
            selectWindow(workWindow);
            selectColours(displayColours);
            clearWindow();
        }
    }
    selectColours(plainColours);
}

void printLogbook() {
    travel::loadYearFile();
    printedPageNumber = 0;
    printLogbookPageHeader();
    for (int i = 1; i <= travel::dayCount; ++i) {
        printText(logbookDayLine(i));
        printLineEnd();
        if (i % daysPerPrintedPage == 0) {
            printFormFeed();
            printLogbookPageHeader();
        }
    }
    printRepeated(' ', 2);
    printRepeated(codepage::doubleRule, 75);
    printLineEnd();
    printFormFeed();
}

}  // namespace reports

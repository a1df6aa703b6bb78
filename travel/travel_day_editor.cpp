#include "travel/travel_day_editor.h"

#include "ground/console.h"
#include "ground/screen_layout.h"
#include "travel/change_journal.h"
#include "travel/editor_layout.h"
#include "travel/field_entry.h"
#include "travel/year_file.h"
#include "travel/year_file_save.h"

namespace travel {

using namespace console;

namespace {

const screenLayout::PlacedText editorScreen[] = {
    {15, 1, cp437(" R E I S E T A G E   -   B E A R B E I T E N")},
    {4, 3, cp437(" laufender Reisetag")},
    {44, 3, cp437(" insgesamt       Reisetage")},
    {4, 5, cp437(" Datum(TT.MM.)")},
    {44, 5, cp437(" Tageskilometer")},
    {4, 7, cp437(" Reiseziel/e")},
    {4, 9, cp437(" Abwesend Std")},
    {34, 9, cp437(" Reise-Art G/R/Z")},
    {1, 12, cp437(" G = Dienstgang")},
    {1, 13, cp437(" R = Eintages-Dienstreise")},
    {1, 14, cp437(" Z = Mehrtages-Dienstreisen")},
    {65, 14, cp437(" Wahl :")},
};

const screenLayout::PlacedText editorCommands[] = {
    {2, 2, cp437("V <- Vor")},
    {2, 3, cp437("S <- S-vor")},
    {15, 2, cp437("Z <- Zurück")},
    {15, 3, cp437("R <- S-zurück")},
    {35, 2, cp437("N <- Nächster Reisetag ")},
    {35, 3, cp437("A <- Reistag ändern")},
    {60, 2, cp437("E <- Ende")},
};

// Between commands the cursor waits behind " Wahl :".
constexpr int commandColumn = 75, commandRow = 14;

void writeDayValues(const TravelDay& day) {
    const unsigned char blank = ' ';
    writeDate(day.date);
    writeCount(kilometerArea, day.dayKilometers);
    moveCursor(destinationArea.column, destinationArea.row);
    writeText(blank);
    writeText(day.destination.text());
    writeText(blank);
    writeHours(day.hoursAbsent);
    writeTripKind(day.tripKind);
}

bool currentDayExists() { return currentDay >= 1 && currentDay <= dayCount; }

// The table holds no more days: the command list gives way to the notice
// until a key is pressed; the key is not taken as a command.
void fullTableNotice() {
    selectWindow(commandWindow);
    selectColours(alertColours);
    clearWindow();
    moveCursor(25, 2);
    writeText(cp437(" Die Fahrtendatei ist voll: 365 Reisetage ! "));
    moveCursor(25, 3);
    writeText(cp437(" Weiter mit einer beliebigen Taste "));
    writeText(codepage::bellCharacter);
    selectColours(plainColours);
    waitForAnyKey();
}

void moveDay(int command) {
    switch (command) {
        case 'V': if (currentDay < dayCount) currentDay += 1; break;
        case 'S': if (currentDay < dayCount - 10) currentDay += 10; break;
        case 'Z': if (currentDay > 1) currentDay -= 1; break;
        case 'R': if (currentDay > 10) currentDay -= 10; break;
        default: break;
    }
}

}  // namespace

void missingYearFileNotice() {
    selectWindow(workWindow);
    selectColours(displayColours);
    clearWindow();
    moveCursor(12, 5);
    writeText(cp437("Es besteht im aktuellen Verzeichnis keine Fahrtendatei "));
    moveCursor(12, 7);
    writeText(cp437("Soll eine Datei eröffnet werden ? J / N : "));
    selectColours(plainColours);
}

void newYearFileNotice() {
    selectWindow(workWindow);
    selectColours(displayColours);
    clearWindow();
    moveCursor(12, 7);
    writeText(cp437("Eine Fahrtendatei wird mit einer Testreisetag eröffnet ! "));
    moveCursor(12, 9);
    writeText(cp437("Bitte ändern Sie diesen Reisetag umgehend !!! "));
    selectColours(plainColours);
    pause(5000);
}

void drawEditorScreen() {
    selectWindow(workWindow);
    selectColours(displayColours);
    clearWindow();
    screenLayout::writePlaced(editorScreen);
    selectColours(plainColours);
}

// With an empty table there is no day to show: day 0 of 0 with blank
// value areas.
void showCurrentDay() {
    drawEditorScreen();
    selectColours(inputColours);
    const ValueArea* areas[] = {&currentDayArea, &dayCountArea, &dateArea,    &kilometerArea,
                                &destinationArea, &hoursArea,  &tripKindArea};
    for (const ValueArea* area : areas) blankArea(*area);
    writeCount(currentDayArea, currentDay);
    writeCount(dayCountArea, dayCount);
    if (currentDayExists()) writeDayValues(travelDays.day[currentDay]);
    moveCursor(commandColumn, commandRow);
    selectColours(plainColours);
}

void drawEditorCommands() {
    selectWindow(commandWindow);
    selectColours(menuColours);
    clearWindow();
    screenLayout::writePlaced(editorCommands);
    selectColours(plainColours);
}

void announceNewDay() {
    selectWindow(commandWindow);
    selectColours(alertColours);
    clearWindow();
    moveCursor(25, 2);
    writeText(cp437(" Neuer Reisetag wird eingelesen ! "));
    selectColours(plainColours);
}

void announceChangedDay() {
    selectWindow(commandWindow);
    selectColours(alertColours);
    clearWindow();
    moveCursor(25, 2);
    writeText(cp437(" Aktueller Reisetag wird geändert !"));
    selectColours(plainColours);
}

void appendTravelDay() {
    if (dayCount >= travelDayCapacity) {
        fullTableNotice();
        drawEditorCommands();
        showCurrentDay();
        return;
    }
    currentDay = static_cast<std::int16_t>(dayCount + 1);
    // The last day is the template; an empty table starts from the test
    // day, the one well-formed day the system knows.
    workDay = dayCount >= 1 ? travelDays.day[dayCount] : testDay();
    announceNewDay();
    drawEditorScreen();
    selectColours(inputColours);
    blankArea(currentDayArea);
    blankArea(dayCountArea);
    blankArea(dateArea);
    blankArea(kilometerArea);
    blankArea(destinationArea, newDayDestinationBlanks);
    blankArea(hoursArea);
    blankArea(tripKindArea);
    enterTravelDay();
    travelDays.day[currentDay] = workDay;
    dayCount = currentDay;
    drawEditorCommands();
    showCurrentDay();
}

void changeTravelDay() {
    // An empty table has no day to change.
    if (!currentDayExists()) return;
    announceChangedDay();
    showCurrentDay();
    workDay = travelDays.day[currentDay];
    enterTravelDay();
    travelDays.day[currentDay] = workDay;
    drawEditorCommands();
    showCurrentDay();
}

void runTravelDayEditor() {
    selectWindow(workWindow);
    selectColours(plainColours);
    clearWindow();
    if (!yearFileExists()) {
        missingYearFileNotice();
        int answer;
        do answer = readUpperKey();
        while (answer != 'J' && answer != 'N');
        if (answer == 'J') {
            newYearFileNotice();
            createYearFile();
        }
        return;
    }
    loadYearFile();
    // A year file changed outside its journal is refused now, before any
    // day is typed, not only when E would save it.
    journal::checkLoadedDays();
    drawEditorCommands();
    showCurrentDay();
    for (;;) {
        int command = readUpperKey();
        if (command == 'E') break;
        switch (command) {
            case 'V': case 'S': case 'Z': case 'R':
                moveDay(command);
                showCurrentDay();
                break;
            case 'N': appendTravelDay(); break;
            case 'A': changeTravelDay(); break;
            default: break;
        }
    }
    saveYearFile();
    selectWindow(commandWindow);
    selectColours(inputColours);
    clearWindow();
    selectColours(plainColours);
}

}  // namespace travel

#include "travel/travel_day_editor.h"

#include <cstring>

#include "console/console.h"
#include "console/screen_layout.h"
#include "ground/record_file.h"
#include "ground/text_buffer.h"
#include "travel/change_journal.h"
#include "travel/day_rescue.h"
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

// A notice in place of the command list, in the alert colours, from
// column 25 of the window's second row; the alert colours stay selected.
void showCommandNotice(Text notice) {
    selectWindow(commandWindow);
    selectColours(alertColours);
    clearWindow();
    moveCursor(25, 2);
    writeText(notice);
}

// The table holds no more days: the command list gives way to the notice
// until a key is pressed; the key is not taken as a command.
void fullTableNotice() {
    showCommandNotice(cp437(" Die Fahrtendatei ist voll: 365 Reisetage ! "));
    moveCursor(25, 3);
    writeText(cp437(" Weiter mit einer beliebigen Taste "));
    writeText(codepage::bellCharacter);
    selectColours(plainColours);
    waitForAnyKey();
}

// The browsing commands: one day or ten on or back, as far as there are days.
void nextDay() {
    if (currentDay < dayCount) currentDay += 1;
    showCurrentDay();
}
void tenDaysOn() {
    if (currentDay < dayCount - 10) currentDay += 10;
    showCurrentDay();
}
void previousDay() {
    if (currentDay > 1) currentDay -= 1;
    showCurrentDay();
}
void tenDaysBack() {
    if (currentDay > 10) currentDay -= 10;
    showCurrentDay();
}

// The editor's commands, one row per key, in the command window; E saves
// the table and ends the editor.
const screenLayout::MenuKey editorCommands[] = {
    {'V', {2, 2, cp437("V <- Vor")}, nextDay},
    {'S', {2, 3, cp437("S <- S-vor")}, tenDaysOn},
    {'Z', {15, 2, cp437("Z <- Zurück")}, previousDay},
    {'R', {15, 3, cp437("R <- S-zurück")}, tenDaysBack},
    {'N', {35, 2, cp437("N <- Nächster Reisetag ")}, appendTravelDay},
    {'A', {35, 3, cp437("A <- Reistag ändern")}, changeTravelDay},
    {'E', {60, 2, cp437("E <- Ende")}, nullptr},
};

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

namespace {

Text nameText(const char* name) {
    return Text{reinterpret_cast<const unsigned char*>(name), static_cast<int>(std::strlen(name))};
}

// A notice on a year file that is there but not to be worked on, in the
// colours of the other notices, row by row from row 5; it stays for 5
// seconds, then the main menu comes back with nothing changed.
void showYearFileNotice(Text first, Text second, Text third) {
    selectWindow(workWindow);
    selectColours(displayColours);
    clearWindow();
    const Text rows[] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        moveCursor(12, 5 + 2 * i);
        writeText(rows[i]);
    }
    selectColours(plainColours);
    pause(5000);
}

}  // namespace

void writeProtectedYearFileNotice() {
    const fileNames::FolderName file = yearFileInFolder();
    TextBuffer<65> what, mend;
    what.append(cp437("Die Fahrtendatei "));
    what.append(nameText(file.name));
    what.append(cp437(" ist schreibgeschützt ! "));
    if (recordFile::writeProtectionOf(file.name) == recordFile::WriteProtection::byFileSystem) {
        mend.append(cp437("Bitte die Dateien in ein beschreibbares Verzeichnis kopieren ! "));
    } else {
        mend.append(cp437("Bitte Schreibrecht geben, etwa mit chmod u+w "));
        mend.append(nameText(file.name));
    }
    showYearFileNotice(what, mend, cp437("Die Reisetage bleiben, wie sie sind. "));
}

void twoYearFilesNotice() {
    const fileNames::FolderName file = yearFileInFolder();
    TextBuffer<65> names;
    names.append(cp437("Zwei Fahrtendateien: "));
    names.append(nameText(file.name));
    names.append(cp437(" und "));
    names.append(nameText(file.second));
    names.append(cp437(" ! "));
    showYearFileNotice(names, cp437("Ihre Namen unterscheiden sich nur in Groß- und Kleinschreibung. "),
                       cp437("Bitte eine davon umbenennen oder entfernen ! "));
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
    screenLayout::writeMenuLabels(editorCommands);
    selectColours(plainColours);
}

void announceNewDay() {
    showCommandNotice(cp437(" Neuer Reisetag wird eingelesen ! "));
    selectColours(plainColours);
}

void announceChangedDay() {
    showCommandNotice(cp437(" Aktueller Reisetag wird geändert !"));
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
    // A year file that is there but may not be written, or is there twice,
    // is neither offered to be created nor loaded.
    YearFileState state = testYearFile();
    if (state == YearFileState::writeProtected) return writeProtectedYearFileNotice();
    if (state == YearFileState::twoSpellings) return twoYearFilesNotice();
    if (state == YearFileState::missing) {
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
        const screenLayout::MenuKey* command = screenLayout::findMenuKey(editorCommands, readUpperKey());
        if (!command) continue;
        if (!command->action) break;
        command->action();
    }
    // A refused save keeps the typed days in a rescue file before the
    // program ends.
    try {
        saveYearFile();
    } catch (ProgramExit& e) {
        rescueDays(e);
        throw;
    }
    selectWindow(commandWindow);
    selectColours(inputColours);
    clearWindow();
    selectColours(plainColours);
}

}  // namespace travel

#include "parameters/parameter_screen.h"

#include "console/console.h"
#include "console/screen_layout.h"
#include "ground/number_text.h"
#include "parameters/parameter_set.h"

namespace parameters {

using namespace console;

namespace {

const screenLayout::PlacedText screenTexts[] = {
    {20, 1, cp437("P A R A M E T E R B E A R B E I T U N G ")},
    {2, 4, cp437("aktuelles Reisejahr :")},
    {2, 6, cp437("Anwender :")},
    {2, 8, cp437("Kilometerpauschale     :         DM")},
    {2, 10, cp437("Verpflegungskostenpauschalen für:")},
    {2, 11, cp437("Dienstgänge            :         DM")},
    {2, 12, cp437("Eintages-Dienstreisen  :         DM")},
    {2, 13, cp437("Mehrtages-Dienstreisen :         DM")},
    {65, 14, cp437("Wahl : ")},
};

// The single rule under the heading: 75 characters from column 2 of row 2.
constexpr int ruleColumn = 2, ruleRow = 2, ruleLength = 75;

// Where the two texts are shown and retyped; the shown value begins with
// a blank, on which the typed text starts.
constexpr int yearColumn = 24, yearRow = 4;
constexpr int nameColumn = 14, nameRow = 6;

// An amount: its row and the field it changes. The value stands
// in the 8 columns from column 25 (over the label's colon), the input
// begins in column 40 of the same row.
struct AmountField {
    int row;
    Real48 ParameterSet::*field;
};

const AmountField amountFields[] = {
    {8, &ParameterSet::kilometerRate},
    {11, &ParameterSet::errandAllowance},
    {12, &ParameterSet::oneDayTripAllowance},
    {13, &ParameterSet::multiDayTripAllowance},
};

constexpr int amountColumn = 25, amountWidth = 8, amountDecimals = 2;
constexpr int amountInputColumn = 40, amountInputWidth = 10;

// Between inputs the cursor waits behind the prompt.
constexpr int waitColumn = 75, waitRow = 14;

void showText(int column, int row, Text text) {
    moveCursor(column, row);
    writeText(static_cast<unsigned char>(' '));
    writeText(text);
    writeText(static_cast<unsigned char>(' '));
}

void showAmount(const AmountField& a) {
    moveCursor(amountColumn, a.row);
    writeText(formatReal(parameterSet.*a.field, amountWidth, amountDecimals));
}

void showValues() {
    selectColours(inputColours);
    showText(yearColumn, yearRow, parameterSet.travelYear.text());
    showText(nameColumn, nameRow, parameterSet.userName.text());
    for (const AmountField& a : amountFields) {
        showAmount(a);
        writeText(static_cast<unsigned char>(' '));
    }
}

// The typed line is echoed over the shown value and stays there; the old
// value's tail behind a shorter text stays visible until the next redraw.
template <int N>
void retypeText(int column, int row, ShortString<N>& into) {
    selectColours(inputColours);
    moveCursor(column, row);
    InputLine line = readLine();
    into.assign(line);
    moveCursor(waitColumn, waitRow);
}

// readNumber drops the rest of the line behind the number. A text that is
// not a number keeps the old value; the input area is cleared and the
// value shown again all the same, so the user sees what counts.
void retypeAmount(const AmountField& a) {
    selectColours(inputColours);
    moveCursor(amountInputColumn, a.row);
    ReadNumber number = readNumber();
    if (number.ok) parameterSet.*a.field = number.value;
    selectColours(displayColours);
    moveCursor(amountInputColumn, a.row);
    writeText(Text{nullptr, 0}, amountInputWidth);
    selectColours(inputColours);
    showAmount(a);
    moveCursor(waitColumn, waitRow);
}

void retypeTravelYear() { retypeText(yearColumn, yearRow, parameterSet.travelYear); }
void retypeUserName() { retypeText(nameColumn, nameRow, parameterSet.userName); }
void retypeKilometerRate() { retypeAmount(amountFields[0]); }
void retypeErrandAllowance() { retypeAmount(amountFields[1]); }
void retypeOneDayTripAllowance() { retypeAmount(amountFields[2]); }
void retypeMultiDayTripAllowance() { retypeAmount(amountFields[3]); }

// The keys of the parameter screen, one row each, in the command window;
// E saves the set and returns to the main menu.
const screenLayout::MenuKey parameterMenu[] = {
    {'1', {2, 1, cp437("1 <- Kilometerpauschale ändern")}, retypeKilometerRate},
    {'2', {2, 2, cp437("2 <- Verpfl.K.Pauschale für Dienstgänge ändern")}, retypeErrandAllowance},
    {'3', {2, 3, cp437("3 <- Verpfl.K.Pauschale für Dienstreisen ändern")}, retypeOneDayTripAllowance},
    {'4', {2, 4, cp437("4 <- Verpfl.K.Pauschale für Mehrtages-Dienstreisen ändern")}, retypeMultiDayTripAllowance},
    {'R', {55, 1, cp437("R <- Reisejahr ändern")}, retypeTravelYear},
    {'A', {55, 2, cp437("A <- Anwender ändern")}, retypeUserName},
    {'E', {55, 3, cp437("E <- Hauptmenü")}, nullptr},
};

}  // namespace

void showParameterMenu() {
    selectColours(menuColours);
    selectWindow(commandWindow);
    clearWindow();
    screenLayout::writeMenuLabels(parameterMenu);
    selectColours(plainColours);
}

void drawParameterScreen() {
    selectColours(displayColours);
    selectWindow(workWindow);
    clearWindow();
    screenLayout::writePlaced(screenTexts);
    moveCursor(ruleColumn, ruleRow);
    for (int i = 0; i < ruleLength; ++i) writeText(codepage::singleRule);
    selectColours(plainColours);
}

void editParameters() {
    screenLayout::showMainTitle(parameters::parameterSet.travelYear.text(), parameters::parameterSet.userName.text());
    showParameterMenu();
    // The workWindow stays selected for the rest of the screen.
    drawParameterScreen();
    showValues();
    moveCursor(waitColumn, waitRow);
    for (;;) {
        const screenLayout::MenuKey* key = screenLayout::findMenuKey(parameterMenu, readUpperKey());
        if (!key) continue;
        if (!key->action) break;
        key->action();
    }
    saveParameters();
    selectWindow(commandWindow);
    selectColours(inputColours);
    clearWindow();
    screenLayout::showMainTitle(parameters::parameterSet.travelYear.text(), parameters::parameterSet.userName.text());
}

}  // namespace parameters

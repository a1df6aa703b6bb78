#include "program/main_program.h"

#include <cstring>

#include "console/backend.h"
#include "console/console.h"
#include "console/screen_layout.h"
#include "ground/runtime_error.h"
#include "parameters/parameter_screen.h"
#include "parameters/parameter_set.h"
#include "reports/logbook.h"
#include "reports/meal_statement.h"
#include "reports/mileage_costs.h"
#include "reports/printer.h"
#include "reports/report_run.h"
#include "travel/travel_day_editor.h"

namespace mainProgram {

using namespace console;

unsigned char menuChoice;

namespace {

char lastMessage[sizeof ProgramExit::message];
char lastNote[sizeof ProgramExit::note];

const screenLayout::PlacedText startScreen[] = {
    {22, 2, cp437(" Einfaches Fahrtenbuchprogramm  ")},
    {22, 3, cp437("       für Privatpersonen       ")},
    {22, 5, cp437("            KORVANE             ")},
    {22, 7, cp437("          Version 1.3           ")},
    {22, 8, cp437("             1989               ")},
    {22, 10, cp437("              von               ")},
    {22, 11, cp437("   den Entwicklern von KORVANE  ")},
    {22, 12, cp437("  Fahrtenbuch und Reisekosten   ")},
    {22, 13, cp437("   nach den Steuerregeln 1988   ")},
    {22, 14, cp437("  Daten im aktuellen Verzeichnis")},
};

void runLogbook() { reports::runReport(reports::showLogbook, reports::printLogbook); }
void runMileageCosts() { reports::runReport(reports::showMileageCosts, reports::printMileageCosts); }
void runMealAllowanceStatement() {
    reports::runReport(reports::showMealAllowanceStatement, reports::printMealAllowanceStatement);
}

// The main menu, one row per key; E ends the program.
const screenLayout::MenuKey mainMenu[] = {
    {'R', {22, 2, cp437(" R <- Reisetage bearbeiten ")}, travel::runTravelDayEditor},
    {'F', {22, 4, cp437(" F <- Fahrtenbuch ausgeben ")}, runLogbook},
    {'K', {22, 6, cp437(" K <- Fahrtkosten ausgeben ")}, runMileageCosts},
    {'V', {22, 8, cp437(" V <- Verpflegungskosten ausgeben ")}, runMealAllowanceStatement},
    {'P', {22, 10, cp437(" P <- Parameter anzeigen bzw. ändern ")}, parameters::editParameters},
    {'E', {22, 12, cp437(" E <- Ende  ")}, nullptr},
};
const screenLayout::PlacedText choicePrompt[] = {{65, 14, cp437(" Wahl : ")}};

void startUp() {
    reports::openPrinter();
    console::reset(backend::takeOverConsole());
    clearWindow();
    screenLayout::drawScreenFrame();
    selectWindow(headerWindow);
    selectColours(inputColours);
    clearWindow();
    selectWindow(commandWindow);
    selectColours(inputColours);
    clearWindow();
    showStartScreen();
    parameters::ensureParameterFile();
    parameters::loadParameters();
    screenLayout::showMainTitle(parameters::parameterSet.travelYear.text(), parameters::parameterSet.userName.text());
    screenLayout::clearCommandWindow();
}

void runMenu() {
    for (;;) {
        showMainMenu();
        menuChoice = static_cast<unsigned char>(readUpperKey());
        const screenLayout::MenuKey* choice = screenLayout::findMenuKey(mainMenu, menuChoice);
        if (!choice) continue;
        if (!choice->action) return;
        choice->action();
    }
}

void shutDown() {
    screenLayout::drawScreenFrame();
    selectColours(plainColours);
    selectWindow(wholeScreen);
    clearWindow();
    present();
}

}  // namespace

void showStartScreen() {
    selectColours(inputColours);
    selectWindow(commandWindow);
    clearWindow();
    selectColours(menuColours);
    selectWindow(workWindow);
    clearWindow();
    screenLayout::writePlaced(startScreen);
    selectColours(plainColours);
    pause(1000);
}

void showMainMenu() {
    selectColours(menuColours);
    selectWindow(workWindow);
    clearWindow();
    screenLayout::writeMenuLabels(mainMenu);
    screenLayout::writePlaced(choicePrompt);
    selectColours(plainColours);
}

int runProgram() {
    lastMessage[0] = '\0';
    lastNote[0] = '\0';
    try {
        startUp();
        runMenu();
        shutDown();
        return 0;
    } catch (const ProgramExit& e) {
        std::memcpy(lastMessage, e.message, sizeof lastMessage);
        lastMessage[sizeof lastMessage - 1] = '\0';
        std::memcpy(lastNote, e.note, sizeof lastNote);
        lastNote[sizeof lastNote - 1] = '\0';
        // What the screen showed when the program ended.
        if (e.code == errorNumber::breakExit) present();
        return e.code;
    }
}

const char* exitMessage() { return lastMessage; }
const char* exitNote() { return lastNote; }

}  // namespace mainProgram

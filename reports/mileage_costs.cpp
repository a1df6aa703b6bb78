#include "reports/mileage_costs.h"

#include "parameters/parameter_set.h"
#include "reports/printer.h"
#include "ground/console.h"
#include "ground/number_text.h"
#include "ground/real48.h"
#include "travel/year_file.h"

namespace reports {

std::int32_t monthKilometers[13];
std::int32_t yearKilometers;

namespace {

const Text monthNames[12] = {
    cp437("Januar"),  cp437("Februar"), cp437("März"),      cp437("April"),
    cp437("Mai"),     cp437("Juni"),    cp437("Juli"),      cp437("August"),
    cp437("September"), cp437("Oktober"), cp437("November"), cp437("Dezember"),
};

void printIndentedRule(unsigned char rule) {
    printRepeated(' ', 6);
    printRepeated(rule, 69);
    printLineEnd();
}

void printCostLine(Text name, std::int32_t kilometers) {
    printText(name, 15);
    printText(formatInteger(kilometers, 9));
    printText(cp437(" Km  x"));
    printText(formatReal(parameters::parameterSet.kilometerRate, 6, 2));
    printText(cp437(" DM Kilometerpauschale  = "));
    printText(formatReal(mileageAmount(kilometers), 10, 2));
    printText(cp437(" DM"));
    printLineEnd();
}

void showCostLine(Text name, std::int32_t kilometers) {
    using namespace console;
    writeText(name, 11);
    writeText(formatInteger(kilometers, 10));
    writeText(cp437(" Km x "));
    writeText(formatReal(parameters::parameterSet.kilometerRate, 6, 2));
    writeText(cp437(" DM"));
    writeText(cp437(" Kilometerpauschale ="));
    writeText(formatReal(mileageAmount(kilometers), 12, 2));
    writeText(cp437(" DM"));
}

// The title bar of the mileage cost table.
void showCostTitle() {
    using namespace console;
    const auto& p = parameters::parameterSet;
    selectColours(displayColours);
    selectWindow(headerWindow);
    clearWindow();
    writeText(cp437("   F A H R K O S T E N     "));
    writeText(p.travelYear.text());
    writeLineEnd();
    writeText(cp437("   Für : "));
    writeText(p.userName.text());
    writeLineEnd();
    writeText(cp437("   Ü B E R S I C H T"));
    selectColours(plainColours);
}

}  // namespace

Text monthName(int month) { return monthNames[month - 1]; }

// Kilometres times the rate in six-byte arithmetic, priced for each line
// when it is written.
Real48 mileageAmount(std::int32_t kilometers) {
    return real48::multiply(real48::fromInteger(kilometers), parameters::parameterSet.kilometerRate);
}

int monthOfDate(Text date) {
    // Only characters the date holds count; the bytes behind its length
    // carry no meaning.
    if (date.length < 5) return 0;
    unsigned char tens = date.bytes[3], ones = date.bytes[4];
    if (tens == '0' && ones >= '1' && ones <= '9') return ones - '0';
    if (tens == '1' && ones >= '0' && ones <= '2') return 10 + (ones - '0');
    return 0;
}

void sumMonthKilometers() {
    for (int m = 1; m <= 12; ++m) monthKilometers[m] = 0;
    for (int i = 1; i <= travel::dayCount; ++i) {
        const travel::TravelDay& day = travel::travelDays.day[i];
        int month = monthOfDate(day.date.text());
        if (month != 0) monthKilometers[month] += day.dayKilometers;
    }
    yearKilometers = 0;
    for (int m = 1; m <= 12; ++m) yearKilometers += monthKilometers[m];
}

void showMileageCosts() {
    using namespace console;
    sumMonthKilometers();
    showCostTitle();
    selectWindow(workWindow);
    selectColours(displayColours);
    clearWindow();
    for (int m = 1; m <= 12; ++m) {
        showCostLine(monthName(m), monthKilometers[m]);
        writeLineEnd();
    }
    // A full row of 77: the cursor wraps to row 14.
    for (int i = 0; i < 77; ++i) writeText(codepage::singleRule);
    // No line end behind the last row, which would scroll the window.
    showCostLine(cp437("Gesamt"), yearKilometers);
    selectColours(plainColours);
}

void printMileageCosts() {
    travel::loadYearFile();
    sumMonthKilometers();
    const auto& p = parameters::parameterSet;
    for (int i = 0; i < 5; ++i) printLineEnd();
    printText(cp437("      F A H R T K O S T E N   -   Ü B E R S I C H T "));
    printText(p.travelYear.text(), 5);
    printLineEnd();
    printText(cp437("      für : "));
    printText(p.userName.text());
    printLineEnd();
    printIndentedRule(codepage::doubleRule);
    printLineEnd();
    printLineEnd();
    printText(cp437("Monat"), 15);
    printText(cp437("Kilometer"), 12);
    printText(cp437("Fahrtkosten"), 48);
    printLineEnd();
    printIndentedRule(codepage::singleRule);
    for (int m = 1; m <= 12; ++m) printCostLine(monthName(m), monthKilometers[m]);
    printIndentedRule(codepage::singleRule);
    printCostLine(cp437("Gesamt"), yearKilometers);
    printIndentedRule(codepage::doubleRule);
    printFormFeed();
}

}  // namespace reports

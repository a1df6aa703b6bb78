#include "tests/bench/bench_year.h"

#include "parameters/parameter_set.h"
#include "ground/number_text.h"
#include "ground/text_buffer.h"
#include "travel/year_file.h"
#include "travel/year_file_save.h"

namespace benchYear {

namespace {

// Destinations from 4 to 39 characters (the longest the entry takes), with
// umlauts; those of 37 or more run on into the next logbook row.
const Text destinations[] = {
    cp437("Köln"),
    cp437("Düsseldorf, Messe"),
    cp437("Bonn"),
    cp437("Aachen / Eschweiler / Stolberg"),
    cp437("Münster, Landesamt für Straßenbau"),
    cp437("Wuppertal-Elberfeld und Solingen-Ohligs"),
    cp437("Essen"),
    cp437("Frankfurt am Main, Fachmesse und Kunden"),
    cp437("Siegen"),
    cp437("Nürnberg / Fürth / Erlangen, Schulung"),
};
constexpr int destinationCount = sizeof destinations / sizeof destinations[0];

// Hours in hundredths: below five (kind S), and in every meal bracket.
const int hundredths[] = {150, 425, 500, 650, 725, 900, 1050, 1175, 1200, 1475, 2400};
constexpr int hourCount = sizeof hundredths / sizeof hundredths[0];

const int monthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// A small linear congruential sequence: varied, and the same every run.
unsigned next(unsigned& state) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
}

void appendTwoDigits(TextBuffer<8>& text, int value) {
    text.append(static_cast<unsigned char>('0' + value / 10));
    text.append(static_cast<unsigned char>('0' + value % 10));
}

}  // namespace

void fill(int count) {
    auto& p = parameters::parameterSet;
    p = parameters::defaultParameters();
    p.travelYear.assign(cp437("1989"));
    p.userName.assign(cp437("Gerda Brückner, Am Mühlenbach 7, 5000 Köln 41"));

    unsigned state = 1989;
    int month = 0, dayOfMonth = 0;
    for (int d = 1; d <= count; ++d) {
        if (++dayOfMonth > monthLengths[month]) {
            dayOfMonth = 1;
            month = (month + 1) % 12;
        }
        travel::TravelDay& day = travel::travelDays.day[d];
        day = {};
        TextBuffer<8> date;
        appendTwoDigits(date, dayOfMonth);
        date.append('.');
        appendTwoDigits(date, month + 1);
        date.append(cp437(".89"));
        day.date.assign(date.text());
        day.dayKilometers = static_cast<std::int16_t>(5 + next(state) % 446);
        day.destination.assign(destinations[next(state) % destinationCount]);
        int h = hundredths[next(state) % hourCount];
        day.hoursAbsent = real48::fromLongDouble(h / 100.0L);
        static const unsigned char kinds[3] = {'G', 'R', 'Z'};
        day.tripKind = h < 500 ? 'S' : kinds[next(state) % 3];
    }
    travel::dayCount = static_cast<std::int16_t>(count);
    travel::currentDay = travel::dayCount;
}

void writeFiles(int count) {
    fill(count);
    parameters::saveParameters();
    travel::buildYearFileName();
    travel::saveYearFile();
}

}  // namespace benchYear

#include "tests/bench/bench_year.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ground/number_text.h"
#include "ground/sha256.h"
#include "ground/text_buffer.h"
#include "parameters/parameter_set.h"
#include "travel/change_journal.h"
#include "travel/journal_line.h"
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

void writeJournal(int years) {
    namespace journal = travel::journal;
    benchYear::fill();
    std::vector<travel::TravelDay> before, after(&travel::travelDays.day[1], &travel::travelDays.day[366]);
    std::string text, line(journal::lineCapacity, '\0');
    journal::Entry head{};
    std::memcpy(head.writer, "korvane 1.0.0", 13);
    head.writerLength = 13;
    for (int n = 1; n <= 365 * years + 1; ++n) {
        head.number = n;
        head.kind = n == 1 ? journal::EntryKind::start : journal::EntryKind::changedDays;
        journal::formatTime(599616000 + 86400L * n, head.time);
        if (n > 1) {
            // One day a save, round the year: its kilometres always differ.
            before = after;
            travel::TravelDay& day = after[static_cast<std::size_t>(n % 365)];
            day.dayKilometers = static_cast<std::int16_t>(day.dayKilometers % 999 + 1);
        }
        std::size_t size = journal::formatEntry(line.data(), head, {before.data(), static_cast<int>(before.size())},
                                                {after.data(), static_cast<int>(after.size())});
        head.previous = sha256::of(reinterpret_cast<const unsigned char*>(line.data()), size - 1);
        text.append(line, 0, size);
    }
    for (std::size_t i = 0; i < after.size(); ++i) travel::travelDays.day[i + 1] = after[i];
    travel::buildYearFileName();
    FILE* f = std::fopen(journal::journalFileNameOf(travel::yearFileNameText()).text, "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    f = std::fopen(travel::yearFileNameText(), "wb");
    std::fwrite(&travel::travelDays.day[1], travel::travelDaySize, after.size(), f);
    std::fclose(f);
}

}  // namespace benchYear

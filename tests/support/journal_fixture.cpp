#include "tests/support/journal_fixture.h"

#include <cstring>

#include "ground/record_file.h"
#include "parameters/parameter_set.h"
#include "tests/support/tool_run.h"
#include "travel/change_journal.h"
#include "travel/year_file_save.h"

namespace journalFixture {

travel::TravelDay travelDay(const char* date, int kilometers, Text destination, unsigned char kind, long double hours) {
    // Every byte behind the texts patterned, so that they are seen to be
    // carried.
    travel::TravelDay d;
    std::memset(static_cast<void*>(&d), 0xA5, sizeof d);
    d.date.assign(Text{reinterpret_cast<const unsigned char*>(date), static_cast<int>(std::strlen(date))});
    d.dayKilometers = static_cast<std::int16_t>(kilometers);
    d.destination.assign(destination);
    d.tripKind = kind;
    d.hoursAbsent = real48::fromLongDouble(hours);
    return d;
}

std::vector<travel::TravelDay> threeDays() {
    return {travelDay("03.02.88", 120, cp437("Köln"), 'R', 9),
            travelDay("04.02.88", 35, cp437("Bonn, Siegburg"), 'G', 6.5L),
            travelDay("10.02.88", 300, cp437("Hamburg"), 'Z', 12)};
}

namespace {

// The year file of the default travel year, 1988.
const char* const yearFile = "KORVA88.DAT";

}  // namespace

void saveDays(const std::vector<travel::TravelDay>& days) {
    travel::saveYearFile(yearFile, travel::Days{days.data(), static_cast<int>(days.size())});
}

void storeYear(const std::vector<travel::TravelDay>& days) {
    unsigned char record[parameters::parameterRecordSize] = {};
    parameters::writeParameterFile(parameters::defaultParameters(), record);
    saveDays(days);
}

void startJournal() {
    static travel::YearDays onDisk;
    onDisk.count = 0;
    if (recordFile::canOpenForReadWrite(yearFile))
        travel::readYearFile(yearFile, onDisk.table, onDisk.count, recordFile::Access::readWrite);
    travel::journal::startJournal(yearFile, onDisk.days());
}

std::vector<std::string> lines(const std::string& name) { return toolRun::splitLines(toolRun::readText(name)); }

}  // namespace journalFixture

// The travel days of one travel year: the 59-byte TravelDay record, the
// in-memory table and the year file KORVAyy.DAT that holds the records one
// after another, without header: its name and its loading. Saving it, with
// its change journal, is in travel/year_file_save.h.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

#include "ground/file_names.h"
#include "ground/real48.h"
#include "ground/record_file.h"
#include "ground/short_string.h"

namespace travel {

// Same layout in memory and in the file: 9 + 2 + 41 + 1 + 6 = 59 bytes.
#pragma pack(push, 1)
struct TravelDay {
    ShortString<8> date;              // "dd.mm.yy"
    std::int16_t dayKilometers;       // little-endian
    ShortString<40> destination;
    unsigned char tripKind;           // G, R, Z or S
    Real48 hoursAbsent;
};
#pragma pack(pop)
static_assert(sizeof(TravelDay) == 59, "a travel day is a 59-byte record");
static_assert(std::endian::native == std::endian::little, "records are stored as they stand in memory");

constexpr int travelDayCapacity = 365;
constexpr int travelDaySize = 59;

// Two records are the same when all their 59 bytes are, the bytes behind
// a text's length included: what the year file holds, not what it means.
inline bool sameRecord(const TravelDay& a, const TravelDay& b) { return std::memcmp(&a, &b, travelDaySize) == 0; }

// Days 1 to dayCount are valid; index 0 is unused so that days count from 1.
struct TravelDayTable {
    TravelDay day[travelDayCapacity + 1];
};

// Days 1 to count of a table, first pointing at day 1; the year file that
// holds them is their records one after another. The rules of the model
// take the days they work on as such a value, the program's own table as
// much as a table the companion reads beside it.
struct Days {
    const TravelDay* first;
    int count;

    const TravelDay* begin() const { return first; }
    const TravelDay* end() const { return first + count; }
    // Day n, counted from 1 as the table counts.
    const TravelDay& day(int n) const { return first[n - 1]; }
};
inline Days daysOf(const TravelDayTable& table, int count) { return Days{&table.day[1], count}; }

// A year file read into a table of its own.
struct YearDays {
    TravelDayTable table;
    std::int16_t count = 0;

    Days days() const { return daysOf(table, count); }
};

extern TravelDayTable travelDays;
extern std::int16_t dayCount;
extern std::int16_t currentDay;
extern TravelDay workDay;
extern ShortString<11> yearFileName;

// Days 1 to dayCount of the program's table.
inline Days tableDays() { return daysOf(travelDays, dayCount); }

// "KORVA" + characters 3 and 4 of the travel year + ".DAT".
ShortString<11> yearFileNameOf(const ShortString<4>& travelYear);
// yearFileName of the travel year of the parameter set.
void buildYearFileName();
// yearFileName as a C string: the name a new year file is made under.
const char* yearFileNameText();
// The year file of the travel year as the folder holds it: KORVA89.DAT,
// or korva89.dat from a DOS disk (ground/file_names.h).
fileNames::FolderName yearFileInFolder();

// What the test of the year file finds. Only a usable file is loaded;
// every other error counts as a missing file, but for a file that is there
// and may be read but not written, and for a name the folder holds in two
// spellings: those are there, and must not be offered to be created.
enum class YearFileState { usable, missing, writeProtected, twoSpellings };
// Never ends the program.
YearFileState testYearFile();
// True when the year file can be opened for reading and writing; never
// ends the program.
bool yearFileExists();
// Reads the year file of that name, opened as access says, into days 1 to
// count of the table; a file of more than 365 days, or one that cannot be
// read, ends the program with its runtime error, the table's count left as
// it was.
void readYearFile(const char* name, TravelDayTable& table, std::int16_t& count, recordFile::Access access);
// Reads the year file of the travel year into the program's table, with
// currentDay on its last day.
void loadYearFile();

// The day a new year file holds, to be corrected by the user.
TravelDay testDay();

}  // namespace travel

// The travel days of one travel year: the 59-byte TravelDay record, the
// in-memory table and the year file KORVAyy.DAT that holds the records one
// after another, without header: its name and its loading. Saving it, with
// its change journal, is in travel/year_file_save.h.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

#include "ground/real48.h"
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

extern TravelDayTable travelDays;
extern std::int16_t dayCount;
extern std::int16_t currentDay;
extern TravelDay workDay;
extern ShortString<11> yearFileName;

// "KORVA" + characters 3 and 4 of the travel year + ".DAT".
void buildYearFileName();
// yearFileName as a C string for the file system.
const char* yearFileNameText();
// True when the year file can be opened for reading and writing; never
// ends the program.
bool yearFileExists();
void loadYearFile();

// The day a new year file holds, to be corrected by the user.
TravelDay testDay();

}  // namespace travel

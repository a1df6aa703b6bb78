// One travel day as the exports write it and the imports read it: the
// fields as texts in UTF-8, and the record built from them with the checks
// the editor makes when the day is typed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "travel/day_checks.h"
#include "travel/year_file.h"

namespace tool {

// The columns of `export --what days` in CSV, in this order.
inline const std::vector<std::string> dayColumns = {"Nr",        "Datum", "ISO-Datum", "Kilometer",
                                                    "Reiseziel", "Art",   "Reiseart",  "Stunden"};

struct DayFields {
    std::string date;     // the date as stored
    std::string isoDate;  // YYYY-MM-DD; empty when the date is not a valid date
    int kilometers;
    std::string destination;
    std::string tripKind;      // the stored character
    std::string tripKindText;  // without its blanks; empty for an unknown kind
    std::string hours;         // two decimals, decimal point
    bool operator==(const DayFields&) const = default;
};

// Every character through the program's table, whatever the bytes hold.
DayFields dayFields(const travel::TravelDay& day);

// What makes two days the same day, as bytes: the texts up to their
// lengths and the values, not the bytes behind the texts.
std::string dayMeaning(const travel::TravelDay& day);

enum class DateReading { valid, badForm, outOfRange, yearMissing, blanks };
// A date as stored: day, point, month, point, year as parseDate reads
// them, with a year given (an empty year part does not stand for 2000),
// and a real day from 1.1.1980 to 31.12.2030.
DateReading readDate(Text date, travel::DateParts& parts);
// A date as an import file gives it: as stored, or d.m.yy to dd.mm.yyyy
// as the date entry takes it, or yyyy-mm-dd and yyyy/mm/dd (what
// spreadsheets write, one or two digits of month and day); the year
// always given, no blank before or behind.
DateReading readImportedDate(std::string_view utf8, travel::DateParts& parts);
// Why a date is not valid, naming its column: "Datum „3.1.“ ohne Jahr".
std::string dateFault(const std::string& column, const std::string& date, DateReading reading);

// The kind whose text is given (Reiseart, as the export writes it; blanks
// around it and the case of its letters do not count), or 0 for none.
unsigned char tripKindNamed(std::string_view text);
// The texts of the four kinds, for a message: "Dienstgang, ... oder ...".
std::string tripKindTexts();

// G, R, Z and S: the kinds that have a text.
bool isKnownTripKind(unsigned char tripKind);

// Why a kind (G, R, Z or S) does not fit the hours, or empty when it does.
std::string kindHoursMismatch(unsigned char tripKind, const Real48& hoursAbsent, char decimalMark);

// A day as an import file gives it, every field as text.
struct DayInput {
    std::string date, kilometers, destination, tripKind, hours;
    char decimalMark;                 // shown in the messages about the hours
    const char* dateColumn = "Datum";  // where the date came from, for its faults
    bool kindTold = false;            // the kind is missing and that was told already
};

// The record from the input by the editor's checks: a date from 1.1.1980
// to 31.12.2030 in one of the forms readImportedDate takes (stored as
// dd.mm.yy), kilometres 1 to 999, a destination of 1 to 39 characters that
// all have a CP437 code, hours above 0 to 24.98 as the hours entry reads
// them (with a decimal point or comma), the kind S below 5 hours and G, R
// or Z from 5 hours on. A field longer than the editor's entry takes is
// refused, not cut. The bytes behind the texts are zero. False with the
// faults (German) when any check fails.
bool buildTravelDay(const DayInput& input, travel::TravelDay& day, std::vector<std::string>& faults);

}  // namespace tool

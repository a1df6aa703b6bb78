// The days an import has read, put into the table in place of the year
// file's: a day that is one of the year file's, by the fields an export
// writes, keeps that day's stored bytes (the bytes behind its texts, hours
// that the two decimals of a CSV export round), at its place or moved. So
// an import of what an export wrote, changed nowhere, changes not one byte
// of the year file, and a day deleted in a spreadsheet leaves the days
// behind it as they were stored, only moved.
#pragma once
#include <string>
#include <vector>

#include "tool/days/day_fields.h"
#include "travel/year_file.h"

namespace tool {

// What tells a day read from an import file to be a stored day, worked out
// once per day.
struct DayIdentity {
    std::string meaning;  // dayMeaning
    DayFields fields;     // dayFields
    bool kindFitsHours;
};
DayIdentity identityOf(const travel::TravelDay& day);

// Whether a day read from an import file is the stored day: the same
// meaning, or the same fields as an export writes them while the stored
// hours still give the stored kind.
bool isStoredDay(const DayIdentity& stored, const DayIdentity& read);
bool isStoredDay(const travel::TravelDay& stored, const travel::TravelDay& read);

// Makes the days of the table the days read, each that is one of the days
// of the year file at yearFilePath (when there is one; its whole records)
// with that day's bytes, and sets the kind of the journal entry the save
// appends: unchanged when the table is now the year file byte for byte,
// else import.
void putImportedDays(const std::vector<travel::TravelDay>& read, const std::string& yearFilePath,
                     travel::YearDays& table);

}  // namespace tool

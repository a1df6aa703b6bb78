#include "tool/exchange/day_table_merge.h"

#include <cstring>

#include "tool/days/day_pairing.h"
#include "tool/file_bytes.h"
#include "travel/change_journal.h"
#include "travel/day_checks.h"

namespace tool {

DayIdentity identityOf(const travel::TravelDay& day) {
    return {dayMeaning(day), dayFields(day), travel::tripKindFitsHours(day.tripKind, day.hoursAbsent)};
}

bool isStoredDay(const DayIdentity& stored, const DayIdentity& read) {
    return stored.meaning == read.meaning || (stored.fields == read.fields && stored.kindFitsHours);
}

bool isStoredDay(const travel::TravelDay& stored, const travel::TravelDay& read) {
    return isStoredDay(identityOf(stored), identityOf(read));
}

void putImportedDays(const std::vector<travel::TravelDay>& read, const std::string& yearFilePath,
                     travel::YearDays& table) {
    // The year file as it stands; one that cannot be read has no days to
    // keep (the import has refused or saved it as its backup already).
    std::string bytes, cause;
    std::vector<travel::TravelDay> stored;
    if (readWholeFile(yearFilePath, yearFileBytesLimit, bytes, cause)) {
        std::size_t whole = bytes.size() / travel::travelDaySize;
        if (whole > static_cast<std::size_t>(travel::travelDayCapacity)) whole = travel::travelDayCapacity;
        stored.resize(whole);
        if (whole > 0) std::memcpy(static_cast<void*>(stored.data()), bytes.data(), whole * travel::travelDaySize);
    }
    std::vector<int> storedDays, readDays;
    std::vector<DayIdentity> storedIdentity, readIdentity;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        storedDays.push_back(static_cast<int>(i + 1));
        storedIdentity.push_back(identityOf(stored[i]));
    }
    for (std::size_t i = 0; i < read.size(); ++i) {
        readDays.push_back(static_cast<int>(i + 1));
        readIdentity.push_back(identityOf(read[i]));
    }
    std::vector<int> partner = pairDays(storedDays, readDays, [&](std::size_t s, std::size_t r) {
        return isStoredDay(storedIdentity[s], readIdentity[r]);
    });
    table.count = static_cast<std::int16_t>(read.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        table.table.day[i + 1] = partner[i] >= 0 ? stored[static_cast<std::size_t>(partner[i])] : read[i];
    bool unchanged = bytes.size() == read.size() * travel::travelDaySize &&
                     (read.empty() || std::memcmp(bytes.data(), &table.table.day[1], bytes.size()) == 0);
    travel::journal::setNextEntryKind(unchanged ? travel::journal::EntryKind::unchanged
                                                : travel::journal::EntryKind::import);
}

}  // namespace tool

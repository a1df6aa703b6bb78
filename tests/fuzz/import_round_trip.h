// What the two import fuzzers demand of whatever bytes come in: the import
// either refuses them with a message for every fault, or takes days that
// pass the entry checks and that, saved and exported again, read back as
// the same records.
#pragma once
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "parameters/parameter_set.h"
#include "tool/exchange/day_table.h"
#include "travel/day_checks.h"
#include "travel/year_file.h"

namespace fuzzing {

inline bool sameRecords(const std::vector<travel::TravelDay>& a, const std::vector<travel::TravelDay>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(travel::TravelDay)) == 0;
}

// exportDays turns the days into the file text.
inline void checkImport(std::string_view input,
                        std::string (*exportDays)(travel::Days days, const parameters::ParameterSet& parameters)) {
    tool::ReadDays read = tool::readDayTable(input);
    if (!read.faults.empty()) {
        for (const tool::InputFault& f : read.faults)
            if (f.message.empty()) std::abort();
        return;
    }
    if (read.days.empty() || read.days.size() > static_cast<std::size_t>(travel::travelDayCapacity)) std::abort();
    for (const travel::TravelDay& d : read.days) {
        travel::DateParts parts;
        if (!travel::parseDate(d.date.text(), parts) || !travel::isValidDate(parts)) std::abort();
        if (!travel::isValidDayKilometers(d.dayKilometers)) std::abort();
        if (d.destination.size() == 0 || !travel::destinationFits(d.destination.text())) std::abort();
        if (!travel::tripKindFitsHours(d.tripKind, d.hoursAbsent)) std::abort();
    }
    travel::Days days{read.days.data(), static_cast<int>(read.days.size())};
    std::string exported = exportDays(days, parameters::defaultParameters());
    tool::ReadDays again = tool::readDayTable(exported);
    if (!again.faults.empty() || !sameRecords(again.days, read.days)) std::abort();
}

}  // namespace fuzzing

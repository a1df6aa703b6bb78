#include "tool/days/day_pairing.h"

#include <array>

#include "travel/year_file.h"

namespace tool {

std::vector<int> pairDays(const std::vector<int>& beforeDays, const std::vector<int>& afterDays,
                          const std::function<bool(std::size_t before, std::size_t after)>& same) {
    std::vector<int> partner(afterDays.size(), -1);
    std::vector<bool> taken(beforeDays.size(), false);
    std::array<int, travel::travelDayCapacity + 1> indexOfDay;
    indexOfDay.fill(-1);
    for (std::size_t b = 0; b < beforeDays.size(); ++b)
        if (beforeDays[b] >= 1 && beforeDays[b] <= travel::travelDayCapacity)
            indexOfDay[static_cast<std::size_t>(beforeDays[b])] = static_cast<int>(b);
    auto pair = [&](std::size_t b, std::size_t a) {
        partner[a] = static_cast<int>(b);
        taken[b] = true;
    };
    // A day that stayed where it was first, so that a day that moved can
    // never take the place of one that did not.
    for (std::size_t a = 0; a < afterDays.size(); ++a) {
        int day = afterDays[a];
        if (day < 1 || day > travel::travelDayCapacity) continue;
        int b = indexOfDay[static_cast<std::size_t>(day)];
        if (b >= 0 && same(static_cast<std::size_t>(b), a)) pair(static_cast<std::size_t>(b), a);
    }
    // Then in order, so that a run of days moved together stays in order.
    std::size_t firstFree = 0;
    for (std::size_t a = 0; a < afterDays.size(); ++a) {
        if (partner[a] >= 0) continue;
        while (firstFree < taken.size() && taken[firstFree]) ++firstFree;
        for (std::size_t b = firstFree; b < beforeDays.size(); ++b)
            if (!taken[b] && same(b, a)) {
                pair(b, a);
                break;
            }
    }
    return partner;
}

}  // namespace tool

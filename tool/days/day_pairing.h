// Which day of one list of travel days is which day of another, by
// content: for the history of a save, where a day removed from the middle
// moves every day behind it, and for an import, which keeps the stored
// bytes of every day it leaves as it was.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

namespace tool {

// The days of before and after by their day numbers (1 to 365, each at
// most once in a list); same(b, a) tells whether before[b] and after[a]
// hold the same day. A day of after is paired with the day of before at
// its own number when they are the same, else with the first day of
// before, in order, that is the same and not paired yet; each day is
// paired once at most. For each day of after the index of its day in
// before, or -1 for none.
std::vector<int> pairDays(const std::vector<int>& beforeDays, const std::vector<int>& afterDays,
                          const std::function<bool(std::size_t before, std::size_t after)>& same);

}  // namespace tool

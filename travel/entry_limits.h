// What a travel day's fields may hold, as the editor's entry checks them
// and the companion's import checks every day it reads.
#pragma once

namespace travel::entryLimits {

// A date is a real calendar day of these years.
constexpr int firstYear = 1980;
constexpr int lastYear = 2030;

// Kilometres of one day.
constexpr int fewestKilometers = 1;
constexpr int mostKilometers = 999;

// The destination field holds 40 characters, a destination one fewer.
constexpr int destinationCharacters = 39;

// Of a typed line only so many characters count.
constexpr int dateTyped = 10;
constexpr int kilometersTyped = 5;
constexpr int destinationTyped = 40;
constexpr int hoursTyped = 5;
constexpr int tripKindTyped = 1;

}  // namespace travel::entryLimits

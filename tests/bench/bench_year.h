// A full travel year for the benchmarks and the terminal measurement: the
// parameter set of 1989 and up to 365 days of mixed trips, the same on
// every run.
#pragma once

namespace benchYear {

// Fills the parameter set and days 1 to dayCount of the table (1 to 365);
// currentDay becomes the last day, as after a load.
void fill(int dayCount = 365);
// Writes the parameter file and the year file into the current folder.
void writeFiles(int dayCount = 365);
// Writes the full year and its journal: begun on the year, then one save
// a day for the years, each changing one day, in the program's own line
// format (the year file as the last save left it).
void writeJournal(int years);

}  // namespace benchYear

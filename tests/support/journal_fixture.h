// Year files and journals for the journal tests, made in the current
// folder with the model's own saves; the program's memory is left as it
// is.
#pragma once
#include <string>
#include <vector>

#include "travel/year_file.h"

namespace journalFixture {

travel::TravelDay travelDay(const char* date, int kilometers, Text destination, unsigned char kind, long double hours);
// Three days of 1988: Köln, Bonn, Hamburg.
std::vector<travel::TravelDay> threeDays();
// Writes the parameter file with the defaults (travel year 1988) and
// KORVA88.DAT with the days, through the program's own saves.
void storeYear(const std::vector<travel::TravelDay>& days);
// Saves the days as KORVA88.DAT through saveYearFile: with a journal there,
// this appends an entry.
void saveDays(const std::vector<travel::TravelDay>& days);
// Begins KORVA88.JRN from the year file as it stands (none: no days).
void startJournal();
// The lines of a text file, without their line ends.
std::vector<std::string> lines(const std::string& name);

}  // namespace journalFixture

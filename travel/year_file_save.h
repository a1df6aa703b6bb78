// Saving the year file KORVAyy.DAT (travel/year_file.h). With a change
// journal beside it (travel/change_journal.h), every save appends its entry
// first and takes it back when the year file could not be replaced, so
// that the journal holds an entry for each save and none for a save that
// did not happen.
#pragma once
#include "travel/year_file.h"

namespace travel {

// Writes the days as the year file of that name, replaced whole. With a
// change journal beside the year file, the save appends its entry first.
void saveYearFile(const char* name, Days days);
// Writes days 1 to dayCount of the program's table as the year file of the
// travel year.
void saveYearFile();
// Makes the table hold the test day alone and writes it as a new file.
void createYearFile();

}  // namespace travel

#include "travel/year_file_save.h"

#include "ground/file_names.h"
#include "ground/record_file.h"
#include "ground/runtime_error.h"
#include "travel/change_journal.h"
#include "travel/year_file.h"

namespace travel {

void saveYearFile(const char* name, Days days) {
    // With a journal, the entry is on the disk before the file is replaced;
    // a save that fails takes it back, so that nothing of it is kept. Readers
    // of the journal wait until the year file is replaced or the entry taken
    // back, however the save ends. Readers of the year file wait as well,
    // with or without a journal: a year file with a second name (a hard
    // link) is rewritten where it stands, not renamed over, so that its
    // other name keeps the days, and only the lock keeps a reader from
    // its half.
    recordFile::SaveLock yearFileReadersWait;
    yearFileReadersWait.take(name);
    recordFile::LogWriteLock readersWait;
    bool journaled = journal::appendEntry(readersWait, name, days);
    try {
        recordFile::replaceFile(name, reinterpret_cast<const unsigned char*>(days.first),
                                static_cast<std::size_t>(days.count) * travelDaySize, "saveYearFile");
    } catch (const ProgramExit&) {
        if (journaled) journal::withdrawEntry();
        throw;
    }
}

// Saved under the name the folder holds it by; a new file under the name
// of the travel year.
void saveYearFile() {
    buildYearFileName();
    if (dayCount > 0) currentDay = dayCount;
    const fileNames::FolderName file = fileNames::nameToUse(yearFileNameText(), "saveYearFile");
    saveYearFile(file.name, tableDays());
}

void createYearFile() {
    currentDay = 1;
    dayCount = 1;
    workDay = testDay();
    travelDays.day[1] = workDay;
    journal::setNextEntryKind(journal::EntryKind::created);
    saveYearFile();
}

}  // namespace travel

// The change journal on the program's side. It is opt-in: when KORVAyy.JRN
// lies beside the year file KORVAyy.DAT (the same two characters of the
// travel year), every save of that year file first appends one entry (the
// format is in travel/journal_line.h), written with one write call and
// flushed to disk before the year file is replaced. Without a journal no
// save reads or writes anything more than before, and no file appears.
//
// An entry's records before the save are the year file as it stands on the
// disk. A save goes ahead only when those bytes are the state the journal's
// last entry ends with, or the state before it (that entry was written but
// the year file never replaced: an interrupted save; the rule is isStateOf
// in travel/journal_line.h); otherwise the year file was changed outside
// the journal, and the save ends the program with the runtime error 154
// instead of writing over the change, so that `korvane-tool journal verify`
// can still show it. The editor checks the same when it opens, before any
// day is typed.
//
// Everything here works in fixed buffers: nothing is allocated.
#pragma once

#include "ground/record_file.h"
#include "travel/journal_line.h"

namespace travel::journal {

// A journal's name: that of its year file, KORVAyy.DAT, with .JRN for
// .DAT, the name a new journal is made under. A value of its own, so that
// no name depends on another one having been built before it. A journal
// that the folder holds in other letter case (korva89.jrn) is used under
// its own name; two spellings end the operation that uses it
// (ground/file_names.h).
struct JournalFileName {
    char text[12];
};
JournalFileName journalFileNameOf(const char* yearFileName);
// True when something of the journal's name, in any letter case, is there
// beside the year file of that name; a dangling link counts as a journal
// that cannot be read.
bool journalExists(const char* yearFileName);
// The same beside the year file that yearFileName names as last built.
bool journalExists();

// Who appends: "korvane VERSION" unless the companion names itself.
void setWriter(const char* writer);
// The kind of the next entry, for a save that is an import or creates the
// year file; the save after it is classed by its changes again.
void setNextEntryKind(EntryKind kind);

// The editor's check after loading: ends the program with the runtime
// error 154 when a journal exists beside the year file of that name and
// the days are neither its last state nor the one before it; a journal
// that cannot be read ends it too.
void checkLoadedDays(const char* yearFileName, Days days);
// The same for the program's table and its year file.
void checkLoadedDays();
// Appends the entry for saving the days as the year file of that name, for
// saveYearFile (travel/year_file_save.h); false when there is no journal.
// Ends the program, with the journal as it was, when the journal cannot be
// read or written or the year file on disk is not the journal's state.
// First takes readersWait on the journal (recordFile::LogWriteLock), which
// the save holds until the year file is replaced or the entry withdrawn:
// no reader of the journal sees the entry without its year file.
bool appendEntry(recordFile::LogWriteLock& readersWait, const char* yearFileName, Days days);
// Takes the entry just appended back again, for a save whose year file
// could not be replaced (recordFile::cutBack); failures are ignored (verify
// then reports the entry as an interrupted save).
void withdrawEntry();
// Begins the journal beside the year file of that name with an entry
// holding the days as the whole year file. False, with nothing written,
// when a journal is there already.
bool startJournal(const char* yearFileName, Days days);
// The same for the current travel year and the program's table.
bool startJournal();

}  // namespace travel::journal

// The change journal on the companion's side: the journal replayed from its
// first entry and checked against the year file, the two files read for
// it, and the seal of a printout or an export. The line format is the
// program's (travel/journal_line.h); the history as text is in
// tool/journal_history.h.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tool {

struct JournalCheck {
    bool inOrder = false;
    // "in Ordnung", or the first break in German.
    std::string finding;
    // Saves that were written to the journal but never replaced the year
    // file (interrupted saves), in German; they are no break.
    std::vector<std::string> notes;
    // The lines of the journal, a cut last line included.
    int entryCount = 0;
    // The SHA-256 of the last line (lowercase hex), the one the next entry
    // chains to; empty for an empty journal.
    std::string lastEntryHash;
};

// Replays the journal's bytes: every line's chain digest, every entry's
// state before against what the entries before it built, and the final
// state against the year file byte for byte (no value: there is no year
// file).
JournalCheck checkJournal(std::string_view journal, const std::optional<std::vector<unsigned char>>& yearFile);

// The journal and the year file of the travel year set in the parameter
// set; names built from it.
struct JournalFiles {
    std::string journalName, yearFileName;
    std::string journal;
    std::optional<std::vector<unsigned char>> yearFile;
};
// Fails with a ToolError when there is no journal or a file cannot be read.
JournalFiles readJournalFiles();

// What fixes the state a printout or an export shows: the journal of the
// travel year set in the parameter set, its number of entries and the
// SHA-256 of its last line, and whether it verifies. No value when the
// year has no journal.
struct JournalSeal {
    std::string journalName;
    int entryCount = 0;
    std::string lastEntryHash;
    bool inOrder = false;
};
std::optional<JournalSeal> journalSeal();

}  // namespace tool

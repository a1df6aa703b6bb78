// The seal of a printout or an export while its travel year has a change
// journal: the journal, its number of entries, the digest and time of its
// last entry, and whether it verifies; or that it could not be read, and
// so not checked. The journal's replay is in tool/journal/journal_check.h.
#pragma once
#include <ctime>
#include <optional>
#include <string>

#include "tool/journal/journal_check.h"

namespace tool {

struct JournalSeal {
    std::string journalName;
    bool checked = false;  // read whole and replayed against the year file
    std::string cause;     // why not, an error line ("KORVA89.JRN: ..."), when not checked
    JournalCheck check;    // when checked: its entries, the digest and times of its last entry and last change
};

// The seal of the selected travel year (tool/year_selection.h); no value when
// that year has no journal. A journal that cannot be read gives a seal
// that says so: a printout still goes out and says it is not checked,
// while an export or the history fails with the seal's cause.
std::optional<JournalSeal> sealOfTravelYear();

// True when pages last changed at changed are older than the journal's
// last change of the days: the seal then stands for a later state than
// they show.
bool sealIsLaterThan(const JournalSeal& seal, std::time_t changed);

// The seal line, UTF-8: "Änderungsjournal KORVA89.JRN: 12 Einträge,
// letzter Eintrag 0123456789abcdef vom 05.03.1989, 19:22:07 +01:00", the first
// 16 hex digits of the SHA-256 of the last line; behind it whether the
// check failed, and laterState for pages older than the last entry.
std::string sealLine(const JournalSeal& seal, bool laterState);

}  // namespace tool

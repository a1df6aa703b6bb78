// The line a printout carries while its travel year has a change journal:
// the journal's name, its number of entries and the first 16 hex digits
// of the SHA-256 of its last line, and a warning when it does not verify.
#pragma once
#include <string>

#include "tool/journal_check.h"

namespace tool {

// "Änderungsjournal KORVA89.JRN: 12 Einträge, letzter Eintrag 0123456789abcdef", in UTF-8.
std::string journalSealLine(const JournalSeal& seal);

}  // namespace tool

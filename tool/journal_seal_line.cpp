#include "tool/journal_seal_line.h"

#include "tool/text_conversion.h"

namespace tool {

std::string journalSealLine(const JournalSeal& seal) {
    std::string line = "Änderungsjournal " + seal.journalName + ": " +
                       countText(seal.entryCount, "Eintrag", "Einträge") + ", letzter Eintrag " +
                       seal.lastEntryHash.substr(0, 16);
    if (!seal.inOrder) line += ", Prüfung: nicht in Ordnung";
    return line;
}

}  // namespace tool

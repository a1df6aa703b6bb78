#include "tool/journal/seal.h"

#include "tool/journal/journal_history.h"
#include "tool/text_conversion.h"
#include "tool/tool_error.h"
#include "tool/year_selection.h"
#include "travel/change_journal.h"

namespace tool {

std::optional<JournalSeal> sealOfTravelYear() {
    std::string yearFile = yearFilePath();
    if (!travel::journal::journalExists(yearFile.c_str())) return std::nullopt;
    JournalSeal seal;
    seal.journalName = journalFilePath();
    std::optional<JournalFiles> files;
    try {
        files.emplace();
    } catch (const ToolError& e) {
        seal.cause = e.what();
        return seal;
    }
    seal.checked = true;
    seal.check = checkJournal(*files);
    return seal;
}

bool sealIsLaterThan(const JournalSeal& seal, std::time_t changed) {
    return !seal.check.lastChangeTime.empty() && changed < utcTime(seal.check.lastChangeTime);
}

std::string sealLine(const JournalSeal& seal, bool laterState) {
    std::string line = "Änderungsjournal " + seal.journalName + ": ";
    if (!seal.checked) return line + "nicht lesbar, nicht geprüft";
    line += countText(seal.check.entryCount, "Eintrag", "Einträge");
    if (!seal.check.lastEntryHash.empty()) line += ", letzter Eintrag " + seal.check.lastEntryHash.substr(0, 16);
    if (!seal.check.lastEntryTime.empty()) line += " vom " + localTimeText(seal.check.lastEntryTime);
    if (!seal.check.inOrder) line += ", Prüfung: nicht in Ordnung";
    if (laterState) line += "; Stand des Journals nach diesem Ausdruck";
    return line;
}

}  // namespace tool

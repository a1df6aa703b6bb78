#include "tool/print_seal.h"

#include <cstring>

#include "tool/journal_history.h"
#include "tool/text_conversion.h"
#include "tool/tool_error.h"
#include "travel/change_journal.h"
#include "travel/journal_line.h"
#include "travel/year_file.h"

namespace tool {

namespace {

// The UTC time of a journal line ("1989-03-05T18:22:07Z").
std::optional<std::time_t> entryTime(const travel::journal::Entry& entry) {
    std::tm utc{};
    std::string text(entry.time, travel::journal::timeLength);
    if (!strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &utc)) return std::nullopt;
    return timegm(&utc);
}

}  // namespace

std::optional<PrintSeal> sealOfTravelYear() {
    travel::buildYearFileName();
    if (!travel::journal::journalExists()) return std::nullopt;
    PrintSeal seal;
    seal.journalName = travel::journal::journalFileNameOf(travel::yearFileNameText()).text;
    std::optional<JournalFiles> files;
    try {
        files.emplace();
    } catch (const ToolError& e) {
        seal.cause = e.what();
        return seal;
    }
    seal.checked = true;
    seal.check = checkJournal(*files);
    JournalLines lines = files->lines();
    JournalLines::Line line;
    while (lines.next(line)) {
        travel::journal::Entry entry;
        if (line.tooLong || travel::journal::parseEntry(line.text.data(), line.text.size(), entry)) {
            seal.lastEntryTime.reset();
            continue;
        }
        std::optional<std::time_t> time = entryTime(entry);
        bool changes = entry.kind != travel::journal::EntryKind::start &&
                       entry.kind != travel::journal::EntryKind::unchanged && entry.changesLength > 0;
        if (changes && time) seal.lastChangeTime = time;
        seal.lastEntryTime = time;
    }
    return seal;
}

bool sealIsLaterThan(const PrintSeal& seal, std::time_t changed) {
    return seal.lastChangeTime && changed < *seal.lastChangeTime;
}

std::string sealLine(const PrintSeal& seal, bool laterState) {
    std::string line = "Änderungsjournal " + seal.journalName + ": ";
    if (!seal.checked) return line + "nicht lesbar, nicht geprüft";
    line += countText(seal.check.entryCount, "Eintrag", "Einträge");
    if (!seal.check.lastEntryHash.empty()) line += ", letzter Eintrag " + seal.check.lastEntryHash.substr(0, 16);
    if (seal.lastEntryTime) line += " vom " + localTimeText(*seal.lastEntryTime);
    if (!seal.check.inOrder) line += ", Prüfung: nicht in Ordnung";
    if (laterState) line += "; Stand des Journals nach diesem Ausdruck";
    return line;
}

}  // namespace tool

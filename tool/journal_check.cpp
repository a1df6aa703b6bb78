#include "tool/journal_check.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "ground/hex_text.h"
#include "ground/sha256.h"
#include "tool/file_bytes.h"
#include "tool/journal_history.h"
#include "tool/text_conversion.h"
#include "tool/tool_error.h"
#include "travel/change_journal.h"

namespace tool {

using travel::TravelDay;
namespace journal = travel::journal;

namespace {

// Far beyond a year of saves, each entry at most lineCapacity bytes; a
// larger file is not a journal.
constexpr std::size_t journalBytesLimit = std::size_t{256} << 20;

std::string number(long long n) { return std::to_string(n); }

sha256::Digest digestOfLine(std::string_view line) {
    return sha256::of(reinterpret_cast<const unsigned char*>(line.data()), line.size());
}

using State = std::vector<TravelDay>;

journal::Days daysOf(const State& s) { return {s.data(), static_cast<int>(s.size())}; }

std::string hexOf(const sha256::Digest& d) {
    std::string out(2 * sha256::digestSize, '0');
    hexText::write(d.bytes, sha256::digestSize, out.data());
    return out;
}

// What the entry's changes make of the state before it; nullopt when they
// do not fit it. scratch holds lineCapacity characters.
std::optional<State> applyEntry(const State& before, const journal::Entry& e, std::string& scratch) {
    State after = before;
    after.resize(travel::travelDayCapacity);
    journal::ChangeCursor cursor = journal::changesOf(e);
    journal::DayChange change;
    while (journal::nextChange(cursor, change))
        if (change.hasAfter) after[static_cast<std::size_t>(change.day - 1)] = change.after;
    after.resize(static_cast<std::size_t>(e.dayCount));
    // The changes must be exactly those that the program writes for this
    // step: each day that differs, with its record before as it stood.
    std::size_t length = journal::formatChanges(scratch.data(), daysOf(before), daysOf(after));
    if (std::string_view(scratch.data(), length) != std::string_view(e.changes, e.changesLength)) return std::nullopt;
    return after;
}

// The first day in which the year file differs from the journal's state.
std::string describeOutsideChange(const State& state, const std::vector<unsigned char>& file, long long lastNumber) {
    std::string out = "Die Fahrtendatei wurde außerhalb des Journals geändert (oder Einträge nach Eintrag " +
                      number(lastNumber) + " fehlen): ";
    if (file.size() % travel::travelDaySize != 0)
        return out + "sie ist " + number(static_cast<long long>(file.size())) +
               " Bytes lang, keine ganze Zahl von Reisetagen.";
    State days(file.size() / travel::travelDaySize);
    if (!days.empty()) std::memcpy(static_cast<void*>(days.data()), file.data(), file.size());
    std::size_t longest = std::max(days.size(), state.size());
    std::vector<std::string> differing;
    for (std::size_t i = 0; i < longest; ++i) {
        std::string day = "Tag " + number(static_cast<long long>(i + 1));
        if (i >= state.size()) {
            differing.push_back(day + " ist hinzugekommen: " + describeDay(days[i]));
        } else if (i >= days.size()) {
            differing.push_back(day + " fehlt: " + describeDay(state[i]));
        } else if (!sameRecord(state[i], days[i])) {
            differing.push_back(day + ": " + describeChangedRecord(state[i], days[i]));
        }
    }
    out += differing.front();
    if (differing.size() == 2) out += " (und ein weiterer Tag)";
    if (differing.size() > 2) out += " (und " + number(static_cast<long long>(differing.size() - 1)) + " weitere Tage)";
    return out + ".";
}

struct ParsedLine {
    const char* problem;  // nullptr for an entry
    journal::Entry entry;
};

// A line whose number is not its position: removed, moved or repeated.
std::string misnumbered(const std::vector<ParsedLine>& parsed, std::size_t position) {
    long long expected = static_cast<long long>(position + 1);
    long long found = parsed[position].entry.number;
    if (found < expected)
        return "Zeile " + number(expected) + " wiederholt Eintrag " + number(found) + ".";
    for (std::size_t j = position + 1; j < parsed.size(); ++j)
        if (!parsed[j].problem && parsed[j].entry.number == expected)
            return "Eintrag " + number(expected) + " steht an falscher Stelle (in Zeile " +
                   number(static_cast<long long>(j + 1)) + ").";
    if (found == expected + 1) return "Eintrag " + number(expected) + " fehlt.";
    return "Die Einträge " + number(expected) + " bis " + number(found - 1) + " fehlen.";
}

}  // namespace

JournalCheck checkJournal(std::string_view journalText, const std::optional<std::vector<unsigned char>>& yearFile) {
    JournalCheck check;
    std::vector<std::string_view> lines = journalLines(journalText);
    check.entryCount = static_cast<int>(lines.size());
    if (lines.empty()) {
        check.finding = "Das Journal ist leer.";
        return check;
    }
    check.lastEntryHash = hexOf(digestOfLine(lines.back()));
    bool cut = journalText.back() != '\n';
    std::vector<ParsedLine> parsed(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        parsed[i].problem = journal::parseEntry(lines[i].data(), lines[i].size(), parsed[i].entry);

    auto broken = [&check](std::string finding) {
        check.finding = std::move(finding);
        return check;
    };
    // The state the entries have built so far and its digest, and the
    // state the last entry started from.
    State state, stateBeforeLast;
    sha256::Digest stateDigest = journal::digestOf(daysOf(state));
    std::string scratch(journal::lineCapacity, '\0');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string entryName = "Eintrag " + number(static_cast<long long>(i + 1));
        if (cut && i + 1 == lines.size())
            return broken("Das Journal endet mitten in einer Zeile: " + entryName + " ist abgeschnitten.");
        const journal::Entry& e = parsed[i].entry;
        if (parsed[i].problem)
            return broken("Zeile " + number(static_cast<long long>(i + 1)) + " wurde verändert: " + parsed[i].problem +
                          ".");
        if (e.number != static_cast<long long>(i + 1)) return broken(misnumbered(parsed, i));
        sha256::Digest previous = i == 0 ? sha256::Digest{} : digestOfLine(lines[i - 1]);
        if (!(e.previous == previous))
            return broken(i == 0 ? "Eintrag 1 ist nicht der Anfang des Journals (Einträge davor fehlen)."
                                 : "Eintrag " + number(static_cast<long long>(i)) +
                                       " wurde nachträglich verändert: die Prüfsumme in " + entryName +
                                       " passt nicht mehr zu ihm.");
        if ((i == 0) != (e.kind == journal::EntryKind::start))
            return broken(i == 0 ? "Eintrag 1 beginnt das Journal nicht (Art start fehlt)."
                                 : entryName + " beginnt das Journal ein zweites Mal.");
        if (!(e.before == stateDigest)) {
            // The save of the entry before wrote its entry but never replaced
            // the year file: this one starts from the state before that, the
            // journal's other state.
            bool interrupted = i > 0 && journal::isStateOf(e.before, parsed[i - 1].entry);
            if (!interrupted)
                return broken(entryName + " passt nicht zum Stand davor: die Prüfsumme vor dem Speichern stimmt "
                                          "nicht mit den Einträgen davor überein.");
            check.notes.push_back("Eintrag " + number(static_cast<long long>(i)) +
                                  " wurde geschrieben, die Fahrtendatei aber nicht mehr ersetzt (Speichern "
                                  "unterbrochen); " + entryName + " geht vom Stand davor aus.");
            state = stateBeforeLast;
        }
        std::optional<State> after = applyEntry(state, e, scratch);
        if (!after) return broken(entryName + " wurde verändert: seine Tagesänderungen passen nicht zum Stand davor.");
        sha256::Digest afterDigest = journal::digestOf(daysOf(*after));
        if (!(afterDigest == e.after))
            return broken(entryName + " wurde verändert: der Stand danach passt nicht zu seiner Prüfsumme.");
        bool classed = e.kind == journal::EntryKind::newDays || e.kind == journal::EntryKind::changedDays ||
                       e.kind == journal::EntryKind::unchanged;
        if (classed && journal::kindOfSave(daysOf(state), daysOf(*after)) != e.kind)
            return broken(entryName + " wurde verändert: seine Art passt nicht zu seinen Änderungen.");
        stateBeforeLast = std::move(state);
        state = std::move(*after);
        stateDigest = afterDigest;
    }

    const journal::Entry& last = parsed.back().entry;
    if (!yearFile) {
        if (!state.empty())
            return broken("Die Fahrtendatei fehlt; nach Eintrag " + number(last.number) + " hält sie " +
                          countText(static_cast<long long>(state.size()), "Reisetag", "Reisetage") + ".");
    } else {
        // The replay has checked that the last entry's state after it is
        // the one built from all entries.
        sha256::Digest file = sha256::of(yearFile->data(), yearFile->size());
        if (!journal::isStateOf(file, last)) return broken(describeOutsideChange(state, *yearFile, last.number));
        if (!(file == last.after))
            check.notes.push_back("Eintrag " + number(last.number) +
                                  " wurde geschrieben, die Fahrtendatei aber nicht mehr ersetzt (Speichern "
                                  "unterbrochen); sie steht auf dem Stand davor.");
    }
    check.inOrder = true;
    check.finding = "in Ordnung";
    return check;
}

JournalFiles readJournalFiles() {
    JournalFiles files;
    travel::buildYearFileName();
    files.yearFileName = travel::yearFileNameText();
    files.journalName = journal::journalFileNameOf(travel::yearFileNameText()).text;
    if (!journal::journalExists())
        fail(files.journalName, "kein Journal vorhanden (beginnen mit: korvane-tool journal start)");
    std::string cause;
    if (!readWholeFile(files.journalName, journalBytesLimit, files.journal, cause)) fail(files.journalName, cause);
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(files.yearFileName, ignored))) {
        std::string bytes;
        if (!readWholeFile(files.yearFileName, yearFileBytesLimit, bytes, cause)) fail(files.yearFileName, cause);
        files.yearFile.emplace(bytes.begin(), bytes.end());
    }
    return files;
}

std::optional<JournalSeal> journalSeal() {
    travel::buildYearFileName();
    if (!journal::journalExists()) return std::nullopt;
    JournalFiles files = readJournalFiles();
    JournalCheck check = checkJournal(files.journal, files.yearFile);
    return JournalSeal{files.journalName, check.entryCount, check.lastEntryHash, check.inOrder};
}

}  // namespace tool

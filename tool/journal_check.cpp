#include "tool/journal_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "ground/hex_text.h"
#include "ground/record_file.h"
#include "ground/sha256.h"
#include "tool/file_bytes.h"
#include "tool/day_description.h"
#include "tool/system_cause.h"
#include "tool/text_conversion.h"
#include "tool/tool_error.h"
#include "travel/change_journal.h"

namespace tool {

using travel::TravelDay;
namespace journal = travel::journal;

namespace {

std::string number(long long n) { return std::to_string(n); }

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

std::string hexOfLine(JournalLines& lines, const JournalLines::Line& line) { return hexOf(lines.digestOf(line)); }

// An entry whose number is ahead of its line: removed or moved, as the
// lines behind it show, which are looked through for the entry that
// belongs in its place (0: none is there).
std::string missingOrMoved(long long expected, long long found, long long foundInLine) {
    if (foundInLine > 0)
        return "Eintrag " + number(expected) + " steht an falscher Stelle (in Zeile " + number(foundInLine) + ").";
    if (found == expected + 1) return "Eintrag " + number(expected) + " fehlt.";
    return "Die Einträge " + number(expected) + " bis " + number(found - 1) + " fehlen.";
}

}  // namespace

JournalCheck checkJournal(JournalLines& journalLines, const std::optional<std::vector<unsigned char>>& yearFile) {
    JournalCheck check;
    // The state the entries have built so far and its digest, and the
    // state the last entry started from.
    State state, stateBeforeLast;
    sha256::Digest stateDigest = journal::digestOf(daysOf(state));
    // The digest of the line before and its entry; zeros before line 1.
    sha256::Digest previousLine{};
    journal::Entry e{}, previous{};
    std::string scratch(journal::lineCapacity, '\0');
    JournalLines::Line line, last;
    // Whether the replay has stopped at a break; for an entry ahead of its
    // line, the number that belongs there, looked for in the lines behind.
    bool stopped = false;
    long long wanted = 0, wantedFound = 0, wantedInLine = 0;

    auto broken = [&](long long lineNumber, std::string finding) {
        check.finding = std::move(finding);
        check.checkedLines = lineNumber;
        stopped = true;
    };
    while (journalLines.next(line)) {
        last = line;
        long long i = line.number;
        if (!line.tooLong && !journal::parseEntry(line.text.data(), line.text.size(), e) &&
            e.kind != journal::EntryKind::start && e.kind != journal::EntryKind::unchanged && e.changesLength > 0)
            check.lastChangeTime.assign(e.time, journal::timeLength);
        if (stopped) {
            // Behind the break the lines are only counted, but for the
            // entry a misnumbered one stands in place of.
            if (wanted > 0 && wantedInLine == 0 && !line.cut && !line.tooLong &&
                !journal::parseEntry(line.text.data(), line.text.size(), e) && e.number == wanted)
                wantedInLine = i;
            continue;
        }
        std::string entryName = "Eintrag " + number(i);
        if (line.cut) {
            broken(i, "Das Journal endet mitten in einer Zeile: " + entryName + " ist abgeschnitten.");
            continue;
        }
        if (line.tooLong) {
            broken(i, "Zeile " + number(i) + " wurde verändert: die Zeile ist länger als jeder Eintrag.");
            continue;
        }
        if (const char* problem = journal::parseEntry(line.text.data(), line.text.size(), e)) {
            broken(i, "Zeile " + number(i) + " wurde verändert: " + problem + ".");
            continue;
        }
        if (e.number < i) {
            broken(i, "Zeile " + number(i) + " wiederholt Eintrag " + number(e.number) + ".");
            continue;
        }
        if (e.number > i) {
            wanted = i;
            wantedFound = e.number;
            broken(i, "");  // named once the lines behind it are read
            continue;
        }
        if (!(e.previous == previousLine)) {
            broken(i, i == 1 ? "Eintrag 1 ist nicht der Anfang des Journals (Einträge davor fehlen)."
                             : "Eintrag " + number(i - 1) + " wurde nachträglich verändert: die Prüfsumme in " +
                                   entryName + " passt nicht mehr zu ihm.");
            continue;
        }
        if ((i == 1) != (e.kind == journal::EntryKind::start)) {
            broken(i, i == 1 ? "Eintrag 1 beginnt das Journal nicht (Art start fehlt)."
                             : entryName + " beginnt das Journal ein zweites Mal.");
            continue;
        }
        if (!(e.before == stateDigest)) {
            // The save of the entry before wrote its entry but never replaced
            // the year file: this one starts from the state before that, the
            // journal's other state.
            bool interrupted = i > 1 && journal::isStateOf(e.before, previous);
            if (!interrupted) {
                broken(i, entryName + " passt nicht zum Stand davor: die Prüfsumme vor dem Speichern stimmt "
                                      "nicht mit den Einträgen davor überein.");
                continue;
            }
            check.notes.push_back("Eintrag " + number(i - 1) +
                                  " wurde geschrieben, die Fahrtendatei aber nicht mehr ersetzt (Speichern "
                                  "unterbrochen); " + entryName + " geht vom Stand davor aus.");
            state = stateBeforeLast;
        }
        std::optional<State> after = applyEntry(state, e, scratch);
        if (!after) {
            broken(i, entryName + " wurde verändert: seine Tagesänderungen passen nicht zum Stand davor.");
            continue;
        }
        sha256::Digest afterDigest = journal::digestOf(daysOf(*after));
        if (!(afterDigest == e.after)) {
            broken(i, entryName + " wurde verändert: der Stand danach passt nicht zu seiner Prüfsumme.");
            continue;
        }
        bool classed = e.kind == journal::EntryKind::newDays || e.kind == journal::EntryKind::changedDays ||
                       e.kind == journal::EntryKind::unchanged;
        if (classed && journal::kindOfSave(daysOf(state), daysOf(*after)) != e.kind) {
            broken(i, entryName + " wurde verändert: seine Art passt nicht zu seinen Änderungen.");
            continue;
        }
        stateBeforeLast = std::move(state);
        state = std::move(*after);
        stateDigest = afterDigest;
        previousLine = journalLines.digestOf(line);
        previous = e;
    }

    check.entryCount = last.number;
    if (last.number == 0) {
        check.finding = "Das Journal ist leer.";
        return check;
    }
    check.lastEntryHash = hexOfLine(journalLines, last);
    if (!last.cut && !last.tooLong && !journal::parseEntry(last.text.data(), last.text.size(), e))
        check.lastEntryTime.assign(e.time, journal::timeLength);
    if (wanted > 0) check.finding = missingOrMoved(wanted, wantedFound, wantedInLine);
    if (stopped) return check;

    check.checkedLines = last.number;
    // A year file not made yet holds no days: a journal begun before it, or
    // a creation whose entry was written but whose file never was, ends in
    // that state. The replay has checked that the last entry's state after
    // it is the one built from all entries.
    const std::vector<unsigned char> noDays;
    const std::vector<unsigned char>& bytes = yearFile ? *yearFile : noDays;
    sha256::Digest file = sha256::of(bytes.data(), bytes.size());
    if (!journal::isStateOf(file, previous)) {
        check.finding = yearFile ? describeOutsideChange(state, bytes, previous.number)
                                 : "Die Fahrtendatei fehlt; nach Eintrag " + number(previous.number) + " hält sie " +
                                       countText(static_cast<long long>(state.size()), "Reisetag", "Reisetage") + ".";
        return check;
    }
    if (!(file == previous.after))
        check.notes.push_back(
            "Eintrag " + number(previous.number) +
            (yearFile ? " wurde geschrieben, die Fahrtendatei aber nicht mehr ersetzt (Speichern unterbrochen); sie "
                        "steht auf dem Stand davor."
                      : " wurde geschrieben, die Fahrtendatei aber nicht mehr angelegt (Anlegen unterbrochen); sie "
                        "fehlt noch."));
    check.inOrder = true;
    check.finding = "in Ordnung";
    return check;
}

JournalCheck checkJournal(std::string_view journal, const std::optional<std::vector<unsigned char>>& yearFile) {
    JournalLines lines(journal);
    return checkJournal(lines, yearFile);
}

namespace {

std::string journalNameOfTravelYear() {
    travel::buildYearFileName();
    return journal::journalFileNameOf(travel::yearFileNameText()).text;
}

}  // namespace

JournalFiles::JournalFiles()
    : journalName(journalNameOfTravelYear()), yearFileName(travel::yearFileNameText()), journal_(journalName) {
    if (!journal::journalExists())
        fail(journalName, "kein Journal vorhanden (beginnen mit: korvane-tool journal start)");
    switch (journal_.opened()) {
        case FileReader::notOpened: fail(journalName, "lässt sich nicht öffnen: " + systemCause(journal_.systemError()));
        case FileReader::directory: fail(journalName, "ist ein Verzeichnis, keine Datei");
        case FileReader::notRegular: fail(journalName, "ist keine gewöhnliche Datei");
        default: break;
    }
    if (!recordFile::lockLogForReading(journal_.descriptor(), lockWaitSeconds * 1000))
        fail(journalName, "ist seit " + std::to_string(lockWaitSeconds) +
                              " Sekunden gesperrt (ein Speichern läuft); nichts gelesen");
    struct stat st;
    if (::fstat(journal_.descriptor(), &st) != 0) fail(journalName, "Lesefehler: " + systemCause(errno));
    journalLength_ = static_cast<long long>(st.st_size);
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(yearFileName, ignored))) {
        std::string bytes, cause;
        if (!readWholeFile(yearFileName, yearFileBytesLimit, bytes, cause)) fail(yearFileName, cause);
        yearFile.emplace(bytes.begin(), bytes.end());
    }
}

JournalLines JournalFiles::lines() const { return JournalLines(journal_.descriptor(), journalLength_, journalName); }

void JournalFiles::unlock() { recordFile::unlockLog(journal_.descriptor()); }

JournalCheck checkJournal(const JournalFiles& files) {
    JournalLines lines = files.lines();
    return checkJournal(lines, files.yearFile);
}

std::optional<JournalSeal> journalSeal() {
    travel::buildYearFileName();
    if (!journal::journalExists()) return std::nullopt;
    JournalFiles files;
    JournalCheck check = checkJournal(files);
    return JournalSeal{files.journalName, check.entryCount, check.lastEntryHash, check.inOrder, check.lastEntryTime};
}

}  // namespace tool

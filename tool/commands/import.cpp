// korvane-tool import FILE: a day table as `export --what days` writes it
// (or a spreadsheet saves it back) becomes the year file again.
#include "tool/commands/import.h"

#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "ground/folder_lock.h"
#include "ground/record_file.h"
#include "ground/runtime_error.h"
#include "tool/commands/command_line.h"
#include "tool/commands/command_table.h"
#include "tool/days/day_fields.h"
#include "tool/days/day_pairing.h"
#include "tool/days/year_check.h"
#include "tool/exchange/day_table.h"
#include "tool/exchange/day_table_merge.h"
#include "tool/file_bytes.h"
#include "tool/output_file.h"
#include "tool/system_cause.h"
#include "tool/text_conversion.h"
#include "tool/tool_error.h"
#include "tool/year_selection.h"
#include "travel/change_journal.h"
#include "travel/year_file.h"
#include "travel/year_file_save.h"

namespace tool {

namespace {

// A table of 365 days takes some 150 KB as JSON; anything near this is not
// an export of the days.
constexpr std::size_t importBytesLimit = 16 << 20;

// The options' values; they live as long as the command line does.
struct ImportOptions {
    std::string file;
    bool replace = false;
    bool dryRun = false;
} options;

// "-": standard input, read to its end, whatever it is (a pipe, a file, a
// terminal the user types into).
bool readStandardInput(std::string& bytes, std::string& cause) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            cause = "Lesefehler: " + systemCause(errno);
            return false;
        }
        if (n == 0) return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > importBytesLimit) {
            cause = "ist zu groß (mehr als " + std::to_string(importBytesLimit) + " Bytes)";
            return false;
        }
    }
}

// With a change journal, the save goes ahead only when the year file on
// the disk is the journal's state; checked here the way the editor checks
// it, before the backup is written over, so that a refused import leaves
// the backup of the last sound state.
void requireJournalState(const std::string& path, const std::string& shownName, bool exists) {
    if (!travel::journal::journalExists(path.c_str())) return;
    std::string journalName = journalFileNameText();
    try {
        static travel::YearDays onDisk;
        onDisk.count = 0;
        if (exists) travel::readYearFile(path.c_str(), onDisk.table, onDisk.count, recordFile::Access::readOnly);
        travel::journal::checkLoadedDays(path.c_str(), onDisk.days());
    } catch (const ProgramExit& e) {
        if (e.code == errorNumber::dataCheckError)
            fail(shownName, "wurde außerhalb des Änderungsjournals " + journalName +
                                " geändert (korvane-tool journal verify zeigt, wo); nichts geschrieben");
        failWithRuntimeError(shownName, "lässt sich nicht mit dem Änderungsjournal " + journalName + " vergleichen", e,
                             "; nichts geschrieben");
    }
}

// The old year file, for its backup NAME~ and for what the import
// changes. A backup name that is a link, or a file with a second name, is
// not written through: the file behind it is not the backup's to replace.
std::string readOldFile(const std::string& path, const std::string& shownName) {
    if (!recordFile::canOpenForReadWrite(path.c_str()))
        fail(shownName, "ist schreibgeschützt oder nicht lesbar; nichts geschrieben");
    // A year file with a second name could only be rewritten where it
    // stands, and a reader beside the import could see half of it; the
    // import saves by renaming a whole new file over the old one, or not
    // at all.
    struct stat year;
    if (::stat(path.c_str(), &year) == 0 && S_ISREG(year.st_mode) && year.st_nlink > 1)
        fail(shownName, "hat einen zweiten Namen (harte Verknüpfung) und wird nicht ersetzt (Leser daneben sähen eine "
                        "halb geschriebene Datei); nichts geschrieben");
    std::string backup = backupFilePath(), shownBackup = utf8Of(textOf(backup));
    struct stat st;
    bool there = ::lstat(backup.c_str(), &st) == 0;
    if (there && S_ISLNK(st.st_mode))
        fail(shownBackup, "ist eine symbolische Verknüpfung und wird nicht als Sicherungskopie beschrieben; "
                          "nichts geschrieben");
    if (there && S_ISREG(st.st_mode) && st.st_nlink > 1)
        fail(shownBackup, "hat einen zweiten Namen (harte Verknüpfung) und wird nicht als Sicherungskopie "
                          "beschrieben; nichts geschrieben");
    std::string old, cause;
    if (!readWholeFile(path, importBytesLimit, old, cause)) fail(shownName, cause + "; nichts geschrieben");
    return old;
}

// The old year file as NAME~, written the way the companion writes every
// file (a temporary file, flushed, renamed), so a failure leaves no half
// copy.
void keepOldFile(const std::string& old) {
    std::string backup = backupFilePath();
    try {
        writeOutputFile(backup, old, "Sicherungskopie nicht geschrieben", utf8Of(textOf(backup)));
    } catch (const ToolError& e) {
        fail("", e.what() + std::string("; nichts ersetzt"));
    }
}

// The whole records of a year file's bytes.
std::vector<travel::TravelDay> recordsOf(const std::string& bytes) {
    std::vector<travel::TravelDay> days(bytes.size() / travel::travelDaySize);
    if (!days.empty()) std::memcpy(days.data(), bytes.data(), days.size() * travel::travelDaySize);
    return days;
}

// The days as the bytes of a year file.
std::string tableBytes(travel::Days days) {
    return std::string(reinterpret_cast<const char*>(days.first),
                       static_cast<std::size_t>(days.count) * travel::travelDaySize);
}

// What the table does to the old days, counted as the journal's history
// tells them: days matched by what they mean, wherever they stand; a day
// with no match where an old day had none either is that day changed.
// "1 neu, 2 geändert, 0 entfernt, 1 verschoben, 9 unverändert".
std::string changesText(const std::vector<travel::TravelDay>& old, travel::Days days) {
    std::vector<int> oldDays, newDays;
    std::vector<std::string> oldMeaning, newMeaning;
    for (std::size_t i = 0; i < old.size(); ++i) {
        oldDays.push_back(static_cast<int>(i + 1));
        oldMeaning.push_back(dayMeaning(old[i]));
    }
    for (int d = 1; d <= days.count; ++d) {
        newDays.push_back(d);
        newMeaning.push_back(dayMeaning(days.day(d)));
    }
    std::vector<int> partner =
        pairDays(oldDays, newDays, [&](std::size_t o, std::size_t n) { return oldMeaning[o] == newMeaning[n]; });
    std::vector<bool> oldPaired(old.size(), false), newUnpaired(newDays.size(), false);
    long long added = 0, changed = 0, removed = 0, moved = 0, unchanged = 0;
    for (std::size_t n = 0; n < partner.size(); ++n) {
        if (partner[n] < 0) {
            newUnpaired[n] = true;
            continue;
        }
        oldPaired[static_cast<std::size_t>(partner[n])] = true;
        ++(static_cast<std::size_t>(partner[n]) == n ? unchanged : moved);
    }
    for (std::size_t o = 0; o < old.size(); ++o) {
        if (oldPaired[o]) continue;
        bool inPlace = o < newUnpaired.size() && newUnpaired[o];
        if (inPlace) newUnpaired[o] = false;
        ++(inPlace ? changed : removed);
    }
    for (bool unpaired : newUnpaired) added += unpaired;
    return std::to_string(added) + " neu, " + std::to_string(changed) + " geändert, " + std::to_string(removed) +
           " entfernt, " + std::to_string(moved) + " verschoben, " + std::to_string(unchanged) + " unverändert";
}

}  // namespace

std::string runImport(const std::string& file, bool replace, bool dryRun) {
    const bool standardInput = file == "-";
    const std::string shownFile = standardInput ? "Standardeingabe" : shownText(file);
    std::string input, cause;
    bool readable = standardInput ? readStandardInput(input, cause) : readWholeFile(file, importBytesLimit, input, cause);
    if (!readable) fail(shownFile, cause);
    ReadDays read = readDayTable(input);
    for (const InputFault& note : read.notes)
        std::fprintf(stderr, "Hinweis: %s\n", faultLine(shownFile, note).c_str());
    if (!read.faults.empty()) {
        for (const InputFault& fault : read.faults) std::fprintf(stderr, "%s\n", faultLine(shownFile, fault).c_str());
        fail(shownFile, std::to_string(read.faults.size()) + " Fehler, nichts geschrieben");
    }

    // The lock of the program, held from the look at the old file to the
    // end of the save; taken by the job itself, as the command table would
    // take it before the input has been read. A dry run takes it too: it
    // checks everything the import would.
    folderLock::Holder lock;
    if (!lock.held()) fail("", folderLock::companionRefusal);
    std::string path = yearFilePath(), name = yearFileNameText(), backupName = utf8Of(textOf(backupFilePath()));
    std::error_code ignored;
    bool exists = std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
    if (exists && !replace) fail(name, "besteht schon; --replace ersetzt sie (die alte bleibt als " + backupName + ")");
    requireJournalState(path, name, exists);
    std::string old = exists ? readOldFile(path, name) : std::string();
    if (exists && !dryRun) keepOldFile(old);

    // The days read in place of the year file's, a day that is one of
    // those keeping its stored bytes (and the journal entry's kind set).
    static travel::YearDays table;
    putImportedDays(read.days, path, table);
    if (!dryRun) {
        try {
            travel::saveYearFile(path.c_str(), table.days());
        } catch (const ProgramExit& e) {
            failWithRuntimeError(name, "nicht gespeichert", e);
        }
    }
    // What check would find in the new file: the days go in all the same,
    // but the user learns now, not at the next check.
    std::optional<int> travelYear = travelYearNumber(selectedParameters());
    for (const std::string& finding : checkYearFile(tableBytes(table.days()), name, travelYear))
        std::fprintf(stderr, "Warnung: %s\n", finding.c_str());

    std::string days = countText(static_cast<long long>(read.days.size()), "Reisetag", "Reisetage");
    if (dryRun)
        return name + ": Probelauf, nichts geschrieben: " + days + " aus " + shownFile + " (" +
               changesText(recordsOf(old), table.days()) + ")";
    std::string report = name + ": " + days + " aus " + shownFile + " gespeichert";
    if (exists) report += ", die alte Datei ist jetzt " + backupName;
    if (read.rebuiltDays > 0)
        report += "; " + countText(read.rebuiltDays, "Tag", "Tage") + " aus den Feldern neu gebildet";
    return report;
}

namespace {

void addOptions(CLI::App& command) {
    command.add_option("DATEI", options.file, "die CSV- oder JSON-Datei; - liest die Standardeingabe")
        ->type_name("")
        ->check(fileName())
        ->required();
    command.add_flag("--replace", options.replace,
                     "eine bestehende Fahrtendatei ersetzen (die alte bleibt als KORVAjj.DAT~)");
    command.add_flag("--dry-run", options.dryRun,
                     "alles prüfen und zeigen, was sich ändern würde (neue, geänderte, entfernte Tage); nichts schreiben");
}

void run(const Setup&) {
    std::string report = runImport(options.file, options.replace, options.dryRun);
    std::printf("%s\n", report.c_str());
}

}  // namespace

const Command importCommand{
    "import", nullptr, addOptions, nullptr, run, needTravelYear,
    "Reisetage aus einer CSV- oder JSON-Datei (wie export sie schreibt) geprüft als Fahrtendatei speichern"};

}  // namespace tool

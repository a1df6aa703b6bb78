// korvane-tool import FILE: a day table as `export --what days` writes it
// becomes the year file again.
#include "tool/import_command.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "ground/folder_lock.h"
#include "ground/record_file.h"
#include "ground/runtime_error.h"
#include "tool/commands.h"
#include "tool/day_table.h"
#include "tool/day_table_merge.h"
#include "tool/file_bytes.h"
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
} options;

// With a change journal, the save goes ahead only when the year file on
// the disk is the journal's state; checked here the way the editor checks
// it, before the backup is written over, so that a refused import leaves
// the backup of the last sound state.
void requireJournalState(const std::string& shownName, bool exists) {
    if (!travel::journal::journalExists()) return;
    std::string journalName = travel::journal::journalFileNameOf(travel::yearFileNameText()).text;
    try {
        if (exists) travel::loadYearFile();
        else travel::dayCount = 0;
        travel::journal::checkLoadedDays();
    } catch (const ProgramExit& e) {
        if (e.code == errorNumber::dataCheckError)
            fail(shownName, "wurde außerhalb des Änderungsjournals " + journalName +
                                " geändert (korvane-tool journal verify zeigt, wo); nichts geschrieben");
        failWithRuntimeError(shownName, "lässt sich nicht mit dem Änderungsjournal " + journalName + " vergleichen", e,
                             "; nichts geschrieben");
    }
}

// The old year file as NAME~, written the way the program writes its files
// (a temporary file, flushed, renamed), so a failure leaves no half copy.
// A backup name that is a link, or a file with a second name, is not
// written through: the file behind it is not the backup's to replace.
void keepOldFile(const std::string& path, const std::string& shownName) {
    if (!recordFile::canOpenForReadWrite(path.c_str()))
        fail(shownName, "ist schreibgeschützt oder nicht lesbar; nichts geschrieben");
    std::string backup = path + "~";
    struct stat st;
    bool there = ::lstat(backup.c_str(), &st) == 0;
    if (there && S_ISLNK(st.st_mode))
        fail(shownName + "~", "ist eine symbolische Verknüpfung und wird nicht als Sicherungskopie beschrieben; "
                              "nichts geschrieben");
    if (there && S_ISREG(st.st_mode) && st.st_nlink > 1)
        fail(shownName + "~", "hat einen zweiten Namen (harte Verknüpfung) und wird nicht als Sicherungskopie "
                              "beschrieben; nichts geschrieben");
    std::string old, cause;
    if (!readWholeFile(path, importBytesLimit, old, cause)) fail(shownName, cause + "; nichts geschrieben");
    try {
        recordFile::replaceFile(backup.c_str(), reinterpret_cast<const unsigned char*>(old.data()), old.size(),
                                "import");
    } catch (const ProgramExit& e) {
        failWithRuntimeError(shownName + "~", "Sicherungskopie nicht geschrieben", e, "; nichts ersetzt");
    }
}

}  // namespace

std::string runImport(const std::string& file, bool replace) {
    std::string input, cause;
    if (!readWholeFile(file, importBytesLimit, input, cause)) fail(file, cause);
    ReadDays read = readDayTable(input);
    if (!read.faults.empty()) {
        for (const InputFault& fault : read.faults) std::fprintf(stderr, "%s\n", faultLine(file, fault).c_str());
        fail(file, std::to_string(read.faults.size()) + " Fehler, nichts geschrieben");
    }

    // The lock of the program, held from the look at the old file to the
    // end of the save; taken by the job itself, as the command table would
    // take it before the input has been read.
    folderLock::Holder lock;
    if (!lock.held()) fail("", folderLock::companionRefusal);
    std::string path = yearFilePath(), name = yearFileNameText();
    std::error_code ignored;
    bool exists = std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
    if (exists && !replace) fail(name, "besteht schon; --replace ersetzt sie (die alte bleibt als " + name + "~)");
    requireJournalState(name, exists);
    if (exists) keepOldFile(path, name);

    putImportedDays(read.days, path);
    try {
        travel::saveYearFile();
    } catch (const ProgramExit& e) {
        failWithRuntimeError(name, "nicht gespeichert", e);
    }
    std::string report = name + ": " + countText(static_cast<long long>(read.days.size()), "Reisetag", "Reisetage") +
                         " aus " + file + " gespeichert";
    if (exists) report += ", die alte Datei ist jetzt " + name + "~";
    if (read.rebuiltDays > 0)
        report += "; " + countText(read.rebuiltDays, "Tag", "Tage") + " aus den Feldern neu gebildet";
    return report;
}

void addImportOptions(CLI::App& command) {
    command.add_option("DATEI", options.file, "die CSV- oder JSON-Datei")->required();
    command.add_flag("--replace", options.replace,
                     "eine bestehende Fahrtendatei ersetzen (die alte bleibt als KORVAjj.DAT~)");
}

void importCommand() {
    std::string report = runImport(options.file, options.replace);
    std::printf("%s\n", report.c_str());
}

}  // namespace tool

// korvane-tool journal start|verify|show: begins the change journal of a
// travel year, checks it against the year file, shows its history.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ground/folder_lock.h"
#include "ground/runtime_error.h"
#include "tool/commands.h"
#include "tool/journal_check.h"
#include "tool/journal_history.h"
#include "tool/text_conversion.h"
#include "tool/tool_error.h"
#include "tool/year_selection.h"
#include "travel/change_journal.h"

namespace tool {

namespace {

// The travel year of --year, or else that of the parameter file; the
// year file and journal names follow from it.
void selectJournalYear(const std::string& year) { selectTravelYear(year, false); }

void startCommand(const std::string& year) {
    // No program may save the year file between reading it here and the
    // journal being there.
    if (!folderLock::lockCurrentFolder())
        fail("", "im aktuellen Verzeichnis arbeitet gerade KORVANE oder korvane-tool; später noch einmal versuchen");
    selectJournalYear(year);
    std::string yearFile = travel::yearFileNameText();
    std::string journalName = travel::journal::journalFileNameOf(yearFile.c_str()).text;
    if (travel::journal::journalExists()) fail(journalName, "ein Journal besteht schon; es wird nicht neu begonnen");
    // A year file not made yet is started as one without days; the
    // program's creation of it is then the second entry.
    std::error_code ignored;
    bool yearFileThere = std::filesystem::exists(std::filesystem::symlink_status(yearFile, ignored));
    try {
        if (yearFileThere) travel::loadYearFile();
        else travel::dayCount = 0;
    } catch (const ProgramExit& e) {
        fail(yearFile, "lässt sich nicht laden (" + programErrorText(e) + "); kein Journal begonnen");
    }
    try {
        travel::journal::startJournal();
    } catch (const ProgramExit& e) {
        fail(journalName, "nicht geschrieben (" + programErrorText(e) + ")");
    }
    folderLock::releaseLock();
    if (yearFileThere)
        std::printf("%s: Journal begonnen mit %s aus %s\n", journalName.c_str(),
                    countText(travel::dayCount, "Reisetag", "Reisetagen").c_str(), yearFile.c_str());
    else
        std::printf("%s: Journal begonnen; %s ist noch nicht angelegt\n", journalName.c_str(), yearFile.c_str());
}

void printNotes(const JournalCheck& check) {
    for (const std::string& note : check.notes) std::printf("Hinweis: %s\n", note.c_str());
}

void verifyCommand(const std::string& year) {
    selectJournalYear(year);
    JournalFiles files = readJournalFiles();
    JournalCheck check = checkJournal(files.journal, files.yearFile);
    if (!check.inOrder) fail(files.journalName, check.finding);
    std::printf("%s\n", check.finding.c_str());
    printNotes(check);
}

void showCommand(const std::string& year) {
    selectJournalYear(year);
    JournalFiles files = readJournalFiles();
    for (const std::string& line : journalHistory(files.journal)) std::printf("%s\n", line.c_str());
    JournalCheck check = checkJournal(files.journal, files.yearFile);
    std::fflush(stdout);
    if (!check.inOrder) fail(files.journalName, check.finding);
    std::printf("Prüfung: %s\n", check.finding.c_str());
    printNotes(check);
    // What a printout carries to fix this state.
    std::printf("Siegel: %s, letzter Eintrag %s\n", countText(check.entryCount, "Eintrag", "Einträge").c_str(),
                check.lastEntryHash.substr(0, 16).c_str());
}

}  // namespace

void addJournalCommand(CLI::App& app) {
    CLI::App* journal = app.add_subcommand(
        "journal", "Änderungsjournal KORVAjj.JRN neben der Fahrtendatei: beginnen, prüfen, anzeigen");
    journal->require_subcommand(1);
    // The option's value lives as long as the command line does.
    static std::string year;
    struct Sub {
        const char* name;
        const char* help;
        void (*run)(const std::string&);
    } subs[] = {
        {"start", "Journal beginnen: der erste Eintrag hält die ganze Fahrtendatei", startCommand},
        {"verify", "Journal von Anfang an nachspielen und mit der Fahrtendatei vergleichen", verifyCommand},
        {"show", "Geschichte der Fahrtendatei anzeigen: je Eintrag die geänderten Felder", showCommand},
    };
    for (const Sub& s : subs) {
        CLI::App* sub = journal->add_subcommand(s.name, s.help);
        addYearOption(*sub, year);
        auto run = s.run;
        sub->callback([run] { run(year); });
    }
}

}  // namespace tool

// korvane-tool journal start|verify|show: begins the change journal of a
// travel year, checks it against the year file, shows its history.
#include <cstdio>
#include <string>

#include "ground/runtime_error.h"
#include "tool/commands/command_table.h"
#include "tool/journal/journal_check.h"
#include "tool/journal/journal_history.h"
#include "tool/text_conversion.h"
#include "tool/tool_error.h"
#include "tool/year_selection.h"
#include "travel/change_journal.h"

namespace tool {

namespace {

// What the check found and the seal, and what the seal is for: entries cut
// from the end together with the year file set back to their state leave a
// journal that fits its year file; only a seal kept off the computer shows
// them.
void printSummary(const JournalCheck& check, const JournalFiles& files) {
    for (const std::string& line : checkSummary(check, files)) std::printf("%s\n", line.c_str());
    std::printf("Mit dem Siegel des letzten Ausdrucks vergleichen: nennt es mehr Einträge oder bei gleicher Zahl "
                "einen anderen letzten Eintrag, fehlen hier Einträge am Ende.\n");
}

// The command table takes the folder lock before it selects the travel
// year and reads the year file: no program may save the year file between
// reading it here and the journal being there. A year file not made yet
// is started as one without days; the program's creation of it is then
// the second entry. The journal's name follows from the year: a new one is
// KORVAjj.JRN, also beside a year file korvajj.dat from a DOS disk.
void refuseStart() {
    if (travel::journal::journalExists(newYearFileName().c_str()))
        fail(journalFilePath(), "ein Journal besteht schon; es wird nicht neu begonnen");
}

void start(const Setup& setup) {
    std::string yearFile = yearFilePath();
    std::string journalName = journalFilePath();
    try {
        travel::journal::startJournal(newYearFileName().c_str(), setup.days);
    } catch (const ProgramExit& e) {
        failWithRuntimeError(journalName, "nicht geschrieben", e);
    }
    if (setup.yearFileThere)
        std::printf("%s: Journal begonnen mit %s aus %s\n", journalName.c_str(),
                    countText(setup.days.count, "Reisetag", "Reisetagen").c_str(), yearFile.c_str());
    else
        std::printf("%s: Journal begonnen; %s ist noch nicht angelegt\n", journalName.c_str(), yearFile.c_str());
}

void verify(const Setup&) {
    JournalFiles files;
    JournalCheck check = checkJournal(files);
    files.unlock();
    if (!check.inOrder) fail(files.journalName, check.finding);
    printSummary(check, files);
}

// The check first, under the journal's lock; the history is then read
// again as far as the check went, without holding saves up while its lines
// are written (a pager may take its time).
void show(const Setup&) {
    JournalFiles files;
    JournalCheck check = checkJournal(files);
    files.unlock();
    JournalLines lines = files.lines();
    writeHistory(lines, check.checkedLines, [](const std::string& line) { std::printf("%s\n", line.c_str()); });
    std::fflush(stdout);
    if (!check.inOrder) fail(files.journalName, check.finding);
    printSummary(check, files);
}

}  // namespace

const Command journalCommand{"journal", nullptr, nullptr, nullptr, nullptr, needNothing,
                             "Änderungsjournal KORVAjj.JRN neben der Fahrtendatei: beginnen, prüfen, anzeigen"};
const Command journalStartCommand{"start", "journal", nullptr, refuseStart, start,
                                  needFolderLock | needTravelYear | needYearDays,
                                  "Journal beginnen: der erste Eintrag hält die ganze Fahrtendatei",
                                  "; kein Journal begonnen"};
const Command journalVerifyCommand{"verify", "journal", nullptr, nullptr, verify, needTravelYear,
                                   "Journal von Anfang an nachspielen und mit der Fahrtendatei vergleichen"};
const Command journalShowCommand{"show", "journal", nullptr, nullptr, show, needTravelYear,
                                 "Geschichte der Fahrtendatei anzeigen: je Eintrag die geänderten Felder"};

}  // namespace tool

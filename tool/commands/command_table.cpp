#include "tool/commands/command_table.h"

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "ground/folder_lock.h"
#include "tool/output_file.h"
#include "tool/tool_error.h"
#include "tool/year_selection.h"

namespace tool {

namespace {

// In the order of the help; a group's commands follow it.
const Command commands[] = {
    // name     group      options           job            needs
    {"print",   nullptr,   addPrintOptions,  printCommand,  needNothing,
     "Ausdrucke aus LPT1 oder die Berichte aus der Fahrtendatei als PDF in eine Datei oder an einen Drucker"},
    {"export",  nullptr,   addExportOptions, exportCommand, needTravelYear,
     "Reisetage, Fahrtkosten oder Verpflegungskosten eines Reisejahres als CSV oder JSON ausgeben"},
    {"import",  nullptr,   addImportOptions, importCommand, needTravelYear,
     "Reisetage aus einer CSV- oder JSON-Datei (wie export sie schreibt) geprüft als Fahrtendatei speichern"},
    {"check",   nullptr,   nullptr,          checkCommand,  needTravelYear | needYearFile,
     "Eine Fahrtendatei prüfen: was das Finanzamt fragen würde, eine Zeile je Befund"},
    {"journal", nullptr,   nullptr,          nullptr,       needNothing,
     "Änderungsjournal KORVAjj.JRN neben der Fahrtendatei: beginnen, prüfen, anzeigen"},
    {"start",   "journal", nullptr,          journalStart,  needFolderLock | needTravelYear,
     "Journal beginnen: der erste Eintrag hält die ganze Fahrtendatei"},
    {"verify",  "journal", nullptr,          journalVerify, needTravelYear,
     "Journal von Anfang an nachspielen und mit der Fahrtendatei vergleichen"},
    {"show",    "journal", nullptr,          journalShow,   needTravelYear,
     "Geschichte der Fahrtendatei anzeigen: je Eintrag die geänderten Felder"},
    {"claim",   nullptr,   addClaimOptions,  claimCommand,  needTravelYear,
     "Verpflegungspauschalen und Fahrtkosten eines Reisejahres nach den Regeln dieses Jahres (Anlage N)"},
    {"help",    nullptr,   addHelpOptions,   helpCommand,   needNothing,
     "Die Handbuchseite eines Befehls zeigen, ohne BEFEHL die Übersicht"},
};

// The value of --year; it lives as long as the command line does.
std::string year;

void runCommand(const Command& command) {
    std::optional<folderLock::Holder> lock;
    if (command.needs & needFolderLock) {
        lock.emplace();
        if (!lock->held()) fail("", folderLock::companionRefusal);
    }
    if (command.needs & needTravelYear) selectTravelYear(year);
    if (command.needs & needYearFile) requireYearFile();
    command.run();
    finishStandardOutput();
}

}  // namespace

void addCommands(CLI::App& app) {
    for (const Command& command : commands) {
        CLI::App* parent = &app;
        if (command.group) parent = app.get_subcommand(command.group);
        CLI::App* sub = parent->add_subcommand(command.name, command.help);
        if (command.needs & needTravelYear) addYearOption(*sub, year);
        if (command.addOptions) command.addOptions(*sub);
        if (command.run) sub->callback([&command] { runCommand(command); });
        else sub->require_subcommand(1);
    }
}

}  // namespace tool

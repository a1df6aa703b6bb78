// The subcommands of korvane-tool: one row each in the command table
// (commands.cpp), with what the companion does for it before it runs, so
// that a command's own file holds only its options and its job.
#pragma once

namespace CLI {
class App;
}

namespace tool {

// What a command needs done before its job runs, in this order.
enum Needs : unsigned {
    needNothing = 0,
    // The folder lock, taken first and held until the job ends: no program
    // saves in the folder meanwhile. A job that must read its input before
    // it takes the lock (import) holds a folderLock::Holder itself.
    needFolderLock = 1,
    // --year, and the travel year selected from it or from KORVAPAR.DAT;
    // the parameter file may be missing when --year names the year (a job
    // that needs more of it calls requireParameterFile).
    needTravelYear = 2,
    // The year file of that year exists.
    needYearFile = 4,
};

struct Command {
    const char* name;
    const char* group;                      // the command it belongs to ("journal"), nullptr for one of its own
    void (*addOptions)(CLI::App& command);  // its options beyond --year; nullptr for none
    void (*run)();                          // nullptr for a group: one of its commands must follow
    unsigned needs;
    const char* help;
};

// Adds every command of the table to the command line, each to run with
// what it needs done before.
void addCommands(CLI::App& app);

// The options and the job of each command, in the command's own file.
void addPrintOptions(CLI::App& command);
void printCommand();
void addExportOptions(CLI::App& command);
void exportCommand();
void addImportOptions(CLI::App& command);
void importCommand();
void checkCommand();
void journalStart();
void journalVerify();
void journalShow();
void addClaimOptions(CLI::App& command);
void claimCommand();
void addHelpOptions(CLI::App& command);
void helpCommand();

}  // namespace tool

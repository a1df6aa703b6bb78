#include "tool/commands/command_line.h"
#include "tool/commands/command_table.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <string>

#include "ground/folder_lock.h"
#include "ground/runtime_error.h"
#include "tool/output_file.h"
#include "tool/tool_error.h"
#include "tool/year_selection.h"

namespace tool {

namespace {

// In the order of the help; a group's commands follow it.
const Command* const commands[] = {
    &printCommand,         &exportCommand,        &importCommand,      &checkCommand, &journalCommand,
    &journalStartCommand,  &journalVerifyCommand, &journalShowCommand, &claimCommand, &helpCommand,
};

// The value of --year; it lives as long as the command line does.
std::string year;

// The days of the year file, for the job of a command that needs them.
travel::YearDays yearDays;

void runCommand(const Command& command) {
    std::optional<folderLock::Holder> lock;
    if (command.needs & needFolderLock) {
        lock.emplace();
        if (!lock->held()) fail("", folderLock::companionRefusal);
    }
    if (command.needs & needTravelYear) selectTravelYear(year);
    if (command.refuse) command.refuse();
    if (command.needs & needYearFile) requireYearFile();
    bool yearFileThere = false;
    if (command.needs & needYearDays) {
        std::string path = yearFilePath();
        std::error_code ignored;
        yearFileThere = std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
        yearDays.count = 0;
        try {
            if (yearFileThere) travel::readYearFile(path.c_str(), yearDays.table, yearDays.count);
        } catch (const ProgramExit& e) {
            failWithRuntimeError(yearFileNameText(), "lässt sich nicht laden", e, command.unreadNote);
        }
    }
    command.run(Setup{selectedParameters(), yearDays.days(), yearFileThere});
    finishStandardOutput();
}

}  // namespace

void addCommands(CLI::App& app) {
    for (const Command* command : commands) {
        CLI::App* parent = &app;
        if (command->group) parent = app.get_subcommand(command->group);
        CLI::App* sub = parent->add_subcommand(command->name, command->help);
        if (command->needs & needTravelYear) addYearOption(*sub, year);
        if (command->addOptions) command->addOptions(*sub);
        if (command->run) sub->callback([command] { runCommand(*command); });
        else sub->require_subcommand(1);
    }
}

}  // namespace tool

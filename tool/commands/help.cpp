// korvane-tool help: a command's manual page (korvane-tool-claim(1) for
// "help claim"), the overview korvane-tool(1) without one, shown by man.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "tool/commands/command_line.h"
#include "tool/commands/command_table.h"
#include "tool/executable_folder.h"
#include "tool/system_cause.h"
#include "tool/tool_error.h"

namespace tool {

namespace {

// The command whose page is asked for; empty for the overview.
std::string topic;
// The help command on the command line: its parent holds the commands.
const CLI::App* helpApp = nullptr;

// The commands with a page of their own: every command of the main
// command line but help itself.
std::vector<std::string> commandsWithAPage() {
    std::vector<std::string> names;
    for (const CLI::App* command : helpApp->get_parent()->get_subcommands({}))
        if (command != helpApp) names.push_back(command->get_name());
    return names;
}

// Runs man in place of the companion; returns only when it cannot be run,
// with the system's error.
int runMan(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "man");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execvp("man", argv.data());
    return errno;
}

void addOptions(CLI::App& command) {
    helpApp = &command;
    // Checked when the word is read, so that the table is whole by then.
    command.add_option("BEFEHL", topic, "Der Befehl, dessen Handbuchseite man zeigt; ohne ihn die Übersicht")
        ->type_name("")
        ->check(CLI::Validator([](std::string& value) { return oneOf(commandsWithAPage())(value); }, ""));
}

void run(const Setup&) {
    std::string page = topic.empty() ? "korvane-tool" : "korvane-tool-" + topic;
    // Installed, the pages lie in ../share/man/man1/ beside the binary; in
    // the build folder they are made in man/ beside it. A page in neither
    // place, or with no folder of the binary to look in, is looked for
    // where man looks.
    std::vector<std::string> arguments{page};
    if (std::optional<std::string> folder = executableFolder()) {
        const std::string places[] = {*folder + "/../share/man/man1/" + page + ".1.gz",
                                      *folder + "/man/" + page + ".1.gz"};
        for (const std::string& place : places)
            if (access(place.c_str(), F_OK) == 0) {
                arguments = {"-l", place};
                break;
            }
    }
    int cause = runMan(arguments);
    std::string shortHelp = topic.empty() ? "korvane-tool --help" : "korvane-tool " + topic + " --help";
    fail("man", "lässt sich nicht starten (" + systemCause(cause) + "); die kurze Hilfe zeigt " + shortHelp);
}

}  // namespace

const Command helpCommand{"help", nullptr, addOptions, nullptr, run, needNothing,
                          "Die Handbuchseite eines Befehls zeigen, ohne BEFEHL die Übersicht"};

}  // namespace tool

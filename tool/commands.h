// The subcommands of korvane-tool, each in a file of its own; main adds
// them to the command line in this order.
#pragma once

namespace CLI {
class App;
}

namespace tool {

void addPrintCommand(CLI::App& app);
void addExportCommand(CLI::App& app);
void addImportCommand(CLI::App& app);
void addCheckCommand(CLI::App& app);
void addJournalCommand(CLI::App& app);
void addClaimCommand(CLI::App& app);

}  // namespace tool

// korvane-tool print: the printouts of LPT1 as PDF, to a file or a print
// queue.
#include <CLI/CLI.hpp>

#include "tool/commands.h"
#include "tool/tool_error.h"

namespace tool {

void addPrintCommand(CLI::App& app) {
    CLI::App* print = app.add_subcommand("print", "Ausdrucke aus LPT1 als PDF in eine Datei oder an einen Drucker");
    print->callback([] { fail("", "print: noch nicht verfügbar"); });
}

}  // namespace tool

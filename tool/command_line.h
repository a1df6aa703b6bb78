// The command line of korvane-tool in German: the headings of the help
// texts and one German line for a wrong command line.
#pragma once

namespace CLI {
class App;
}

namespace tool {

// To be called on the main app before any option or subcommand is added:
// those take the German group names from it.
void useGermanCommandLine(CLI::App& app);

}  // namespace tool

// korvane-tool: the companion of the program. Its subcommands read the
// program's files and printouts in the current folder, or write files of
// their own; the program itself takes no arguments and is not changed.
#include "tool/commands/command_table.h"

int main(int argc, char** argv) { return tool::runCommandLine(argc, argv); }

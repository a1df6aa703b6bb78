// korvane-tool: the companion of the program. Its subcommands read the
// program's files and printouts in the current folder, or write files of
// their own; the program itself takes no arguments and is not changed.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

#include "ground/runtime_error.h"
#include "tool/commands/command_line.h"
#include "tool/commands/command_table.h"
#include "tool/tool_error.h"
#include "travel/change_journal.h"

int main(int argc, char** argv) {
    // No locale: numbers, dates and texts are the companion's own, written
    // as UTF-8 whatever the user's locale; a print job reads the character
    // type for libcups' messages (tool/queue/print_queue.cpp).
    CLI::App app{"Begleitprogramm zu KORVANE für die Dateien im aktuellen Verzeichnis: Ausdrucke als PDF\n"
                 "drucken (print), Reisetage und Kosten ausgeben (export), Reisetage einlesen (import),\n"
                 "eine Fahrtendatei prüfen (check), ihr Änderungsjournal führen (journal) und die\n"
                 "Reisekosten nach den Regeln des Reisejahres für die Steuererklärung berechnen (claim).",
                 "korvane-tool"};
    tool::useGermanCommandLine(app);
    app.set_version_flag("--version", "korvane-tool " KORVANE_VERSION, "Version anzeigen und beenden");
    app.set_help_flag("-h,--help", "Diese Hilfe anzeigen und beenden");
    app.require_subcommand(1);
    app.fallthrough();
    tool::addCommands(app);
    // Entries the companion appends to a change journal name it.
    travel::journal::setWriter("korvane-tool " KORVANE_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    } catch (const tool::QuietExit& e) {
        return e.code;
    } catch (const tool::ToolError& e) {
        std::fprintf(stderr, "korvane-tool: %s\n", e.what());
        return 1;
    } catch (const ProgramExit& e) {
        // The program's own file code ended with its runtime error.
        std::fprintf(stderr, "korvane-tool: %s\n", e.message);
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvane-tool: %s\n", e.what());
        return 1;
    }
    return 0;
}

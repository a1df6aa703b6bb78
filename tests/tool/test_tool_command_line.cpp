// The command line of export, import and check in German, through the real
// binary: every refusal of a wrong call names what was wrong, the help
// has no word of the library's English, and a missing parameter file
// says how to go on without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/folder_fixture.h"
#include "tests/support/tool_run.h"

namespace {

class ToolCommandLine : public FolderTest {};

TEST_F(ToolCommandLine, WrongCallsAreToldInGerman) {
    const struct {
        std::vector<std::string> arguments;
        std::string error;  // between "korvane-tool: " and "; Hilfe mit --help"
    } cases[] = {
        {{"export", "-y", "1989"}, "unbekannte Option: -y"},
        {{"export", "--what", "foo"}, "--what: „foo“ gibt es nicht; möglich sind days, mileage oder meals"},
        {{"export", "--format", "xlsx"}, "--format: „xlsx“ gibt es nicht; möglich sind csv-de, csv oder json"},
        {{"export", "--year", "89"}, "--year: ein Jahr von 1980 bis 2030 angeben"},
        {{"export", "--output"}, "--output: Wert fehlt"},
        {{"import"}, "DATEI fehlt"},
        {{"import", "a.csv", "b.csv"}, "unerwartete Angabe: b.csv"},
        {{"check", "--replace"}, "unbekannte Option: --replace"},
        {{"--year", "1989", "check"}, "unbekannte Option: --year"},
        {{"--year", "1989"}, "unbekannte Option: --year; Befehl fehlt (print, export, import, check, journal, claim, help)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        toolRun::Result run = toolRun::runTool(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "korvane-tool: " + c.error + "; Hilfe mit --help\n");
    }
}

TEST_F(ToolCommandLine, TheHelpIsGerman) {
    for (const char* command : {"export", "import", "check"}) {
        SCOPED_TRACE(command);
        toolRun::Result help = toolRun::runTool({command, "--help"});
        EXPECT_EQ(help.exitCode, 0);
        for (const char* english : {"TEXT", "REQUIRED", "Options", "Positionals", "not in", "{"})
            EXPECT_EQ(help.out.find(english), std::string::npos) << english << " in\n" << help.out;
    }
    std::string import = toolRun::runTool({"import", "--help"}).out;
    EXPECT_NE(import.find("  DATEI (Pflicht)"), std::string::npos) << import;
    EXPECT_NE(import.find("--dry-run"), std::string::npos);
}

TEST_F(ToolCommandLine, WithoutAParameterFileTheYearOptionIsNamed) {
    const std::string missing =
        "korvane-tool: KORVAPAR.DAT: keine Parameterdatei in diesem Verzeichnis (korvane legt sie beim ersten Start an)";
    EXPECT_EQ(toolRun::runTool({"check"}).err, missing + "; ohne sie das Reisejahr mit --year angeben\n");
    EXPECT_EQ(toolRun::runTool({"export"}).err, missing + "; ohne sie das Reisejahr mit --year angeben\n");
    // With --year the mileage still needs the parameters' rate.
    EXPECT_EQ(toolRun::runTool({"export", "--year", "1989", "--what", "mileage"}).err, missing + "\n");
}

}  // namespace

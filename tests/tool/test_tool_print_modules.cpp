// The print back ends as modules: korvane-tool itself needs none of the
// print libraries, each command loads only the module it uses, and a
// module that is missing or broken is one German error line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/journal_fixture.h"
#include "tests/support/program_fixture.h"
#include "tests/support/tool_run.h"

namespace {

using toolRun::commandOutput;
using toolRun::runTool;

std::string besideTheTool(const std::string& file) {
    return std::filesystem::path(KORVANE_TOOL_BINARY).parent_path().string() + "/" + file;
}

// The shared libraries a file names as NEEDED, one line each.
std::string neededLibraries(const std::string& file) {
    return commandOutput("readelf -d '" + file + "' | grep NEEDED");
}

TEST(ToolPrintModules, OnlyTheModulesNeedThePrintLibraries) {
    const struct {
        std::string file;
        std::vector<std::string> needed, notNeeded;
    } cases[] = {
        // The C++ runtime is linked into each file: the shared one is not
        // mapped at all.
        {KORVANE_TOOL_BINARY, {"libc.so"}, {"libcups", "libcairo", "libfontconfig", "libfreetype", "libstdc++"}},
        {besideTheTool("korvane-pdf.so"), {"libcairo", "libfontconfig", "libfreetype"}, {"libcups", "libstdc++"}},
        {besideTheTool("korvane-queue.so"), {"libcups"}, {"libcairo", "libfontconfig", "libfreetype", "libstdc++"}},
    };
    for (const auto& c : cases) {
        std::string needed = neededLibraries(c.file);
        for (const std::string& library : c.needed)
            EXPECT_NE(needed.find("[" + library), std::string::npos) << c.file << " lacks " << library;
        for (const std::string& library : c.notNeeded)
            EXPECT_EQ(needed.find("[" + library), std::string::npos) << c.file << " needs " << library;
    }
}

class ToolPrintModuleLoading : public ProgramTest {};

// What the dynamic loader opens for each command, as LD_DEBUG=files
// reports it on standard error.
TEST_F(ToolPrintModuleLoading, EachCommandLoadsOnlyWhatItUses) {
    journalFixture::storeYear(journalFixture::threeDays());
    journalFixture::startJournal();
    toolRun::writeText("LPT1", "Seite eins\r\n\f");
    const struct {
        std::vector<std::string> arguments;
        bool pdf;
    } cases[] = {
        {{"--version"}, false},
        {{"export", "--output", "tage.csv"}, false},
        {{"import", "tage.csv", "--replace"}, false},
        {{"check"}, false},
        {{"journal", "verify"}, false},
        {{"print", "--all", "--pdf", "aus.pdf"}, true},
        {{"claim", "--pdf", "claim.pdf"}, true},
    };
    for (const auto& c : cases) {
        toolRun::Result run = runTool(c.arguments, {"LD_DEBUG=files"});
        std::string shown = c.arguments[0];
        EXPECT_EQ(run.exitCode, 0) << shown;
        bool loaded = run.err.find("korvane-pdf.so") != std::string::npos;
        EXPECT_EQ(loaded, c.pdf) << shown;
        EXPECT_EQ(run.err.find("libcairo") != std::string::npos, c.pdf) << shown;
        EXPECT_EQ(run.err.find("libcups"), std::string::npos) << shown;
        EXPECT_EQ(run.err.find("korvane-queue.so"), std::string::npos) << shown;
    }
}

// A copy of korvane-tool in the test's folder, beside a module of its own
// or none.
TEST_F(ToolPrintModuleLoading, AMissingOrBrokenModuleIsOneErrorLine) {
    toolRun::writeText("LPT1", "Seite eins\r\n\f");
    std::filesystem::copy_file(KORVANE_TOOL_BINARY, "korvane-tool");
    std::string here = std::filesystem::canonical(folder).string();
    const struct {
        const char* module;  // the bytes of korvane-pdf.so beside the copy; nullptr: none
        std::string errorLine;
    } cases[] = {
        {nullptr, "korvane-tool: korvane-pdf.so: Druckmodul nicht gefunden (weder in " + here + " noch in " + here +
                      "/../lib/korvane); das Paket korvane neu installieren\n"},
        {"kein ELF", "korvane-tool: " + here + "/korvane-pdf.so: Druckmodul nicht ladbar ("},
    };
    for (const auto& c : cases) {
        std::filesystem::remove("korvane-pdf.so");
        if (c.module) toolRun::writeText("korvane-pdf.so", c.module);
        std::string err = commandOutput("./korvane-tool print --all --pdf aus.pdf 2>&1 >/dev/null; echo $?");
        EXPECT_EQ(err.substr(0, c.errorLine.size()), c.errorLine);
        EXPECT_EQ(err.substr(err.size() - 3), "\n1\n") << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
        EXPECT_FALSE(std::filesystem::exists("aus.pdf"));
        EXPECT_FALSE(std::filesystem::exists("LPT1.gedruckt"));
    }
}

// An error inside the module (here: fontconfig finds no font of the
// family) reaches the command like any other.
TEST_F(ToolPrintModuleLoading, AnErrorInsideTheModuleEndsTheCommand) {
    toolRun::writeText("LPT1", "Seite eins\r\n\f");
    toolRun::writeText("fonts.conf",
                       "<?xml version=\"1.0\"?><fontconfig><cachedir>" + folder + "/cache</cachedir></fontconfig>\n");
    toolRun::Result run = runTool({"print", "--all", "--pdf", "aus.pdf"},
                                  {"FONTCONFIG_FILE=" + folder + "/fonts.conf"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "korvane-tool: DejaVu Sans Mono: Schrift nicht gefunden (Paket fonts-dejavu-core)\n");
    EXPECT_FALSE(std::filesystem::exists("aus.pdf"));
}

}  // namespace

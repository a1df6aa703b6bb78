// korvane-tool on the program's files under the names a DOS disk gives
// them: used under the names they have, new files under the program's own
// names, and a name in two spellings refused with both, nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/folder_fixture.h"
#include "tests/support/printout_check.h"
#include "tests/support/tool_run.h"

namespace {

namespace fs = std::filesystem;
using printoutCheck::day;
using toolRun::readText;
using toolRun::runToolCommand;

std::vector<std::string> folderNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ToolDosNames : public FolderTest {
protected:
    static void storeYear() {
        printoutCheck::writeYear("1989", "Hanna Lößner", 0.42L,
                                 {day("05.03.89", 120, "Köln", 'R', 7.5L), day("06.03.89", 12, "Bonn", 'G', 6.0L)});
    }
};

// What each reading command says is what it says of the same files under
// the program's names, but where it names the year file as it found it.
TEST_F(ToolDosNames, EveryCommandWorksOnAFolderInOtherLetterCase) {
    storeYear();
    const char* reading[] = {"check", "export", "export --format json", "claim", "print --report --preview x.pdf"};
    std::vector<toolRun::Result> own;
    for (const char* command : reading) own.push_back(runToolCommand(command));
    fs::rename("KORVAPAR.DAT", "korvapar.dat");
    fs::rename("KORVA89.DAT", "Korva89.dat");
    for (std::size_t i = 0; i < std::size(reading); ++i) {
        SCOPED_TRACE(reading[i]);
        toolRun::Result run = runToolCommand(reading[i]);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::string out = run.out;
        for (std::size_t at; (at = out.find("Korva89.dat")) != std::string::npos;) out.replace(at, 11, "KORVA89.DAT");
        EXPECT_EQ(out, own[i].out);
    }
    EXPECT_EQ(runToolCommand("check").out, "Korva89.dat: 2 Reisetage geprüft, keine Befunde\n");
    fs::remove("x.pdf");

    // A new journal takes the program's name and is found by the program's
    // rule; an import replaces the year file under its own name and keeps
    // the old one as the program's backup.
    toolRun::Result start = runToolCommand("journal start");
    EXPECT_EQ(start.exitCode, 0) << start.err;
    EXPECT_EQ(start.out, "KORVA89.JRN: Journal begonnen mit 2 Reisetagen aus Korva89.dat\n");
    const std::string old = readText("Korva89.dat");
    ASSERT_EQ(runToolCommand("export --output tage.csv").exitCode, 0);
    toolRun::Result import = runToolCommand("import tage.csv --replace");
    EXPECT_EQ(import.exitCode, 0) << import.err;
    EXPECT_EQ(import.out, "Korva89.dat: 2 Reisetage aus tage.csv gespeichert, die alte Datei ist jetzt KORVA89.DAT~\n");
    EXPECT_EQ(readText("KORVA89.DAT~"), old);
    toolRun::Result verify = runToolCommand("journal verify");
    EXPECT_EQ(verify.exitCode, 0) << verify.err;
    EXPECT_EQ(verify.out.substr(0, 25), "KORVA89.JRN: in Ordnung, ");
    EXPECT_EQ(folderNames(),
              (std::vector<std::string>{"KORVA89.DAT~", "KORVA89.JRN", "Korva89.dat", "korvapar.dat", "tage.csv"}));

    // Journal and backup from the disk too: both used under their names.
    fs::rename("KORVA89.JRN", "korva89.jrn");
    fs::rename("KORVA89.DAT~", "korva89.dat~");
    import = runToolCommand("import tage.csv --replace");
    EXPECT_EQ(import.exitCode, 0) << import.err;
    EXPECT_EQ(import.out, "Korva89.dat: 2 Reisetage aus tage.csv gespeichert, die alte Datei ist jetzt korva89.dat~\n");
    EXPECT_EQ(toolRun::splitLines(readText("korva89.jrn")).size(), 3u);  // the start and two imports
    EXPECT_EQ(runToolCommand("journal verify").exitCode, 0);
    EXPECT_EQ(folderNames(),
              (std::vector<std::string>{"Korva89.dat", "korva89.dat~", "korva89.jrn", "korvapar.dat", "tage.csv"}));
}

TEST_F(ToolDosNames, ThePrinterFileIsReadUnderItsName) {
    toolRun::writeText("lpt1", "eins\r\n\f");
    toolRun::Result run = runToolCommand("print --pdf aus.pdf");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "lpt1, Seite 1: PDF nach aus.pdf geschrieben.\n");
    EXPECT_TRUE(fileExists("lpt1.gedruckt"));
    EXPECT_FALSE(fileExists("LPT1"));
}

TEST_F(ToolDosNames, ANameInTwoSpellingsIsRefusedWithBothNames) {
    const std::string tail = ": zwei Dateien, deren Namen sich nur in Groß- und Kleinschreibung unterscheiden; eine "
                             "davon umbenennen oder entfernen\n";
    const struct {
        const char* ownName;  // made beside the parameter and year file
        const char* second;
        const char* command;
    } cases[] = {
        {"KORVAPAR.DAT", "korvapar.dat", "check"},
        {"KORVA89.DAT", "korva89.dat", "export"},
        {"KORVA89.DAT", "Korva89.Dat", "claim"},
        {"KORVA89.JRN", "korva89.jrn", "journal verify"},
        {"KORVA89.DAT~", "korva89.dat~", "import tage.csv --replace"},
        {"LPT1", "lpt1", "print --pdf aus.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        for (const auto& entry : fs::directory_iterator(".")) fs::remove(entry.path());
        storeYear();
        ASSERT_EQ(runToolCommand("journal start").exitCode, 0);
        ASSERT_EQ(runToolCommand("export --output tage.csv").exitCode, 0);
        toolRun::writeText("KORVA89.DAT~", "the last backup");
        toolRun::writeText("LPT1", "eins\r\n\f");
        toolRun::writeText(c.second, "x");
        std::vector<std::pair<std::string, std::string>> before;
        for (const std::string& name : folderNames()) before.emplace_back(name, readText(name));
        toolRun::Result run = runToolCommand(c.command);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "korvane-tool: " + std::string(c.ownName) + " und " + c.second + tail);
        EXPECT_EQ(run.out, "");
        std::vector<std::pair<std::string, std::string>> after;
        for (const std::string& name : folderNames()) after.emplace_back(name, readText(name));
        EXPECT_EQ(after, before) << "a file was written";
    }
}

}  // namespace

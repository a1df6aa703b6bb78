// The one guard of export --output and print --pdf: no output takes the
// place of a file of the program's, by its name or through a link, nor of
// the file the command reads; the folder is left exactly as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/folder_fixture.h"
#include "tests/support/journal_fixture.h"
#include "tests/support/tool_run.h"

namespace {

namespace fs = std::filesystem;

class ProgramFiles : public FolderTest {
protected:
    // KORVAPAR.DAT, KORVA88.DAT with its journal and a backup, LPT1 with
    // its mark, and a printout of another name in a folder of its own.
    void SetUp() override {
        FolderTest::SetUp();
        journalFixture::storeYear(journalFixture::threeDays());
        journalFixture::startJournal();
        toolRun::writeText("KORVA88.DAT~", "the backup");
        toolRun::writeText("LPT1", "eins\r\n\f");
        ASSERT_EQ(toolRun::runTool({"print", "--pdf", "first.pdf"}).exitCode, 0);
        fs::create_directory("other");
        toolRun::writeText("other/LPT1", "zwei\r\n\f");
        toolRun::writeText("druck.prn", "drei\r\n\f");
    }
    // Every entry of the folder and below: a file's bytes, a link's target.
    static std::map<std::string, std::string> folderState() {
        std::map<std::string, std::string> state;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(".")) {
            std::string name = entry.path().string();
            if (entry.is_symlink()) state[name] = "-> " + fs::read_symlink(entry.path()).string();
            else if (entry.is_regular_file()) state[name] = toolRun::readText(name);
            else state[name] = "(folder)";
        }
        return state;
    }
};

TEST_F(ProgramFiles, NoOutputTakesThePlaceOfOneOfTheProgramsFiles) {
    fs::create_directory("sub");
    fs::create_symlink("KORVA88.DAT", "seal.pdf");
    fs::create_symlink("KORVA90.DAT", "new.csv");  // writing would create the year file of 1990
    fs::create_symlink("seal.pdf", "chain.pdf");
    fs::create_hard_link("KORVA88.JRN", "sub/copy.pdf");
    fs::create_directory_symlink(".", "here");
    const std::string refused = " und wird nicht überschrieben\n";
    const std::string cwd = fs::current_path().string();
    const struct {
        std::vector<std::string> arguments;
        std::string error;  // after "korvane-tool: "
    } cases[] = {
        {{"export", "--output", "KORVA88.DAT"}, "KORVA88.DAT: ist eine Datei von korvane" + refused},
        {{"export", "--year", "1988", "--output", "KORVA89.DAT"}, "KORVA89.DAT: ist eine Datei von korvane" + refused},
        {{"print", "--all", "--pdf", "KORVA88.DAT"}, "KORVA88.DAT: ist eine Datei von korvane" + refused},
        {{"print", "--all", "--pdf", "KORVAPAR.DAT"}, "KORVAPAR.DAT: ist eine Datei von korvane" + refused},
        {{"print", "--all", "--pdf", "KORVA88.DAT~"}, "KORVA88.DAT~: ist eine Datei von korvane" + refused},
        {{"export", "--output", "KORVA87.DAT~"}, "KORVA87.DAT~: ist eine Datei von korvane" + refused},
        {{"export", "--format", "json", "--output", "KORVA88.JRN"},
         "KORVA88.JRN: ist eine Datei von korvane" + refused},
        {{"export", "--output", "LPT1"}, "LPT1: ist eine Datei von korvane" + refused},
        {{"print", "--all", "--pdf", "LPT1.gedruckt"}, "LPT1.gedruckt: ist eine Datei von korvane" + refused},
        {{"print", "--all", "--pdf", "LPT2.gedruckt"}, "LPT2.gedruckt: ist eine Datei von korvane" + refused},
        {{"print", "--all", "--pdf", "korva88.dat"}, "korva88.dat: ist eine Datei von korvane" + refused},
        {{"print", "--all", "--pdf", "./KORVA88.DAT"}, "./KORVA88.DAT: ist eine Datei von korvane" + refused},
        {{"export", "--output", cwd + "/KORVAPAR.DAT"}, cwd + "/KORVAPAR.DAT: ist eine Datei von korvane" + refused},
        {{"export", "--output", "sub/../KORVA88.DAT"}, "sub/../KORVA88.DAT: ist eine Datei von korvane" + refused},
        {{"print", "--all", "--pdf", "here/KORVA88.DAT"}, "here/KORVA88.DAT: ist eine Datei von korvane" + refused},
        // Through links: the file behind the name counts.
        {{"print", "--all", "--pdf", "seal.pdf"}, "seal.pdf: ist eine Datei von korvane (KORVA88.DAT)" + refused},
        {{"export", "--output", "chain.pdf"}, "chain.pdf: ist eine Datei von korvane (KORVA88.DAT)" + refused},
        {{"export", "--output", "new.csv"}, "new.csv: ist eine Datei von korvane (KORVA90.DAT)" + refused},
        {{"print", "--all", "--pdf", "sub/copy.pdf"},
         "sub/copy.pdf: ist eine Datei von korvane (KORVA88.JRN)" + refused},
        // The input of the command, and the program's files beside it.
        {{"print", "--all", "--pdf", "druck.prn", "druck.prn"}, "druck.prn: ist eine Eingabe dieses Befehls" + refused},
        {{"print", "--all", "--pdf", "other/LPT1.gedruckt", "other/LPT1"},
         "other/LPT1.gedruckt: ist eine Datei von korvane" + refused},
        {{"print", "--all", "--pdf", "other/KORVA88.DAT", "other/LPT1"},
         "other/KORVA88.DAT: ist eine Datei von korvane" + refused},
        // A program file's name in any folder: another folder may be another year's.
        {{"export", "--output", "sub/KORVA88.DAT"}, "sub/KORVA88.DAT: ist eine Datei von korvane" + refused},
        {{"export", "--output", "KORVA88.DAT.gerettet"}, "KORVA88.DAT.gerettet: ist eine Datei von korvane" + refused},
        {{"print", "--all", "--pdf", "KORVA88.DAT.gerettet.3"},
         "KORVA88.DAT.gerettet.3: ist eine Datei von korvane" + refused},
        {{"print", "--all", "--pdf", "sub/LPT1"}, "sub/LPT1: ist eine Datei von korvane" + refused},
    };
    const std::map<std::string, std::string> before = folderState();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        toolRun::Result run = toolRun::runTool(c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "korvane-tool: " + c.error);
        EXPECT_EQ(folderState(), before);
    }

    // A file of such a name in another folder, beside no input, is the user's.
    ASSERT_EQ(toolRun::runTool({"export", "--output", "sub/tage.csv"}).exitCode, 0);
    EXPECT_EQ(toolRun::readText("sub/tage.csv").substr(0, 6), "\xEF\xBB\xBFNr;");
    toolRun::Result pdf = toolRun::runTool({"print", "--all", "--pdf", "sub/out.pdf", "other/LPT1"});
    EXPECT_EQ(pdf.exitCode, 0) << pdf.err;
    EXPECT_EQ(toolRun::readText("sub/out.pdf").substr(0, 5), "%PDF-");
}

// From the folder of one year, nothing reaches the files of another:
// not by a path, not through a linked folder, a link or a second name.
TEST_F(ProgramFiles, NoOutputReachesAnotherYearsFolder) {
    fs::create_directory("1989");
    toolRun::writeText("1989/KORVA89.DAT", std::string(59, 'x'));
    toolRun::writeText("1989/KORVAPAR.DAT", std::string(90, 'p'));
    fs::create_directory_symlink("1989", "jahr1989");
    fs::create_symlink("1989/KORVA89.DAT", "verweis.csv");
    fs::create_hard_link("1989/KORVA89.DAT", "zweitname.csv");
    const std::string refused = " und wird nicht überschrieben\n";
    const struct {
        std::vector<std::string> arguments;
        std::string error;  // after "korvane-tool: "
    } cases[] = {
        {{"export", "--output", "1989/KORVA89.DAT"}, "1989/KORVA89.DAT: ist eine Datei von korvane" + refused},
        {{"export", "--output", "../" + fs::current_path().filename().string() + "/1989/KORVAPAR.DAT"},
         "../" + fs::current_path().filename().string() + "/1989/KORVAPAR.DAT: ist eine Datei von korvane" + refused},
        {{"print", "--all", "--pdf", "1989/KORVA89.DAT"}, "1989/KORVA89.DAT: ist eine Datei von korvane" + refused},
        {{"export", "--output", "jahr1989/KORVA89.DAT"}, "jahr1989/KORVA89.DAT: ist eine Datei von korvane" + refused},
        {{"export", "--output", "verweis.csv"}, "verweis.csv: ist eine Datei von korvane (KORVA89.DAT)" + refused},
        {{"print", "--all", "--pdf", "zweitname.csv"},
         "zweitname.csv: hat einen zweiten Namen (harte Verknüpfung) und wird nicht überschrieben\n"},
    };
    const std::map<std::string, std::string> before = folderState();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        toolRun::Result run = toolRun::runTool(c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "korvane-tool: " + c.error);
        EXPECT_EQ(folderState(), before);
    }
}

}  // namespace

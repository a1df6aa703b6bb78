// The program's files under the names a DOS disk gives them: a file that
// is not there under its own name but in other letter case is used under
// the name it has; a name the folder holds in two spellings is refused
// with both names, and nothing is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/journal_fixture.h"
#include "tests/support/program_fixture.h"

namespace {

using Bytes = std::vector<unsigned char>;
namespace fs = std::filesystem;
constexpr int workLeft = 2, workTop = 6;

std::vector<std::string> folderNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class DosNames : public ProgramTest {
protected:
    static const script::Shown* after(int keys) { return script::shownAfter(keys); }
    // Row 5, 7 or 9 of a notice in the work window, from column 12.
    static std::string noticeRow(const script::Shown& s, int row, int width) {
        return script::windowRow(s.screen, workLeft + 11, workTop, width, row);
    }
};

// A folder as a DOS disk gives it, its journal and printer file included:
// the editor loads and saves the year file under its own name, its journal
// takes the entry, the logbook goes to lpt1, and no file of the program's
// own spelling appears beside them.
TEST_F(DosNames, AFolderInOtherLetterCaseIsWorkedOnUnderItsOwnNames) {
    journalFixture::storeYear(journalFixture::threeDays());
    journalFixture::startJournal();
    fs::rename("KORVAPAR.DAT", "korvapar.dat");
    fs::rename("KORVA88.DAT", "Korva88.dat");
    fs::rename("KORVA88.JRN", "korva88.jrn");
    writeFile("lpt1", {});
    const Bytes parameters = readFile("korvapar.dat"), days = readFile("Korva88.dat");

    script::type("re");  // the editor opens on the last day and saves on E
    script::type("fj");  // the logbook, printed
    script::type("e");
    runToEnd();

    const script::Shown* editor = after(1);
    ASSERT_NE(editor, nullptr);
    // Day 3 of 3: the editor opened on the year file's last day.
    std::string dayRow = script::windowRow(editor->screen, workLeft, workTop, 77, 3);
    EXPECT_EQ(dayRow.substr(23, 5) + "/" + dayRow.substr(54, 5), "   3 /   3 ");
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"Korva88.dat", "korva88.jrn", "korvapar.dat", "lpt1"}));
    EXPECT_EQ(readFile("korvapar.dat"), parameters);
    EXPECT_EQ(readFile("Korva88.dat"), days);
    EXPECT_EQ(journalFixture::lines("korva88.jrn").size(), 2u);
    EXPECT_GT(readFile("lpt1").size(), 0u);
}

// A file that is there in no spelling is made under the program's name.
TEST_F(DosNames, NewFilesTakeTheProgramsOwnNames) {
    script::type("rje");
    runToEnd();
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"KORVA88.DAT", "KORVAPAR.DAT", "LPT1"}));
}

TEST_F(DosNames, ANameInTwoSpellingsIsRefusedWithBothNames) {
    const std::string tail = ": zwei Dateien, deren Namen sich nur in Groß- und Kleinschreibung unterscheiden; eine "
                             "davon umbenennen oder entfernen";
    const struct {
        const char* what;
        const char* second;  // beside the files of KORVAPAR.DAT, KORVA88.DAT, KORVA88.JRN
        const char* keys;
        int code;
        std::string message, note;
    } cases[] = {
        {"parameter file, at start-up", "korvapar.dat", "", 5, "Runtime error 5 at saveParameters (KORVAPAR.DAT)",
         "KORVAPAR.DAT und korvapar.dat" + tail},
        {"printer file, at start-up", "lpt1", "", 5, "Runtime error 5 at openPrinter (LPT1)", "LPT1 und lpt1" + tail},
        {"journal, when the editor opens", "korva88.jrn", "r", 5,
         "Runtime error 5 at runTravelDayEditor (KORVA88.JRN)", "KORVA88.JRN und korva88.jrn" + tail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(".")) fs::remove(entry.path());
        startAfresh();
        journalFixture::storeYear(journalFixture::threeDays());
        journalFixture::startJournal();
        writeFile("LPT1", {});
        writeFile(c.second, {'x'});
        std::vector<std::pair<std::string, Bytes>> before;
        for (const std::string& name : folderNames()) before.emplace_back(name, readFile(name));
        script::type(c.keys);
        EXPECT_EQ(run(), c.code);
        EXPECT_EQ(exitMessage, c.message);
        EXPECT_EQ(exitNote, c.note);
        std::vector<std::pair<std::string, Bytes>> after;
        for (const std::string& name : folderNames()) after.emplace_back(name, readFile(name));
        EXPECT_EQ(after, before) << "a file was written";
    }
}

// The editor and each report tell of a year file in two spellings and go
// back to the menu: neither is offered to be created, nor is one loaded.
TEST_F(DosNames, AYearFileInTwoSpellingsIsToldOfAndLeftAlone) {
    for (const char* key : {"r", "f", "k", "v"}) {
        SCOPED_TRACE(key);
        startAfresh();
        journalFixture::storeYear(journalFixture::threeDays());
        const Bytes days = readFile("KORVA88.DAT");
        writeFile("korva88.dat", {'x'});
        script::type(key);
        script::type("je");  // j is no menu key
        runToEnd();
        EXPECT_EQ(script::pauses, (std::vector<int>{1000, 5000}));
        const script::Shown* notice = after(1);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(noticeRow(*notice, 5, 51), "Zwei Fahrtendateien: KORVA88.DAT und korva88.dat ! ");
        EXPECT_EQ(noticeRow(*notice, 7, 64), "Ihre Namen unterscheiden sich nur in Groß- und Kleinschreibung. ");
        EXPECT_EQ(noticeRow(*notice, 9, 45), "Bitte eine davon umbenennen oder entfernen ! ");
        EXPECT_EQ(readFile("KORVA88.DAT"), days);
        EXPECT_EQ(readFile("korva88.dat"), Bytes{'x'});
    }
}

}  // namespace

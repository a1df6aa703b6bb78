// Data files that may be read but not written, as after a copy from a CD
// or a floppy: the runtime error stays as it is and a German line beside
// it says what to do; the editor and the reports tell of a write-protected
// year file instead of offering to create it.
//
// A file without any write bit counts as read-only for the superuser too
// (ground/record_file.h), so these tests hold when run as root.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/journal_fixture.h"
#include "tests/support/program_fixture.h"

namespace {

using Bytes = std::vector<unsigned char>;
constexpr int workLeft = 2, workTop = 6;

class WriteProtection : public ProgramTest {
protected:
    static const script::Shown* after(int keys) { return script::shownAfter(keys); }
    static std::string noticeRow(const script::Shown& s, int row, int width) {
        return script::windowRow(s.screen, workLeft + 11, workTop, width, row);
    }
    static bool anyScreenShows(const std::string& text) {
        for (const auto& s : script::shown)
            for (int row = 1; row <= 25; ++row)
                if (script::rowText(s.screen, row).find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(WriteProtection, AReadOnlyParameterFileEndsStartUpWithTheRuntimeErrorAndTheWayOut) {
    journalFixture::storeYear(journalFixture::threeDays());
    const Bytes parameters = readFile("KORVAPAR.DAT");
    ASSERT_EQ(chmod("KORVAPAR.DAT", 0444), 0);
    EXPECT_EQ(run(), 5);
    EXPECT_EQ(exitMessage, "Runtime error 5 at saveParameters (KORVAPAR.DAT)");
    EXPECT_EQ(exitNote, "KORVAPAR.DAT ist schreibgeschützt; Schreibrecht geben: chmod u+w KORVAPAR.DAT");
    EXPECT_EQ(readFile("KORVAPAR.DAT"), parameters);
}

// On a disk mounted read-only (a CD, a write-protected floppy) write
// permission would not help: the line says to copy the files off it.
TEST_F(WriteProtection, OnAReadOnlyDiskTheLineSaysToCopyTheFiles) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a file system needs root";
    ASSERT_EQ(mkdir("platte", 0755), 0);
    if (std::system("mount -t tmpfs -o size=64k tmpfs platte 2>/dev/null") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    struct Unmount {
        ~Unmount() {
            [[maybe_unused]] int back = chdir("..");
            std::system("umount -l platte");
        }
    } unmount;
    ASSERT_EQ(chdir("platte"), 0);
    journalFixture::storeYear(journalFixture::threeDays());
    ASSERT_EQ(symlink("/dev/null", "LPT1"), 0);  // a printer device, as on DOS
    ASSERT_EQ(std::system("mount -o remount,ro ."), 0);
    EXPECT_EQ(run(), 5);
    EXPECT_EQ(exitMessage, "Runtime error 5 at saveParameters (KORVAPAR.DAT)");
    EXPECT_EQ(exitNote, "KORVAPAR.DAT liegt auf einem schreibgeschützten Datenträger; Dateien umkopieren");
}

// A file that may not even be read gets no such line: write permission
// would not help it.
TEST_F(WriteProtection, AnUnreadableParameterFileGetsNoNote) {
    journalFixture::storeYear(journalFixture::threeDays());
    ASSERT_EQ(chmod("KORVAPAR.DAT", 0200), 0);
    EXPECT_EQ(run(), 5);
    EXPECT_EQ(exitMessage, "Runtime error 5 at saveParameters (KORVAPAR.DAT)");
    EXPECT_EQ(exitNote, "");
}

// The editor and each report: the notice for 5 seconds, no key read, the
// menu again, the year file as it was; J afterwards is no menu key.
TEST_F(WriteProtection, AReadOnlyYearFileIsToldOfAndNeverOfferedToBeCreated) {
    for (const char* key : {"r", "f", "k", "v"}) {
        SCOPED_TRACE(key);
        startAfresh();
        journalFixture::storeYear(journalFixture::threeDays());
        const Bytes days = readFile("KORVA88.DAT");
        ASSERT_EQ(chmod("KORVA88.DAT", 0444), 0);
        script::type(key);
        script::type("je");
        runToEnd();
        EXPECT_EQ(script::pauses, (std::vector<int>{1000, 5000}));
        const script::Shown* notice = after(1);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(noticeRow(*notice, 5, 52), "Die Fahrtendatei KORVA88.DAT ist schreibgeschützt ! ");
        EXPECT_EQ(noticeRow(*notice, 7, 56), "Bitte Schreibrecht geben, etwa mit chmod u+w KORVA88.DAT");
        EXPECT_EQ(noticeRow(*notice, 9, 37), "Die Reisetage bleiben, wie sie sind. ");
        EXPECT_FALSE(anyScreenShows("Soll eine Datei eröffnet werden"));
        // After the pause the menu waits for its next key: nothing between.
        const script::Shown& menu = script::shown[static_cast<std::size_t>(notice - script::shown.data()) + 1];
        EXPECT_EQ(menu.keysRead, 1);
        EXPECT_NE(script::windowRow(menu.screen, workLeft, workTop, 77, 2).find("R <- Reisetage bearbeiten"),
                  std::string::npos);
        EXPECT_EQ(readFile("KORVA88.DAT"), days);
        struct stat st;
        ASSERT_EQ(stat("KORVA88.DAT", &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0444u);
        ASSERT_EQ(chmod("KORVA88.DAT", 0644), 0);
    }
}

// Once write permission is given, the editor works on the same file.
TEST_F(WriteProtection, WithWritePermissionGivenTheEditorOpensTheFile) {
    journalFixture::storeYear(journalFixture::threeDays());
    ASSERT_EQ(chmod("KORVA88.DAT", 0444), 0);
    script::beforeKey(1, [] { chmod("KORVA88.DAT", 0644); });
    script::type("rre");
    script::type("e");
    runToEnd();
    std::string dayRow = script::windowRow(after(2)->screen, workLeft, workTop, 77, 3);
    EXPECT_EQ(dayRow.substr(23, 5) + "/" + dayRow.substr(54, 5), "   3 /   3 ");
}

// A journal that may not be written ends the editor's save with the
// runtime error and the line beside it; the year file stays as it was.
TEST_F(WriteProtection, AReadOnlyJournalSaysSoBesideTheRuntimeError) {
    journalFixture::storeYear(journalFixture::threeDays());
    journalFixture::startJournal();
    const Bytes days = readFile("KORVA88.DAT");
    ASSERT_EQ(chmod("KORVA88.JRN", 0444), 0);
    script::type("r");
    EXPECT_EQ(run(), 5);
    EXPECT_EQ(exitMessage, "Runtime error 5 at runTravelDayEditor (KORVA88.JRN)");
    EXPECT_EQ(exitNote, "KORVA88.JRN ist schreibgeschützt; Schreibrecht geben: chmod u+w KORVA88.JRN");
    EXPECT_EQ(readFile("KORVA88.DAT"), days);
}

}  // namespace

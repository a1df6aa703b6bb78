// The report run: the year-file test, the print prompt, the return to the
// main menu, and the printer stand-in LPT1.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "reports/printer.h"
#include "tests/support/printout_check.h"
#include "tests/support/program_fixture.h"
#include "travel/year_file.h"

namespace {

using namespace printoutCheck;

const std::string name59 = "Dr. Hans-Jürgen Weißenborn-Özdemir, Oberamtsrat, Lüneburg 3";

class ReportRun : public ProgramTest {
protected:
    static std::string row(const script::Shown& s, int left, int top, int r) {
        return script::windowRow(s.screen, left, top, 77, r);
    }
    static std::string padded(const std::string& utf8) {
        int chars = 0;
        for (unsigned char b : utf8)
            if ((b & 0xC0) != 0x80) ++chars;
        return utf8 + std::string(static_cast<std::size_t>(77 - chars), ' ');
    }
    // The test day alone, as a newly created year file holds it.
    static void storeTestDay() { storeYear("1989", name59, 0.42L, {travel::testDay()}); }
    // The main screen as every function leaves it: main title bar, blank
    // command window in black on light grey.
    static void expectMainScreen(const script::Shown& s) {
        EXPECT_EQ(row(s, 2, 2, 1).substr(0, 55), "                         F A H R T E N B U C H     1989");
        EXPECT_EQ(row(s, 2, 6, 2).substr(21, 27), " R <- Reisetage bearbeiten ");
        for (int r = 21; r <= 24; ++r)
            for (int c = 2; c <= 78; ++c) {
                const console::Cell& cell = s.screen[r - 1][c - 1];
                ASSERT_EQ(cell.character, ' ') << "column " << c << ", row " << r;
                ASSERT_EQ(cell.colour, 0 | (7 << 4)) << "column " << c << ", row " << r;
            }
        EXPECT_EQ(row(s, 2, 6, 14).substr(64, 8), " Wahl : ");
    }
};

TEST_F(ReportRun, WithoutAYearFileTheNoticeStaysFiveSecondsAndNoKeyIsRead) {
    for (const char* key : {"f", "k", "v"}) {
        SCOPED_TRACE(key);
        startAfresh();
        storeTestDay();
        std::filesystem::remove("KORVA89.DAT");
        script::type(key);
        script::type("e");  // read by the main menu, not by the report
        runToEnd();
        EXPECT_EQ(script::pauses, (std::vector<int>{1000, 5000}));
        // The screen of the pause: the notice, with only the menu key read.
        const script::Shown* notice = nullptr;
        for (const auto& s : script::shown)
            if (s.keysRead == 1 && !notice) notice = &s;
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(row(*notice, 2, 6, 5), padded("           Es besteht im aktuellen Verzeichnis keine Fahrtendatei "));
        EXPECT_EQ(row(*notice, 2, 6, 7), padded("           Soll eine Datei eröffnet werden ? J / N : "));
        // After the pause the menu waits for its next key: nothing between.
        const script::Shown& menu = script::shown[static_cast<std::size_t>(notice - script::shown.data()) + 1];
        EXPECT_EQ(menu.keysRead, 1);
        expectMainScreen(menu);
        EXPECT_FALSE(fileExists("KORVA89.DAT"));
        EXPECT_EQ(readFile("LPT1").size(), 0u);
    }
}

TEST_F(ReportRun, APrintPromptWaitsForJOrN) {
    struct Case {
        const char* keys;  // after F
        bool printed;
    } cases[] = {{"j", true}, {"J", true}, {"n", false}, {"N", false}, {"x\r1 -j", true}, {"\x1b" "an", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        startAfresh();
        std::filesystem::remove("LPT1");
        storeTestDay();
        script::type("f");
        script::type(c.keys);
        script::type("e");
        runToEnd();
        int answers = static_cast<int>(std::string(c.keys).size());
        // The prompt stands unchanged while the ignored keys come.
        for (int k = 1; k <= answers; ++k) {
            const script::Shown* s = nullptr;
            for (const auto& shown : script::shown)
                if (shown.keysRead == k) s = &shown;
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(row(*s, 2, 21, 1), padded("  Wenn Ausdruck gewünscht, bitte vorher Drucker startklar machen"));
            EXPECT_EQ(row(*s, 2, 21, 2), padded("  Drucken   J / N  : "));
            EXPECT_EQ(s->column, 2 + 21);
            EXPECT_EQ(s->row, 22);
            EXPECT_EQ(s->screen[20][1].colour, 14 | (1 << 4));
        }
        if (c.printed)
            EXPECT_TRUE(samePrintout(readFile("LPT1"), expectedPrintout("logbook_test_day.txt")));
        else
            EXPECT_EQ(readFile("LPT1").size(), 0u);
        const script::Shown* menu = nullptr;
        for (const auto& shown : script::shown)
            if (shown.keysRead == 1 + answers) menu = &shown;
        ASSERT_NE(menu, nullptr);
        expectMainScreen(*menu);
        EXPECT_EQ(travel::currentDay, travel::dayCount);
    }
}

TEST_F(ReportRun, ThePrinterIsAppendedToAndKeepsEarlierPrintouts) {
    storeTestDay();
    writeFile("LPT1", {'a', 'l', 't', 13, 10});
    script::type("fjkje");
    runToEnd();
    Bytes expected{'a', 'l', 't', 13, 10};
    Bytes logbook = expectedPrintout("logbook_test_day.txt"), costs = expectedPrintout("mileage_costs_zero.txt");
    expected.insert(expected.end(), logbook.begin(), logbook.end());
    expected.insert(expected.end(), costs.begin(), costs.end());
    EXPECT_TRUE(samePrintout(readFile("LPT1"), expected));
}

TEST_F(ReportRun, ThePrinterIsCreatedAtStartUp) {
    script::type("e");
    runToEnd();
    EXPECT_TRUE(fileExists("LPT1"));
    EXPECT_EQ(readFile("LPT1").size(), 0u);
}

TEST_F(ReportRun, APrinterThatCannotBeOpenedEndsTheProgramBeforeTheScreen) {
    struct Case {
        const char* what;
        bool fifo;
        int code;
    } cases[] = {{"a folder named LPT1", false, 5}, {"a named pipe that no spooler reads", true, 160}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script::clear();
        std::filesystem::remove_all("LPT1");
        if (c.fifo) ASSERT_EQ(mkfifo("LPT1", 0600), 0);
        else std::filesystem::create_directory("LPT1");
        script::type("e");
        EXPECT_EQ(run(), c.code);
        EXPECT_EQ(exitMessage, "Runtime error " + std::to_string(c.code) + " at openPrinter (LPT1)");
        EXPECT_TRUE(script::shown.empty());
        EXPECT_FALSE(script::consoleTakenOver);
    }
}

TEST_F(ReportRun, ANamedPipeCarriesThePrintoutToItsReader) {
    storeTestDay();
    ASSERT_EQ(mkfifo("LPT1", 0600), 0);
    int reader = ::open("LPT1", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    script::type("fje");
    runToEnd();
    Bytes received(4096);
    ssize_t n = ::read(reader, received.data(), received.size());
    ::close(reader);
    ASSERT_GT(n, 0);
    received.resize(static_cast<std::size_t>(n));
    EXPECT_TRUE(samePrintout(received, expectedPrintout("logbook_test_day.txt")));
}

TEST_F(ReportRun, AFailedPrinterWriteIsTheDeviceWriteFault) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    storeTestDay();
    std::filesystem::create_symlink("/dev/full", "LPT1");
    script::type("fje");
    EXPECT_EQ(run(), 160);
    EXPECT_EQ(exitMessage, "Runtime error 160 at printer (LPT1)");
}

}  // namespace

// A paste far longer than the program's type-ahead, in the real binary in
// a real terminal: no key is lost, whether the program reads while the
// paste comes or the paste waits behind a terminal too small to show the
// screen; and the break key in the bytes read behind a full type-ahead
// still acts at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/folder_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"
#include "travel/year_file.h"

namespace {

using Bytes = std::vector<unsigned char>;

class TerminalPaste : public FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        storeTestDay();
    }
    // A year file of the test day alone: R goes straight to the editor.
    void storeTestDay() {
        travel::TravelDay day = travel::testDay();
        auto* p = reinterpret_cast<const unsigned char*>(&day);
        writeFile("KORVA88.DAT", Bytes(p, p + travel::travelDaySize));
    }

    // Day i as typed after N: date, kilometres, destination, hours, kind,
    // then J to take it.
    static int kilometres(int i) { return 100 + i; }
    static std::string destination(int i) { return "Ort " + std::to_string(i); }
    static std::string date(int i) {
        char text[24];
        std::snprintf(text, sizeof text, "%02d.%02d.88", (i - 1) % 28 + 1, (i - 1) / 28 + 1);
        return text;
    }
    static std::string typedDay(int i) {
        return "n" + date(i).substr(0, 6) + "\r" + std::to_string(kilometres(i)) + "\r" + destination(i) +
               "\r8.5\rr\rj";
    }

    // The year file after the run: the test day, then every pasted day.
    void expectDays(int count) {
        Bytes file = readFile("KORVA88.DAT");
        ASSERT_EQ(file.size(), static_cast<std::size_t>(count + 1) * travel::travelDaySize);
        for (int i = 1; i <= count; ++i) {
            SCOPED_TRACE("day " + std::to_string(i));
            travel::TravelDay day;
            std::memcpy(&day, file.data() + i * travel::travelDaySize, sizeof day);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(day.date.chars), day.date.length), date(i));
            std::int16_t kilometers = day.dayKilometers;  // the packed field, copied out
            EXPECT_EQ(kilometers, kilometres(i));
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(day.destination.chars), day.destination.length),
                      destination(i));
            EXPECT_EQ(day.tripKind, 'R');
        }
    }
};

// Eighty days and the two E that save them and end the program: about
// 2,000 keys, eight times the type-ahead.
TEST_F(TerminalPaste, EveryDayOfALongPasteArrivesInTheYearFile) {
    const int days = 80;
    std::string keys;
    for (int i = 1; i <= days; ++i) keys += typedDay(i);
    keys += "ee";
    ASSERT_GE(keys.size(), 2000u);
    for (bool tooSmall : {false, true}) {
        SCOPED_TRACE(tooSmall ? "pasted while the terminal is too small" : "pasted into the editor");
        storeTestDay();
        std::remove("exitcode");
        TmuxSession session(folder);
        ASSERT_TRUE(session.waitFor("Wahl :"));
        session.sendKeys("r");
        ASSERT_TRUE(session.waitFor("R E I S E T A G E"));
        if (tooSmall) {
            session.resize(60, 20);
            ASSERT_TRUE(session.waitFor("Das Terminal ist zu klein"));
        }
        session.paste(keys);
        if (tooSmall) {
            // Nothing is taken while the notice stands: the paste waits,
            // most of it in the terminal's queue.
            EXPECT_EQ(session.waitForExit(500), -1);
            session.resize(80, 25);
        }
        ASSERT_EQ(session.waitForExit(30000), 0) << session.capture();
        expectDays(days);
    }
}

// The type-ahead full, the break key in the bytes read behind it: it acts
// at once, though the program takes no key while the terminal is too small.
TEST_F(TerminalPaste, TheBreakKeyBehindAFullTypeAheadActsAtOnce) {
    Bytes before = readFile("KORVA88.DAT");
    TmuxSession session(folder);
    ASSERT_TRUE(session.waitFor("Wahl :"));
    session.sendKeys("r");
    ASSERT_TRUE(session.waitFor("R E I S E T A G E"));
    session.resize(60, 20);
    ASSERT_TRUE(session.waitFor("Das Terminal ist zu klein"));
    session.paste(typedDay(1) + std::string(400, 'x') + "\x1c");
    EXPECT_EQ(session.waitForExit(3000), 255);
    EXPECT_EQ(readFile("KORVA88.DAT"), before);
}

}  // namespace

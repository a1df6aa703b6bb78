// The checked entry of a travel day's fields, driven by scripted keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/console.h"
#include "ground/runtime_error.h"
#include "parameters/parameter_set.h"
#include "tests/support/program_fixture.h"
#include "travel/day_checks.h"
#include "travel/field_entry.h"
#include "travel/trip_kinds.h"
#include "travel/year_file.h"

namespace {

// Plays queued keystrokes into the field entries of travel::workDay and checks what they store,
// what they show and how often the bell sounds. A test queues its keys first and then runs an
// entry, which either returns or is cut off by ProgramExit when the keys are used up. Two views of
// the screen serve the checks: the final one, and those recorded while the program waited, found
// by the number of keys read by then. The work day, travel year and script are shared state, so
// table-driven tests clear the script and restore the field under test before each case. A few
// checks call the trip kind text and the date functions directly, without keys.
Text cp(const char* s) {
    // The bytes are taken as they stand, so literals passed here should be plain ASCII: stored
    // text is CP437, where ö is the single byte 148, not the two bytes of UTF-8.
    return Text{reinterpret_cast<const unsigned char*>(s), static_cast<int>(std::strlen(s))};
}

std::string text(Text t) { return std::string(reinterpret_cast<const char*>(t.bytes), t.length); }

// Left column and top row count from 1 on the screen, and window rows count from 1 as well, so
// window row 11 is screen row 6 + 11 - 1 = 16.
constexpr int workLeft = 2, workTop = 6, workWidth = 77;

class FieldEntry : public ProgramTest {
protected:
    // Fills the day with recognisable values, so that a field kept by an empty line or a refusal
    // can be told from one that was overwritten. Nine hours also matter: from five hours on the
    // trip kind is asked for, below that it is not.
    void SetUp() override {
        ProgramTest::SetUp();
        console::reset(0x07);
        console::selectWindow(console::workWindow);
        console::selectColours(console::inputColours);
        setTravelYear("1989");
        auto& day = travel::workDay;
        day.date.assign(cp("11.11.11"));
        day.dayKilometers = 77;
        day.destination.assign(cp("Vorlage"));
        day.tripKind = 'Z';
        day.hoursAbsent = real48::fromInteger(9);
    }
    static void setTravelYear(const char* year) { parameters::parameterSet.travelYear.assign(cp(year)); }

    // Queues a typed line ended by Enter.
    static void line(const std::string& typed) {
        // Enter counts as a key too, so a line of n ASCII characters moves the key count on by n +
        // 1; the row checks rely on this.
        script::type(typed);
        script::press(13);
    }
    // Runs an entry; false when it was still waiting when the keys ran out.
    template <typename F>
    static bool enter(F entry) {
        try {
            entry();
            return true;
        } catch (const ProgramExit&) {
            // Any ProgramExit ends up here, whatever its cause; other exceptions pass through and
            // fail the test.
            return false;
        }
    }
    // A row of the work window as it stands now.
    static std::string workRow(int row) { return script::windowRow(console::screen, workLeft, workTop, workWidth, row); }
    // The work window row shown while the program waited after `keys` keys.
    static std::string shownRow(int keys, int row) {
        // The first screen with this key count wins if several were recorded.
        for (const auto& s : script::shown)
            if (s.keysRead == keys) return script::windowRow(s.screen, workLeft, workTop, workWidth, row);
        // A missing screen yields a readable text instead of an exception, so the comparison in
        // the test fails and says which key count was not found.
        return "(no screen after " + std::to_string(keys) + " keys)";
    }
    static std::string area(int row, int column, int width) {
        // Columns count from 1 but substr from 0, and substr counts bytes. An umlaut takes two
        // bytes, so one before the column would shift the result.
        std::string r = workRow(row);
        // Rows are UTF-8; the areas tested hold ASCII only before the column.
        return r.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width));
    }
    static std::string date() { return text(travel::workDay.date.text()); }
};

// The messages are UTF-8 like the rows they are compared with, so the ß in the second adds one
// byte to its size on both sides.
const std::string formMessage = "Datum in der Form Tag.Monat. eingeben ! ";
const std::string rangeMessage = "Datum muß zwischen dem 1.1.1980 und dem 31.12.2030 liegen !";

// Exactly one of stored and message is set in each case; the test picks its branch by message and
// compares stored only when message is null.
struct DateCase {
    const char* travelYear;
    const char* typed;
    const char* stored;     // nullptr when refused
    const std::string* message;
};

TEST_F(FieldEntry, ADateTakesTheTravelYearOrIsRefusedForItsFormOrRange) {
    // The last two digits of a four-digit travel year are appended to what was typed: 5.3. becomes
    // 5.3.89, and 1.1.0 becomes 1.1.089, which still gives 89. Hence 5.3.90 is refused under 1989,
    // as 5.3.9089, but taken under the travel year 89, which appends nothing. A date of ten
    // characters, such as 01.01.2030, leaves no room for the digits and keeps its own year.
    const DateCase cases[] = {
        {"1989", "5.3.", "05.03.89", nullptr},
        {"1989", "12.11.", "12.11.89", nullptr},
        {"1989", "", "11.11.11", nullptr},
        {"1989", "5.3", nullptr, &formMessage},
        {"1989", "5..", nullptr, &formMessage},
        {"1989", ".3.", nullptr, &formMessage},
        {"1989", "123.4.", nullptr, &formMessage},
        {"1989", "31.4.", nullptr, &rangeMessage},
        {"1989", "29.2.", nullptr, &rangeMessage},
        {"1988", "29.2.", "29.02.88", nullptr},
        {"1989", "a.3.", nullptr, &rangeMessage},
        {"1989", "1.1.0", "01.01.89", nullptr},
        {"1989", "01.01.2030", "01.01.30", nullptr},
        {"1989", "01.01.2031", nullptr, &rangeMessage},
        {"1989", "01.01.1979", nullptr, &rangeMessage},
        {"1989", "5.3.90", nullptr, &rangeMessage},
        {"1989", "1.1.x", "01.01.00", nullptr},
        {"1989", "01.01.2000", "01.01.00", nullptr},
        {"1989", "31.12.1980", "31.12.80", nullptr},
        // A travel year without two year digits appends none: the date
        // needs its year typed.
        {"89", "5.3.", nullptr, &rangeMessage},
        {"89", "5.3.90", "05.03.90", nullptr},
        {"89", "5.3", nullptr, &formMessage},
        {"89", "5.3.x", nullptr, &rangeMessage},
        {"89", "5.3. ", nullptr, &rangeMessage},
        {"198", "5.3.", nullptr, &rangeMessage},
        {"198", "5.3.1990", "05.03.90", nullptr},
        {"19x9", "5.3.", nullptr, &rangeMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.travelYear) + " / " + c.typed);
        // Clearing also restarts the key count, the bell count and the recorded screens, so each
        // case counts from zero.
        script::clear();
        setTravelYear(c.travelYear);
        // An accepted case leaves its own date behind, while refused and empty cases expect the
        // old one.
        travel::workDay.date.assign(cp("11.11.11"));
        line(c.typed);
        // For 5.3 this is 3 + 1 = 4: the message is looked for on the screen that stood after the
        // fourth key, before the dismissing key was read.
        int typedKeys = static_cast<int>(std::strlen(c.typed)) + 1;
        // After a refusal the entry waits for a key and then asks again. Without these two keys
        // the script would run dry and enter would return false.
        if (c.message) {
            script::type("x");  // dismisses the message
            script::press(13);  // then Enter keeps the date
        }
        ASSERT_TRUE(enter(travel::enterDate));
        if (c.message) {
            EXPECT_EQ(shownRow(typedKeys, 11).substr(0, c.message->size()), *c.message);
            EXPECT_EQ(script::bells, 1);
            EXPECT_EQ(date(), "11.11.11");
        } else {
            EXPECT_EQ(script::bells, 0);
            EXPECT_EQ(date(), c.stored);
        }
        // Eight characters of date between two blanks fill columns 19 to 28, whether the date is
        // new or was kept.
        EXPECT_EQ(area(5, 19, 10), " " + date() + " ");
        EXPECT_EQ(workRow(11), std::string(77, ' '));
    }
}

// Key counts: 31.4. and Enter make 6, where the message stands; the cursor key counts as one, so
// the cleared screen is the one after 7.
TEST_F(FieldEntry, RefusalBlanksTheInputAndShowsTheMessageInInputColours) {
    line("31.4.");
    script::pressExtended(72);  // a key without a character dismisses as well
    line("1.5.");
    ASSERT_TRUE(enter(travel::enterDate));
    const script::Shown* waiting = nullptr;
    // Without a break the last screen with this count is taken, unlike shownRow, which takes the
    // first.
    for (const auto& s : script::shown)
        if (s.keysRead == 6) waiting = &s;
    ASSERT_NE(waiting, nullptr);
    // The screen array counts from 0, so both window coordinates lose one more: row 6 + 11 - 2 =
    // 15, column 2 - 1 = 1. The colour 0x70 is black on light grey.
    EXPECT_EQ(waiting->screen[workTop + 11 - 2][workLeft - 1].colour, 0x70);
    EXPECT_EQ(script::bells, 1);
    // The next try starts on a blank input area and message row.
    EXPECT_EQ(shownRow(7, 5).substr(19, 9), std::string(9, ' '));
    EXPECT_EQ(shownRow(7, 11), std::string(77, ' '));
    EXPECT_EQ(date(), "01.05.89");
}

TEST_F(FieldEntry, OnlyKilometersFrom1To999AreTakenAndAnEmptyFieldKeepsTheOld) {
    // Zero can stand for a refusal because 0 kilometres is itself refused. 65537 guards against a
    // cut to 16 bits, which would turn it into the acceptable 1.
    const struct {
        const char* typed;
        int kept;  // 0 when refused
    } cases[] = {{"999", 999}, {"1", 1}, {" 42", 42}, {"", 77}, {"0", 0}, {"1000", 0},
                 {"65537", 0}, {"12a", 0}, {"-5", 0}, {"123456", 0}, {"99 x", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        script::clear();
        travel::workDay.dayKilometers = 77;
        line(c.typed);
        if (c.kept == 0) {
            script::type("x");
            script::press(13);
        }
        ASSERT_TRUE(enter(travel::enterDayKilometers));
        if (c.kept == 0) {
            EXPECT_EQ(shownRow(static_cast<int>(std::strlen(c.typed)) + 1, 11).substr(0, 37),
                      " Eingabefehler ! Bitte wiederholen ! ");
            EXPECT_EQ(int{travel::workDay.dayKilometers}, 77);
        } else {
            EXPECT_EQ(int{travel::workDay.dayKilometers}, c.kept);
        }
        char shown[8];
        // The number is right-aligned in four columns with a blank after it, so 77 gives two
        // blanks, 77 and a blank: the five columns from 60 on.
        std::snprintf(shown, sizeof shown, "%4d ", travel::workDay.dayKilometers);
        EXPECT_EQ(area(5, 60, 5), shown);
    }
}

TEST_F(FieldEntry, ADestinationOfUpTo39CharactersIsTakenInCp437AndALongerOneRefused) {
    const std::string longest(39, 'd');
    line(longest);
    ASSERT_TRUE(enter(travel::enterDestination));
    EXPECT_EQ(text(travel::workDay.destination.text()), longest);
    EXPECT_EQ(area(7, 19, 41), " " + longest + " ");

    // One character over the limit and several over it meet the same refusal, and the 39
    // characters stored above must survive both.
    for (int length : {40, 45}) {
        script::clear();
        line(std::string(static_cast<std::size_t>(length), 'e'));
        script::type("x");
        script::press(13);
        ASSERT_TRUE(enter(travel::enterDestination));
        EXPECT_EQ(shownRow(length + 1, 11).substr(0, 41), " Reiseziel zu lang ! Bitte wiederholen ! ");
        EXPECT_EQ(text(travel::workDay.destination.text()), longest);
    }

    script::clear();
    line("Köln, Bonn");
    ASSERT_TRUE(enter(travel::enterDestination));
    // Ten characters typed give ten stored bytes, though the same name takes eleven bytes in
    // UTF-8; the row check below therefore spans twelve bytes for eleven columns.
    EXPECT_EQ(travel::workDay.destination.size(), 10);
    EXPECT_EQ(travel::workDay.destination.at(1), 148);  // ö in CP437
    EXPECT_EQ(workRow(7).substr(18, 12), " Köln, Bonn");
}

// The limits are finer than a plain range: 24.98 is taken but 7.99 and 25 are not, and a decimal
// point needs digits on both sides, so .5 and 7. are refused.
TEST_F(FieldEntry, OnlyHoursAbove0To24WithAtMostTwoDecimalsAreTakenAndAnEmptyFieldKeepsTheOld) {
    const struct {
        const char* typed;
        const char* shown;  // nullptr when refused
        long double value;
    } cases[] = {
        {"5", "  5.00 ", 5},      {"7.5", "  7.50 ", 7.5},  {"24.98", " 24.98 ", 24.98L},
        {"7.25", "  7.25 ", 7.25}, {"7.05", "  7.05 ", 7.05L}, {"12.0", " 12.00 ", 12},
        {"0.5", "  0.50 ", 0.5},  {"", "  3.50 ", 3.5},
        {"25", nullptr, 0},  {"0", nullptr, 0},  {"0.0", nullptr, 0},  {"7.99", nullptr, 0},
        {"7.123", nullptr, 0}, {"7.", nullptr, 0}, {".5", nullptr, 0},  {"x.5", nullptr, 0},
        {"123", nullptr, 0}, {"-1", nullptr, 0}, {"25.0", nullptr, 0}, {"1.2.3", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        script::clear();
        // 3.5 is exact in binary, so a kept value can be compared for equality below; a typed 7.05
        // is not and needs a tolerance.
        travel::workDay.hoursAbsent = real48::fromLongDouble(3.5L);
        line(c.typed);
        if (!c.shown) {
            script::type("x");
            script::press(13);
        }
        ASSERT_TRUE(enter(travel::enterHoursAbsent));
        long double hours = real48::toLongDouble(travel::workDay.hoursAbsent);
        if (c.shown) {
            EXPECT_EQ(area(9, 19, 7), c.shown);
            // An empty line has no typed number to compare; the shown 3.50 already tells that the
            // old hours were kept.
            if (*c.typed) {
                EXPECT_NEAR(static_cast<double>(hours), static_cast<double>(c.value), 1e-9);
            }
        } else {
            EXPECT_EQ(shownRow(static_cast<int>(std::strlen(c.typed)) + 1, 11).substr(0, 39),
                      " Falsche Eingabe ! Bitte wiederholen ! ");
            EXPECT_EQ(hours, 3.5L);
            EXPECT_EQ(area(9, 19, 7), "  3.50 ");
        }
    }
}

TEST_F(FieldEntry, BelowFiveHoursTheKindIsSWithoutAQuestionAndFromFiveOnlyGRZAreTaken) {
    // Below five hours the kind is S without a question.
    travel::workDay.hoursAbsent = real48::fromLongDouble(4.98L);
    // No keys are queued, so a return value of true proves that the entry finished without waiting
    // for input.
    ASSERT_TRUE(enter(travel::enterTripKind));
    EXPECT_EQ(travel::workDay.tripKind, 'S');
    EXPECT_EQ(script::keysRead, 0);
    EXPECT_EQ(area(9, 52, 22), " sonst. berufl. Fahrt ");

    // From five hours on the user chooses; Enter keeps even an S.
    travel::workDay.hoursAbsent = real48::fromInteger(5);
    // Both letter cases are taken and stored as capitals. An S can be kept by Enter but not typed:
    // from five hours on, s is refused.
    const struct {
        const char* typed;
        unsigned char kind;  // 0 when refused
        const char* shown;
    } cases[] = {{"r", 'R', " Eintagesdienstreise  "}, {"G", 'G', " Dienstgang           "},
                 {"z", 'Z', " Mehrtagesdienstreise "}, {"", 'S', " sonst. berufl. Fahrt "},
                 {"x", 0, nullptr},                   {"s", 0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        script::clear();
        travel::workDay.tripKind = 'S';
        line(c.typed);
        if (!c.kind) {
            script::type("x");
            // The second answer is g instead of a bare Enter, so the G found afterwards shows that
            // the question was really asked again; a kept S would not.
            line("g");
        }
        ASSERT_TRUE(enter(travel::enterTripKind));
        if (c.kind) {
            EXPECT_EQ(travel::workDay.tripKind, c.kind);
            EXPECT_EQ(area(9, 52, 22), c.shown);
        } else {
            // Each refused answer is one character, so with Enter the message stands after key 2.
            EXPECT_EQ(shownRow(2, 11).substr(0, 39), " Falsche Eingabe ! Bitte wiederholen ! ");
            EXPECT_EQ(script::bells, 1);
            EXPECT_EQ(travel::workDay.tripKind, 'G');
        }
    }
}

TEST_F(FieldEntry, TripKindTextIsAlwaysTwentyTwoCharacters) {
    // The equal length lets a short text such as Dienstgang, padded with blanks, cover a longer
    // one in the 22 columns from 52 on.
    for (unsigned char kind : {'G', 'R', 'Z', 'S'}) EXPECT_EQ(travel::tripKindText(kind).length, 22);
    EXPECT_EQ(travel::tripKindText('X').length, 0);
    // Lower case is not recognised here, so the kind must be stored as a capital, as the entry
    // does.
    EXPECT_EQ(travel::tripKindText('g').length, 0);
}

const std::string question = " Soll Reisetag so übernommen werden ? J / N : ";

// Five Enters pass the five fields, and the question then stands after keys 5, 6 and 7, since x
// and Enter are no answers. The j counts at once, without an Enter.
TEST_F(FieldEntry, ConfirmationAsksUntilJOrN) {
    // Two different numbers, so that the day shown at column 24 and the count at column 55 cannot
    // be confused.
    travel::currentDay = 4;
    travel::dayCount = 3;
    for (int i = 0; i < 5; ++i) script::press(13);  // every field kept
    script::type("x");
    script::press(13);
    script::type("j");
    ASSERT_TRUE(enter(travel::enterTravelDay));
    EXPECT_EQ(shownRow(5, 11).substr(0, question.size()), question);
    EXPECT_EQ(shownRow(6, 11).substr(0, question.size()), question);
    EXPECT_EQ(shownRow(7, 11).substr(0, question.size()), question);
    EXPECT_EQ(workRow(11), std::string(77, ' '));
    EXPECT_EQ(area(3, 24, 5), "   4 ");
    EXPECT_EQ(area(3, 55, 5), "   3 ");
    EXPECT_EQ(console::currentColour(), 0x0F);
    EXPECT_EQ(date(), "11.11.11");
    EXPECT_EQ(travel::workDay.tripKind, 'Z');
}

TEST_F(FieldEntry, NTypesTheFieldsAgainAndKeepsTheFirstPass) {
    line("5.3.");
    line("120");
    line("Köln");
    line("8.5");
    line("r");
    script::type("n");
    for (int i = 0; i < 5; ++i) script::press(13);
    script::type("J");
    ASSERT_TRUE(enter(travel::enterTravelDay));
    EXPECT_FALSE(script::ranOutOfKeys);
    EXPECT_EQ(date(), "05.03.89");
    EXPECT_EQ(int{travel::workDay.dayKilometers}, 120);
    // Hex 94 is 148, the ö of CP437; the escape ends before the l, which is no hex digit.
    EXPECT_EQ(text(travel::workDay.destination.text()), "K\x94ln");
    EXPECT_EQ(real48::toLongDouble(travel::workDay.hoursAbsent), real48::toLongDouble(real48::fromLongDouble(8.5L)));
    EXPECT_EQ(travel::workDay.tripKind, 'R');
}

TEST_F(FieldEntry, ADateSplitsIntoItsPartsAndIsValidOnlyFrom1980To2030) {
    travel::DateParts p{};
    ASSERT_TRUE(travel::parseDate(cp("5.3.89"), p));
    EXPECT_EQ(p.day, 5);
    EXPECT_EQ(p.month, 3);
    EXPECT_EQ(p.year, 1989);
    // 89 was widened to 1989, but 45 stays 45, a year outside the valid range.
    ASSERT_TRUE(travel::parseDate(cp("1.2.45"), p));
    EXPECT_EQ(p.year, 45);
    EXPECT_FALSE(travel::parseDate(cp("1.2"), p));

    // The dates stand on both sides of each limit: the first and last valid day and their
    // neighbours, 29 February in a leap year and a common one, the end of a 30-day month, and day
    // and month zero.
    const struct {
        int day, month, year;
        bool valid;
    } dates[] = {{1, 1, 1980, true},  {31, 12, 2030, true}, {31, 12, 1979, false}, {1, 1, 2031, false},
                 {29, 2, 2000, true}, {29, 2, 1989, false}, {30, 4, 1989, true},   {31, 4, 1989, false},
                 {0, 1, 1989, false}, {1, 13, 1989, false}, {1, 0, 1989, false}};
    for (const auto& d : dates)
        EXPECT_EQ(travel::isValidDate({d.day, d.month, d.year}), d.valid) << d.day << "." << d.month << "." << d.year;
}

}  // namespace

// The lines of the change journal: the UTC time, an entry written and read
// back, the states a journal can stand for, the longest entry, and lines
// that are no entries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ground/hex_text.h"
#include "tests/support/journal_fixture.h"
#include "travel/journal_line.h"

namespace {

using namespace travel::journal;
using travel::TravelDay;

std::string timeText(std::time_t t) {
    char out[timeLength];
    formatTime(t, out);
    return std::string(out, timeLength);
}

Days daysOf(const std::vector<TravelDay>& days) { return {days.data(), static_cast<int>(days.size())}; }

Entry head(std::int64_t number, EntryKind kind, const char* writer = "korvane 1.0.0") {
    Entry e{};
    e.number = number;
    formatTime(599999999, e.time);
    e.writerLength = static_cast<int>(std::strlen(writer));
    std::memcpy(e.writer, writer, static_cast<std::size_t>(e.writerLength));
    e.kind = kind;
    for (int i = 0; i < sha256::digestSize; ++i) e.previous.bytes[i] = static_cast<unsigned char>(i);
    return e;
}

std::string line(const Entry& h, const std::vector<TravelDay>& before, const std::vector<TravelDay>& after) {
    std::string out(lineCapacity, '\0');
    out.resize(formatEntry(out.data(), h, daysOf(before), daysOf(after)));
    return out;
}

// Three days; then day 2 changed and a day 4 appended.
std::vector<TravelDay> before() { return journalFixture::threeDays(); }
std::vector<TravelDay> after() {
    std::vector<TravelDay> days = journalFixture::threeDays();
    days[1].dayKilometers = 36;
    days.push_back(journalFixture::travelDay("05.02.88", 12, cp437("Brühl"), 'S', 2));
    return days;
}

TEST(JournalLine, TimesAreWrittenInUtc) {
    const struct {
        std::time_t t;
        const char* text;
    } cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {599999999, "1989-01-05T10:39:59Z"},
        {951782400, "2000-02-29T00:00:00Z"},
        {1709251199, "2024-02-29T23:59:59Z"},
        {4107542400, "2100-03-01T00:00:00Z"},  // 2100 has no 29 February
        {-5, "1970-01-01T00:00:00Z"},          // a clock before 1970 is held there
    };
    for (const auto& c : cases) EXPECT_EQ(timeText(c.t), c.text) << c.t;
}

TEST(JournalLine, AnEntryReadsBackAsItWasWritten) {
    std::string text = line(head(7, EntryKind::changedDays), before(), after());
    ASSERT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\n'), text.size() - 1);
    Entry e;
    ASSERT_EQ(parseEntry(text.data(), text.size() - 1, e), nullptr);
    EXPECT_EQ(e.number, 7);
    EXPECT_EQ(std::string(e.time, timeLength), "1989-01-05T10:39:59Z");
    EXPECT_EQ(std::string(e.writer, static_cast<std::size_t>(e.writerLength)), "korvane 1.0.0");
    EXPECT_EQ(e.kind, EntryKind::changedDays);
    EXPECT_EQ(e.dayCount, 4);
    EXPECT_EQ(e.before, digestOf(daysOf(before())));
    EXPECT_EQ(e.after, digestOf(daysOf(after())));
    EXPECT_EQ(e.previous, head(1, EntryKind::start).previous);

    ChangeCursor cursor = changesOf(e);
    DayChange c;
    ASSERT_TRUE(nextChange(cursor, c));
    EXPECT_EQ(c.day, 2);
    ASSERT_TRUE(c.hasBefore && c.hasAfter);
    EXPECT_EQ(std::memcmp(&c.before, &before()[1], 59), 0);
    EXPECT_EQ(std::memcmp(&c.after, &after()[1], 59), 0);
    ASSERT_TRUE(nextChange(cursor, c));
    EXPECT_EQ(c.day, 4);
    EXPECT_FALSE(c.hasBefore);
    EXPECT_EQ(std::memcmp(&c.after, &after()[3], 59), 0);
    EXPECT_FALSE(nextChange(cursor, c));
}

TEST(JournalLine, TheKindOfASaveFollowsItsChanges) {
    std::vector<TravelDay> appended = before();
    appended.push_back(after()[3]);
    std::vector<TravelDay> shorter = before();
    shorter.pop_back();
    EXPECT_EQ(kindOfSave(daysOf(before()), daysOf(before())), EntryKind::unchanged);
    EXPECT_EQ(kindOfSave(daysOf(before()), daysOf(appended)), EntryKind::newDays);
    EXPECT_EQ(kindOfSave(daysOf(before()), daysOf(after())), EntryKind::changedDays);
    EXPECT_EQ(kindOfSave(daysOf(before()), daysOf(shorter)), EntryKind::changedDays);
    // A day dropped from the end has no record after.
    std::string changes(lineCapacity, '\0');
    changes.resize(formatChanges(changes.data(), daysOf(before()), daysOf(shorter)));
    std::vector<char> record(recordHexLength);
    hexText::write(reinterpret_cast<const unsigned char*>(&before()[2]), 59, record.data());
    EXPECT_EQ(changes, "3:" + std::string(record.begin(), record.end()) + ":");
}

// A year file is in the journal's state after its last entry, or in the
// one before it, unless that entry starts the journal: before the start
// there was nothing the journal vouches for.
TEST(JournalLine, AYearFileIsInTheStateAfterTheLastEntryOrBeforeASave) {
    const sha256::Digest beforeSave = digestOf(daysOf(before())), afterSave = digestOf(daysOf(after())),
                         neither = digestOf(Days{nullptr, 0});
    const struct {
        std::int64_t number;
        sha256::Digest days;
        bool isState;
    } cases[] = {
        {1, afterSave, true}, {1, beforeSave, false}, {1, neither, false},
        {2, afterSave, true}, {2, beforeSave, true},  {2, neither, false},
    };
    for (const auto& c : cases) {
        Entry last = head(c.number, c.number == 1 ? EntryKind::start : EntryKind::changedDays);
        last.before = beforeSave;
        last.after = afterSave;
        EXPECT_EQ(isStateOf(c.days, last), c.isState) << "entry " << c.number << ", case " << (&c - cases);
    }
}

TEST(JournalLine, TheLongestEntryFitsItsBuffer) {
    std::vector<TravelDay> all(365), other(365);
    for (int i = 0; i < 365; ++i) {
        all[static_cast<std::size_t>(i)] = journalFixture::travelDay("01.01.88", i, cp437("A"), 'S', 1);
        other[static_cast<std::size_t>(i)] = journalFixture::travelDay("01.01.88", i + 1, cp437("B"), 'S', 1);
    }
    std::string text =
        line(head(largestNumber, EntryKind::unchanged, "0123456789012345678901234567890123456789"), all, other);
    EXPECT_LE(text.size(), lineCapacity);
    EXPECT_GT(text.size(), lineCapacity - 200);  // days below 100 have fewer digits
    Entry e;
    EXPECT_EQ(parseEntry(text.data(), text.size() - 1, e), nullptr);
}

std::vector<std::string> fieldsOf(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
        fields.push_back(text.substr(start, bar - start));
    fields.push_back(text.substr(start));
    return fields;
}

std::string joined(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "|" : "") + fields[i];
    return out;
}

TEST(JournalLine, LinesThatAreNoEntriesAreRefused) {
    std::string valid = line(head(7, EntryKind::changedDays), before(), after());
    valid.pop_back();
    const std::vector<std::string> good = fieldsOf(valid);
    ASSERT_EQ(good.size(), 9u);
    const std::string record(recordHexLength, 'a');
    const struct {
        const char* what;
        int field;  // -1: the whole line
        std::string text;
    } cases[] = {
        {"an empty line", -1, ""},
        {"eight fields", -1, valid.substr(0, valid.rfind('|'))},
        {"ten fields", -1, valid + "|"},
        {"a number with a leading zero", 0, "07"},
        {"number 0", 0, "0"},
        {"a number of 19 digits", 0, "1234567890123456789"},
        {"a 29 February of 1989", 1, "1989-02-29T10:00:00Z"},
        {"a local time", 1, "1989-01-05T10:39:59+"},
        {"hour 24", 1, "1989-01-05T24:00:00Z"},
        {"no writer", 2, ""},
        {"a writer of 41 characters", 2, std::string(41, 'k')},
        {"a writer with a tab", 2, "korvane\t1.0.0"},
        {"an unknown kind", 3, "deleted"},
        {"366 days", 4, "366"},
        {"a digest in capitals", 5, std::string(64, 'A')},
        {"a digest of 63 digits", 7, std::string(63, 'a')},
        {"days not in ascending order", 6, "4::" + record + ",2:" + record + ":" + record},
        {"the same day twice", 6, "2::" + record + ",2::" + record},
        {"day 0", 6, "0::" + record},
        {"day 366", 6, "366::" + record},
        {"a change with no record", 6, "2::"},
        {"a record of 58 bytes", 6, "2::" + record.substr(2)},
        {"a comma at the end", 6, "2::" + record + ","},
        {"a third colon", 6, "2::" + record + ":"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = c.text;
        if (c.field >= 0) {
            std::vector<std::string> fields = good;
            fields[static_cast<std::size_t>(c.field)] = c.text;
            text = joined(fields);
        }
        Entry e;
        const char* problem = parseEntry(text.data(), text.size(), e);
        ASSERT_NE(problem, nullptr);
        EXPECT_GT(std::strlen(problem), 10u);
    }
}

}  // namespace

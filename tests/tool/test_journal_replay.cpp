// The replay of a journal in memory (tool::checkJournal) over every kind of
// step a save can make: days changed, appended and dropped, interrupted
// saves one after another, a year emptied and begun again; the kind of a
// save held against its changes; and CHANGES fields that parse but are not
// what the program writes for their step.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ground/hex_text.h"
#include "tests/support/journal_fixture.h"
#include "tool/journal/journal_check.h"
#include "travel/journal_line.h"

namespace {

using namespace travel::journal;
using travel::TravelDay;
using State = std::vector<TravelDay>;
using Bytes = std::vector<unsigned char>;

Days daysOf(const State& s) { return {s.data(), static_cast<int>(s.size())}; }

Bytes bytesOf(const State& s) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    return Bytes(p, p + s.size() * travel::travelDaySize);
}

std::string hexOf(const TravelDay& d) {
    std::string out(recordHexLength, ' ');
    hexText::write(reinterpret_cast<const unsigned char*>(&d), travel::travelDaySize, out.data());
    return out;
}

// Lines written as the program writes them, each chained to the one before.
class Journal {
public:
    // changes, when given, stands in the line in place of the CHANGES the
    // program writes.
    Journal& save(const State& before, const State& after, EntryKind kind, const std::string* changes = nullptr) {
        Entry head{};
        head.number = ++number_;
        formatTime(599616000 + 86400L * number_, head.time);
        std::memcpy(head.writer, "korvane 1.0.0", 13);
        head.writerLength = 13;
        head.kind = kind;
        head.previous = previous_;
        std::string line(lineCapacity, '\0');
        line.resize(formatEntry(line.data(), head, daysOf(before), daysOf(after)) - 1);
        if (changes) {
            std::size_t begin = 0;
            for (int bar = 0; bar < 6; ++bar) begin = line.find('|', begin) + 1;
            line.replace(begin, line.find('|', begin) - begin, *changes);
        }
        previous_ = sha256::of(reinterpret_cast<const unsigned char*>(line.data()), line.size());
        text += line + "\n";
        return *this;
    }
    std::string text;

private:
    long long number_ = 0;
    sha256::Digest previous_{};
};

TravelDay day(const char* date, int kilometers, Text destination) {
    return journalFixture::travelDay(date, kilometers, destination, 'S', 3);
}

TEST(JournalReplay, EveryKindOfStepReplaysToTheYearFile) {
    const State s1 = journalFixture::threeDays();
    State s2 = s1;
    s2[1].dayKilometers = 36;
    State s3 = s2;
    s3.push_back(day("05.02.88", 12, cp437("Brühl")));
    const State s4(s3.begin(), s3.begin() + 2);  // days 3 and 4 dropped
    State s5 = s3;
    s5[0].dayKilometers = 121;
    s5.push_back(day("06.02.88", 40, cp437("Bonn")));
    const State empty, s8 = {day("07.02.88", 7, cp437("Porz"))};
    Journal j;
    j.save(empty, s1, EntryKind::start)
        .save(s1, s2, EntryKind::changedDays)
        .save(s2, s3, EntryKind::newDays)
        .save(s3, s4, EntryKind::import)        // never reached the year file,
        .save(s3, s5, EntryKind::changedDays)   // nor did this one,
        .save(s3, s3, EntryKind::unchanged)     // which starts from the same state
        .save(s3, empty, EntryKind::import)
        .save(empty, s8, EntryKind::newDays);
    tool::JournalCheck check = tool::checkJournal(j.text, bytesOf(s8));
    EXPECT_TRUE(check.inOrder) << check.finding;
    EXPECT_EQ(check.entryCount, 8);
    EXPECT_EQ(check.lastChangeTime, "1989-01-09T00:00:00Z");
    const char* interrupted = " wurde geschrieben, die Fahrtendatei aber nicht mehr ersetzt (Speichern unterbrochen); ";
    EXPECT_EQ(check.notes, (std::vector<std::string>{"Eintrag 4" + std::string(interrupted) +
                                                         "Eintrag 5 geht vom Stand davor aus.",
                                                     "Eintrag 5" + std::string(interrupted) +
                                                         "Eintrag 6 geht vom Stand davor aus."}));

    // The state a dropped day came back in is the one that was saved.
    Journal after;
    after.save(empty, s1, EntryKind::start).save(s1, s4, EntryKind::import).save(s1, s2, EntryKind::changedDays);
    check = tool::checkJournal(after.text, bytesOf(s2));
    EXPECT_TRUE(check.inOrder) << check.finding;
    EXPECT_EQ(check.notes.size(), 1u);
}

// new, changed and unchanged must be what the changes make of the step.
TEST(JournalReplay, AKindItsChangesContradictIsABreak) {
    const State s = journalFixture::threeDays();
    State changed = s, changedAndLonger = s, longer = s;
    changed[2].dayKilometers = 301;
    longer.push_back(day("05.02.88", 12, cp437("Brühl")));
    changedAndLonger[0].dayKilometers = 1;
    changedAndLonger.push_back(day("05.02.88", 12, cp437("Brühl")));
    const State shorter(s.begin(), s.begin() + 1);
    const State steps[] = {s, changed, longer, changedAndLonger, shorter, State{}};
    for (const State& after : steps)
        for (EntryKind kind : {EntryKind::newDays, EntryKind::changedDays, EntryKind::unchanged}) {
            SCOPED_TRACE(std::to_string(after.size()) + " days, " + kindKeyword(kind));
            Journal j;
            j.save({}, s, EntryKind::start).save(s, after, kind);
            tool::JournalCheck check = tool::checkJournal(j.text, bytesOf(after));
            bool fits = kind == kindOfSave(daysOf(s), daysOf(after));
            EXPECT_EQ(check.inOrder, fits) << check.finding;
            if (!fits) {
                EXPECT_EQ(check.finding, "Eintrag 2 wurde verändert: seine Art passt nicht zu seinen Änderungen.");
            }
        }
}

// CHANGES that parse, whose AFTER is right, but that are not exactly what
// the program writes from the state before to the state they lead to.
TEST(JournalReplay, ChangesOtherThanTheProgramWritesAreABreak) {
    const State s = journalFixture::threeDays();
    State changed = s, longer = s;
    changed[1].dayKilometers = 36;
    const TravelDay extra = day("05.02.88", 12, cp437("Brühl"));
    longer.push_back(extra);
    const State shorter(s.begin(), s.begin() + 2);
    std::string wrongOld = hexOf(s[1]);
    wrongOld[20] = wrongOld[20] == '0' ? '1' : '0';
    const struct {
        const char* what;
        const State& after;
        std::string changes;
    } cases[] = {
        {"an old record edited", changed, "2:" + wrongOld + ":" + hexOf(changed[1])},
        {"an old record left out", changed, "2::" + hexOf(changed[1])},
        {"a new record left out", changed, "2:" + hexOf(s[1]) + ":"},
        {"a day listed that did not change", changed,
         "1:" + hexOf(s[0]) + ":" + hexOf(s[0]) + ",2:" + hexOf(s[1]) + ":" + hexOf(changed[1])},
        {"an appended day left out", longer, ""},
        {"an appended day with an old record", longer, "4:" + hexOf(extra) + ":" + hexOf(extra)},
        {"a dropped day left out", shorter, ""},
        {"a dropped day with a new record", shorter, "3:" + hexOf(s[2]) + ":" + hexOf(s[2])},
        {"a day behind both states", s, "4::" + hexOf(extra)},
        {"a day dropped from behind both states", s, "4:" + hexOf(extra) + ":"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Journal fine, j;
        fine.save({}, s, EntryKind::start).save(s, c.after, EntryKind::import);
        ASSERT_TRUE(tool::checkJournal(fine.text, bytesOf(c.after)).inOrder);
        j.save({}, s, EntryKind::start).save(s, c.after, EntryKind::import, &c.changes);
        tool::JournalCheck check = tool::checkJournal(j.text, bytesOf(c.after));
        EXPECT_FALSE(check.inOrder);
        EXPECT_EQ(check.finding, "Eintrag 2 wurde verändert: seine Tagesänderungen passen nicht zum Stand davor.");
        EXPECT_EQ(check.checkedLines, 2);
    }
}

}  // namespace

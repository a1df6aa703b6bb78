// A storm of random keys through the whole program, round after round in
// the same folder: whatever is typed, the program ends cleanly and every
// file it keeps stays well-formed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "ground/real48.h"
#include "ground/runtime_error.h"
#include "tests/support/program_fixture.h"
#include "travel/year_file.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Key codes with their weights; a negative code is a key without a
// character (its scan code negated).
std::vector<int> keyPool(bool withParameterScreen) {
    std::vector<int> pool;
    auto add = [&pool](int code, int weight) { pool.insert(pool.end(), static_cast<std::size_t>(weight), code); };
    const std::string commands = "rfkvpejnasz";
    for (char c = 'a'; c <= 'z'; ++c) {
        bool command = commands.find(c) != std::string::npos;
        if (c == 'p' && !withParameterScreen) continue;
        add(c, command ? 6 : 1);
        add(c - 32, command ? 2 : 0);
    }
    for (char c = '0'; c <= '9'; ++c) add(c, 5);
    add('.', 8);
    for (int umlaut : {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1}) add(umlaut, 1);  // äöüÄÖÜß
    add(13, 30);  // Enter
    add(27, 3);   // Esc
    add(8, 4);    // Backspace
    add(' ', 2);
    add(3, 1);    // Ctrl-C, an ordinary key
    // Cursor keys, Home, End, Del, F1. The second code of such a key is read
    // like a letter: Down (80) is a P to the main menu.
    for (int scan : {72, 80, 75, 77, 71, 79, 83, 59})
        if (scan != 'P' || withParameterScreen) add(-scan, 1);
    return pool;
}

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
int twoDigits(const unsigned char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

// The faults of one stored day against what the field entry accepts; a
// field that holds the test day's value passes, for a new day starts from
// its template and keeps every field left empty. The year of a date need
// not be the travel year's: a typed date of 9 or 10 characters leaves no
// room for the year digits that the entry appends, and its own year counts.
std::string dayFaults(const travel::TravelDay& d) {
    const travel::TravelDay test = travel::testDay();
    std::string faults;
    if (!(d.date == test.date)) {
        const unsigned char* t = d.date.chars;
        bool form = d.date.length == 8 && isDigit(t[0]) && isDigit(t[1]) && t[2] == '.' && isDigit(t[3]) &&
                    isDigit(t[4]) && t[5] == '.' && isDigit(t[6]) && isDigit(t[7]);
        if (!form) {
            faults += " date form;";
        } else {
            int day = twoDigits(t), month = twoDigits(t + 3), yy = twoDigits(t + 6);
            int year = yy >= 80 ? 1900 + yy : 2000 + yy;
            static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            bool valid = year <= 2030 && month >= 1 && month <= 12 && day >= 1 &&
                         day <= lengths[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0);
            if (!valid) faults += " date out of range;";
        }
    }
    if (d.dayKilometers != test.dayKilometers && (d.dayKilometers < 1 || d.dayKilometers > 999))
        faults += " kilometres " + std::to_string(d.dayKilometers) + ";";
    if (!(d.destination == test.destination)) {
        if (d.destination.length > 39) faults += " destination too long;";
        for (int i = 0; i < d.destination.size(); ++i)
            if (d.destination.chars[i] < 32) {
                faults += " control character in the destination;";
                break;
            }
    }
    long double hours = real48::toLongDouble(d.hoursAbsent);
    if (std::memcmp(d.hoursAbsent.bytes, test.hoursAbsent.bytes, 6) != 0) {
        long double hundredths = std::round(hours * 100);
        bool valid = std::fabs(hours * 100 - hundredths) < 1e-4L && hundredths >= 1 && hundredths <= 2498 &&
                     std::fmod(hundredths, 100.0L) <= 98;
        if (!valid) faults += " hours;";
    }
    if (d.tripKind != test.tripKind) {
        bool valid = (d.tripKind == 'G' || d.tripKind == 'R' || d.tripKind == 'Z') && hours >= 5;
        if (!valid) faults += std::string(" trip kind ") + static_cast<char>(d.tripKind) + ";";
    }
    if (hours < 5 && d.tripKind != 'S') faults += " trip kind of a short day;";
    return faults;
}

// Checks every file of the folder; the faults found, empty when none.
std::string folderFaults() {
    std::string faults;
    bool parameterFile = false;
    for (const auto& e : std::filesystem::directory_iterator(".")) {
        std::string name = e.path().filename().string();
        if (name.find(".korvane-") != std::string::npos) faults += name + " left behind\n";
        if (name == "KORVAPAR.DAT") {
            parameterFile = true;
            Bytes p = readFile(name);
            if (p.size() != 90) faults += "parameter file of " + std::to_string(p.size()) + " bytes\n";
            else if (p[0] > 4 || p[5] > 60) faults += "parameter texts longer than their fields\n";
            continue;
        }
        if (name.rfind("KORVA", 0) != 0 || name.size() < 9 || name.substr(name.size() - 4) != ".DAT") continue;
        Bytes file = readFile(name);
        if (file.size() % 59 != 0 || file.size() > 365 * 59) {
            faults += name + " of " + std::to_string(file.size()) + " bytes\n";
            continue;
        }
        for (std::size_t i = 0; i < file.size() / 59; ++i) {
            travel::TravelDay d;
            std::memcpy(static_cast<void*>(&d), file.data() + i * 59, 59);
            std::string f = dayFaults(d);
            if (!f.empty()) faults += name + " day " + std::to_string(i + 1) + ":" + f + "\n";
        }
    }
    if (!parameterFile) faults += "no parameter file\n";
    return faults;
}

class KeyStorm : public ProgramTest {};

TEST_F(KeyStorm, RandomKeysNeverCrashNorSpoilAFile) {
    const unsigned seed = 19880301;
    const int rounds = 400;
    std::mt19937 random(seed);
    // The first half of the rounds stays with the travel year 1988 (no P,
    // the way to another year) until its file is full; the second half
    // goes everywhere.
    const std::vector<int> pools[2] = {keyPool(false), keyPool(true)};
    std::uniform_int_distribution<int> length(20, 1500);

    // The printer swallows everything; the year file of 1988 starts nearly
    // full, so that the storm meets the full table too.
    std::filesystem::create_symlink("/dev/null", "LPT1");
    Bytes start;
    for (int i = 0; i < 350; ++i) {
        travel::TravelDay d = travel::testDay();
        char date[9];
        std::snprintf(date, sizeof date, "%02d.%02d.88", i % 28 + 1, i / 28 % 12 + 1);
        d.date.assign(Text{reinterpret_cast<const unsigned char*>(date), 8});
        d.dayKilometers = static_cast<std::int16_t>(i % 999 + 1);
        d.hoursAbsent = real48::fromInteger(i % 24 + 1);
        d.tripKind = i % 24 + 1 < 5 ? 'S' : "GRZ"[i % 3];
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&d);
        start.insert(start.end(), p, p + 59);
    }
    writeFile("KORVA88.DAT", start);

    int ended[3] = {0, 0, 0};  // by E, by the end of the keys, by an overflow
    for (int round = 1; round <= rounds; ++round) {
        startAfresh();
        int keys = length(random);
        const std::vector<int>& pool = pools[round > rounds / 2];
        std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
        for (int k = 0; k < keys; ++k) {
            int code = pool[pick(random)];
            if (code < 0) script::pressExtended(-code);
            else script::press(code);
        }
        int code = run();
        // An amount typed with a huge exponent may overflow a report's sum:
        // the one runtime error that random keys may rightly cause.
        ASSERT_TRUE(code == 0 || code == errorNumber::breakExit || code == errorNumber::floatingPointOverflow)
            << "seed " << seed << ", round " << round << ": exit code " << code << ", " << exitMessage;
        if (code == errorNumber::breakExit) {
            ASSERT_TRUE(script::ranOutOfKeys) << "seed " << seed << ", round " << round;
        }
        ++ended[code == 0 ? 0 : code == errorNumber::breakExit ? 1 : 2];
        std::string faults = folderFaults();
        ASSERT_EQ(faults, "") << "seed " << seed << ", round " << round;
    }
    // The storm went everywhere: ended by E and by the keys running out,
    // and stored days.
    EXPECT_GT(ended[0], 0);
    EXPECT_GT(ended[1], 0);
    EXPECT_GT(readFile("KORVA88.DAT").size(), start.size());
}

}  // namespace

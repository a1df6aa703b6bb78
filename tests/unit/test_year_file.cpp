// The year file: record layout, names, load, save and their failures.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "parameters/parameter_set.h"
#include "ground/runtime_error.h"
#include "tests/support/program_fixture.h"
#include "travel/year_file.h"
#include "travel/year_file_save.h"

namespace {

using Bytes = std::vector<unsigned char>;

class YearFile : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        setTravelYear("1989");
    }
    static void setTravelYear(const char* year) {
        parameters::parameterSet.travelYear.assign(Text{reinterpret_cast<const unsigned char*>(year),
                                                        static_cast<int>(std::strlen(year))});
    }
    // Runs an operation that must end the program; its exit code.
    template <typename F>
    static int failureCode(F operation) {
        try {
            operation();
        } catch (const ProgramExit& e) {
            return e.code;
        }
        return 0;
    }
    // Records with every byte set, the bytes behind the text lengths too.
    static Bytes patternedRecords(int count) {
        Bytes bytes(static_cast<std::size_t>(count) * 59);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
        for (int r = 0; r < count; ++r) {
            bytes[r * 59 + 0] = 8;   // date length
            bytes[r * 59 + 11] = 5;  // destination length
        }
        return bytes;
    }
};

TEST_F(YearFile, CreateWritesTheTestDayAloneByteForByte) {
    travel::createYearFile();
    Bytes file = readFile("KORVA89.DAT");
    ASSERT_EQ(file.size(), 59u);
    const Bytes dateAndKilometers = {0x08, 0x30, 0x31, 0x2E, 0x30, 0x31, 0x2E, 0x38, 0x30, 0x00, 0x00};
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 11), dateAndKilometers);
    const Bytes destination = {0x0E, 0x44, 0x61, 0x74, 0x65, 0x69, 0x65, 0x72,
                               0x94, 0x66, 0x66, 0x6E, 0x75, 0x6E, 0x67};
    EXPECT_EQ(Bytes(file.begin() + 11, file.begin() + 26), destination);
    EXPECT_EQ(file[52], 'S');
    EXPECT_EQ(Bytes(file.begin() + 53, file.end()), (Bytes{0x81, 0, 0, 0, 0, 0}));
    EXPECT_EQ(travel::dayCount, 1);
    EXPECT_EQ(travel::currentDay, 1);
    EXPECT_EQ(std::memcmp(&travel::workDay, file.data(), 59), 0);
}

TEST_F(YearFile, NameTakesCharactersThreeAndFourOfTheTravelYear) {
    const struct {
        const char* year;
        const char* name;
    } cases[] = {{"1989", "KORVA89.DAT"}, {"2030", "KORVA30.DAT"}, {"2001", "KORVA01.DAT"},
                 {"89", "KORVA.DAT"},     {"198", "KORVA8.DAT"},   {"", "KORVA.DAT"},
                 // characters that cannot stand in a file name are left out
                 {"19/9", "KORVA9.DAT"},  {"19//", "KORVA.DAT"}};
    for (const auto& c : cases) {
        setTravelYear(c.year);
        travel::buildYearFileName();
        std::string name(reinterpret_cast<const char*>(travel::yearFileName.chars), travel::yearFileName.size());
        EXPECT_EQ(name, c.name) << "travel year " << c.year;
    }
}

TEST_F(YearFile, EveryOperationFollowsTheTravelYearOfThatMoment) {
    travel::createYearFile();
    setTravelYear("1990");
    EXPECT_FALSE(travel::yearFileExists());
    travel::saveYearFile();
    EXPECT_TRUE(fileExists("KORVA90.DAT"));
    EXPECT_EQ(readFile("KORVA89.DAT"), readFile("KORVA90.DAT"));
}

TEST_F(YearFile, LoadsEveryRecordAndSavesTheSameBytes) {
    Bytes records = patternedRecords(3);
    writeFile("KORVA89.DAT", records);
    ASSERT_TRUE(travel::yearFileExists());
    travel::loadYearFile();
    EXPECT_EQ(travel::dayCount, 3);
    EXPECT_EQ(travel::currentDay, 3);
    EXPECT_EQ(std::memcmp(&travel::travelDays.day[1], records.data(), records.size()), 0);
    writeFile("KORVA89.DAT", {});
    travel::currentDay = 1;
    travel::saveYearFile();
    EXPECT_EQ(readFile("KORVA89.DAT"), records);
    EXPECT_EQ(travel::currentDay, 3);
    EXPECT_EQ(leftoverTemporaryFiles(), "");
}

TEST_F(YearFile, EmptyFileExistsLoadsNoDayAndSavesEmpty) {
    writeFile("KORVA89.DAT", {});
    ASSERT_TRUE(travel::yearFileExists());
    travel::dayCount = 4;
    travel::currentDay = 2;
    travel::loadYearFile();
    EXPECT_EQ(travel::dayCount, 0);
    EXPECT_EQ(travel::currentDay, 0);
    travel::saveYearFile();
    EXPECT_TRUE(fileExists("KORVA89.DAT"));
    EXPECT_EQ(readFile("KORVA89.DAT").size(), 0u);
}

TEST_F(YearFile, MissingOrWriteProtectedFileCountsAsMissing) {
    EXPECT_FALSE(travel::yearFileExists());
    writeFile("KORVA89.DAT", patternedRecords(1));
    ASSERT_EQ(chmod("KORVA89.DAT", 0444), 0);
    EXPECT_FALSE(travel::yearFileExists());
}

TEST_F(YearFile, IncompleteLastRecordIsAReadError) {
    writeFile("KORVA89.DAT", Bytes(60, 0));
    EXPECT_EQ(failureCode(travel::loadYearFile), errorNumber::diskReadError);
}

TEST_F(YearFile, MoreDaysThanTheTableHoldsAreNotLoaded) {
    Bytes records = patternedRecords(366);
    writeFile("KORVA89.DAT", records);
    EXPECT_EQ(failureCode(travel::loadYearFile), errorNumber::diskReadError);
    EXPECT_EQ(readFile("KORVA89.DAT"), records);

    // A full table of 365 days is fine.
    records.resize(365 * 59);
    writeFile("KORVA89.DAT", records);
    travel::loadYearFile();
    EXPECT_EQ(travel::dayCount, 365);
}

TEST_F(YearFile, FailedSaveLeavesTheOldFileWhole) {
    Bytes old = patternedRecords(2);
    writeFile("KORVA89.DAT", old);
    Bytes bigger = patternedRecords(6);
    std::memcpy(&travel::travelDays.day[1], bigger.data(), bigger.size());
    travel::dayCount = 6;

    // The disk fills up after 200 bytes.
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int code = failureCode([] { travel::saveYearFile(); });
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(code, errorNumber::diskWriteError);
    EXPECT_EQ(readFile("KORVA89.DAT"), old);
    EXPECT_EQ(leftoverTemporaryFiles(), "");
}

TEST_F(YearFile, WriteProtectedFileIsNotReplaced) {
    Bytes old = patternedRecords(2);
    writeFile("KORVA89.DAT", old);
    ASSERT_EQ(chmod("KORVA89.DAT", 0444), 0);
    travel::travelDays.day[1] = travel::testDay();
    travel::dayCount = 1;
    EXPECT_EQ(failureCode([] { travel::saveYearFile(); }), errorNumber::accessDenied);
    EXPECT_EQ(failureCode(travel::createYearFile), errorNumber::accessDenied);
    EXPECT_EQ(readFile("KORVA89.DAT"), old);
}

}  // namespace

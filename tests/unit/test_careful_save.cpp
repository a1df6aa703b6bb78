// A save keeps the file the user has: replaced by rename only when the new
// file can be everything the old one was, rewritten in place otherwise.
// The cases that depend on permissions run in a child process as the
// unprivileged user nobody, since root ignores file modes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

#include "parameters/parameter_set.h"
#include "ground/record_file.h"
#include "ground/runtime_error.h"
#include "tests/support/program_fixture.h"
#include "travel/year_file.h"
#include "travel/year_file_save.h"

namespace {

using Bytes = std::vector<unsigned char>;
constexpr uid_t nobody = 65534;

class CarefulSave : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        parameters::parameterSet.travelYear.assign(cp437("1989"));
    }
    // The table holds count days, each a test day with its kilometres set
    // to its number, so that every save is told apart by its bytes.
    static Bytes holdDays(int count) {
        travel::dayCount = static_cast<std::int16_t>(count);
        Bytes bytes;
        for (int i = 1; i <= count; ++i) {
            travel::travelDays.day[i] = travel::testDay();
            travel::travelDays.day[i].dayKilometers = static_cast<std::int16_t>(i);
            auto* p = reinterpret_cast<const unsigned char*>(&travel::travelDays.day[i]);
            bytes.insert(bytes.end(), p, p + 59);
        }
        return bytes;
    }
    // Saves the table in a child process running as nobody (with a file-size
    // limit when given); the exit code of the save, 0 when it succeeded.
    static int saveAsNobody(rlim_t sizeLimit = RLIM_INFINITY) {
        pid_t child = fork();
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit{sizeLimit, sizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(99);
            int code = 0;
            try {
                travel::saveYearFile();
            } catch (const ProgramExit& e) {
                code = e.code;
            }
            _exit(code);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static struct stat statOf(const char* name) {
        struct stat st{};
        stat(name, &st);
        return st;
    }
    void SkipUnlessRoot() {
        if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    }
};

TEST_F(CarefulSave, AFolderThatTakesNoNewFileGetsTheFileRewrittenInPlace) {
    SkipUnlessRoot();
    writeFile("KORVA89.DAT", holdDays(5));
    ASSERT_EQ(chown("KORVA89.DAT", nobody, nobody), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);  // nobody may not add a file here
    Bytes shorter = holdDays(2);
    ino_t inode = statOf("KORVA89.DAT").st_ino;
    EXPECT_EQ(saveAsNobody(), 0);
    EXPECT_EQ(readFile("KORVA89.DAT"), shorter);  // written over and cut to length
    EXPECT_EQ(statOf("KORVA89.DAT").st_ino, inode);
    // A longer rewrite that cannot get its room (a file-size limit) ends
    // with the write error before any old byte is overwritten.
    holdDays(4);
    travel::travelDays.day[1].dayKilometers = 500;  // differs from the first byte on
    EXPECT_EQ(saveAsNobody(100), 101);
    EXPECT_EQ(readFile("KORVA89.DAT"), shorter);
    EXPECT_EQ(leftoverTemporaryFiles(), "");
}

TEST_F(CarefulSave, AFileWithASecondNameIsSavedUnderBoth) {
    writeFile("KORVA89.DAT", holdDays(3));
    ASSERT_EQ(link("KORVA89.DAT", "backup.dat"), 0);
    Bytes saved = holdDays(4);
    travel::saveYearFile();
    EXPECT_EQ(readFile("KORVA89.DAT"), saved);
    EXPECT_EQ(readFile("backup.dat"), saved);
    EXPECT_EQ(statOf("KORVA89.DAT").st_nlink, 2u);
}

// A reader waits while a save holds the file, not for ever, and one that
// waited at a file the save then renamed a new one over holds the new one:
// no save may replace that while it reads.
TEST_F(CarefulSave, AReaderWaitsForASaveAndThenHoldsTheFileItLeft) {
    holdDays(2);
    travel::saveYearFile();
    std::optional<recordFile::SaveLock> save;
    save.emplace();
    save->take("KORVA89.DAT");
    recordFile::ReadLock reader;
    EXPECT_FALSE(reader.take("KORVA89.DAT", 50));

    std::atomic<bool> taken{false};
    std::thread waiting([&] { taken = reader.take("KORVA89.DAT", 5000); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(taken);
    {
        std::FILE* f = std::fopen("new.dat", "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    ASSERT_EQ(std::rename("new.dat", "KORVA89.DAT"), 0);
    save.reset();
    waiting.join();
    EXPECT_TRUE(taken);
    int writer = ::open("KORVA89.DAT", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    EXPECT_NE(::flock(writer, LOCK_EX | LOCK_NB), 0) << "the reader holds the file that was renamed away";
    reader.release();
    EXPECT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);
    ::close(writer);
}

TEST_F(CarefulSave, RootKeepsTheOwnerGroupAndModeOfTheUsersFile) {
    SkipUnlessRoot();
    writeFile("KORVA89.DAT", holdDays(3));
    ASSERT_EQ(chown("KORVA89.DAT", nobody, nobody), 0);
    ASSERT_EQ(chmod("KORVA89.DAT", 0640), 0);
    Bytes saved = holdDays(4);
    travel::saveYearFile();
    struct stat st = statOf("KORVA89.DAT");
    EXPECT_EQ(st.st_uid, nobody);
    EXPECT_EQ(st.st_gid, nobody);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(readFile("KORVA89.DAT"), saved);
}

TEST_F(CarefulSave, AFileOfAnotherOwnerThatMayBeWrittenIsRewrittenAndKeepsItsOwner) {
    SkipUnlessRoot();
    writeFile("KORVA89.DAT", holdDays(3));
    ASSERT_EQ(chmod("KORVA89.DAT", 0666), 0);  // root's file, writable by all
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    Bytes saved = holdDays(1);
    EXPECT_EQ(saveAsNobody(), 0);
    EXPECT_EQ(readFile("KORVA89.DAT"), saved);
    EXPECT_EQ(statOf("KORVA89.DAT").st_uid, 0u);
    EXPECT_EQ(leftoverTemporaryFiles(), "");
}

TEST_F(CarefulSave, ANewFileGetsTheUsualModeAndASavedOneKeepsItsMode) {
    mode_t mask = umask(022);
    Bytes first = holdDays(2);
    travel::saveYearFile();
    umask(mask);
    EXPECT_EQ(statOf("KORVA89.DAT").st_mode & 07777, 0644u);
    EXPECT_EQ(readFile("KORVA89.DAT"), first);
    ASSERT_EQ(chmod("KORVA89.DAT", 0600), 0);
    Bytes second = holdDays(3);
    travel::saveYearFile();
    EXPECT_EQ(statOf("KORVA89.DAT").st_mode & 07777, 0600u);
    EXPECT_EQ(readFile("KORVA89.DAT"), second);
}

}  // namespace

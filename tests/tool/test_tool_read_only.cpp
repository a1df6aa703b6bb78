// korvane-tool's commands that only read, on files they may not write: a
// copy from a CD (chmod a-w), and files of another user. They say what
// they say of writable files. A file without any write bit is read-only
// for the superuser too (ground/record_file.h), so the first test holds
// when run as root; the second needs root to run as another user.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/folder_fixture.h"
#include "tests/support/printout_check.h"
#include "tests/support/tool_run.h"

namespace {

using printoutCheck::day;
using toolRun::runToolCommand;

constexpr uid_t nobody = 65534;

class ToolReadOnly : public FolderTest {
protected:
    static void storeYear() {
        printoutCheck::writeYear("1989", "Hanna Lößner", 0.42L,
                                 {day("05.03.89", 120, "Köln", 'R', 7.5L), day("06.03.89", 12, "Bonn", 'G', 6.0L)});
        ASSERT_EQ(runToolCommand("journal start").exitCode, 0);
    }
    // Each command that only reads; the preview goes to the test's folder,
    // which may not be the current one.
    std::vector<std::string> readingCommands() const {
        return {"check",        "export",       "export --format json", "claim", "journal verify",
                "journal show", "print --report --preview " + folder + "/x.pdf"};
    }
    std::vector<toolRun::Result> runReading(const std::string& prefix = "") const {
        std::vector<toolRun::Result> results;
        for (const std::string& command : readingCommands()) results.push_back(run(prefix, command));
        return results;
    }
    // The tool with prefix in front (setpriv, to run as another user).
    static toolRun::Result run(const std::string& prefix, const std::string& command) {
        if (prefix.empty()) return runToolCommand(command);
        char out[] = "/tmp/korvane-tool-out-XXXXXX", err[] = "/tmp/korvane-tool-err-XXXXXX";
        ::close(::mkstemp(out));
        ::close(::mkstemp(err));
        std::string line = prefix + " " KORVANE_TOOL_BINARY " " + command + " </dev/null >" + out + " 2>" + err;
        int status = std::system(line.c_str());
        toolRun::Result result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, toolRun::readText(out),
                               toolRun::readText(err)};
        std::remove(out);
        std::remove(err);
        return result;
    }
    void expectSame(const std::vector<toolRun::Result>& got, const std::vector<toolRun::Result>& writable) const {
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(readingCommands()[i]);
            EXPECT_EQ(got[i].exitCode, 0) << got[i].err;
            EXPECT_EQ(got[i].out, writable[i].out);
            EXPECT_EQ(got[i].err, writable[i].err);
        }
    }
};

TEST_F(ToolReadOnly, CommandsThatOnlyReadWorkOnWriteProtectedFiles) {
    storeYear();
    std::vector<toolRun::Result> writable = runReading();
    for (const char* name : {"KORVAPAR.DAT", "KORVA89.DAT", "KORVA89.JRN"}) ASSERT_EQ(chmod(name, 0444), 0);
    expectSame(runReading(), writable);
    struct stat st;
    ASSERT_EQ(stat("KORVAPAR.DAT", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

// Root's files, readable by all, in a folder others may not write: a user
// who may read them, and not write them, works with them all the same.
TEST_F(ToolReadOnly, AnotherUserReadsTheFilesItMayNotWrite) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the companion as another user";
    storeYear();
    std::vector<toolRun::Result> writable = runReading();
    ASSERT_EQ(std::remove("x.pdf"), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);  // for the preview the print command writes
    expectSame(runReading("setpriv --reuid=65534 --regid=65534 --clear-groups"), writable);
    ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
    struct stat st;
    ASSERT_EQ(stat("KORVAPAR.DAT", &st), 0);
    EXPECT_NE(st.st_uid, nobody);
}

// A disk mounted read-only (a CD, a write-protected floppy): the commands
// that only read say what they say of a writable copy; an import says
// why it writes nothing.
TEST_F(ToolReadOnly, AReadOnlyDiskIsReadAll) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system needs root";
    storeYear();
    std::vector<toolRun::Result> writable = runReading();
    ASSERT_EQ(runToolCommand("export --output tage.csv").exitCode, 0);
    ASSERT_EQ(::mkdir("platte", 0755), 0);
    if (std::system("mount -t tmpfs -o size=64k tmpfs platte 2>/dev/null") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    struct Unmount {
        ~Unmount() { std::system("umount -l platte"); }
    } unmount;
    ASSERT_EQ(std::system("cp -p KORVAPAR.DAT KORVA89.DAT KORVA89.JRN platte/ && mount -o remount,ro platte"), 0);
    expectSame(runReading("cd platte &&"), writable);
    toolRun::Result import = run("cd platte &&", "import ../tage.csv --replace");
    EXPECT_EQ(import.exitCode, 1);
    // The import would append to the journal first, and says why it cannot.
    EXPECT_EQ(import.err,
              "korvane-tool: KORVA89.DAT: lässt sich nicht mit dem Änderungsjournal KORVA89.JRN vergleichen (Zugriff "
              "verweigert: Runtime error 5 at runTravelDayEditor (KORVA89.JRN)); KORVA89.JRN liegt auf einem "
              "schreibgeschützten Datenträger; Dateien umkopieren; nichts geschrieben\n");
}

}  // namespace

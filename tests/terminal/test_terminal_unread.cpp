// The real binary on a terminal that stops being read (a hung connection,
// a window nobody looks at): its output fills the terminal and stalls, and
// a break (SIGTERM, SIGHUP, the break key Ctrl-\) still ends it at once
// with 255, the terminal's modes given back, the folder free for the next
// program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "tests/support/folder_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// build/korvane on a pseudo-terminal of its own, 80x25, TERM=xterm-256color,
// in the current folder; the test holds the terminal's other side. As
// another user the program cannot open the terminal (root's) itself.
class PtyProgram {
public:
    explicit PtyProgram(bool asOtherUser = false) {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        slaveName = ptsname(master);
        resize(80, 25);
        const char* plain[] = {KORVANE_BINARY, nullptr};
        const char* other[] = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                               KORVANE_BINARY, nullptr};
        const char* const* argv = asOtherUser ? other : plain;
        const char* envp[] = {"TERM=xterm-256color", "LANG=C.UTF-8", "PATH=/usr/bin:/bin", nullptr};
        pid = fork();
        if (pid == 0) {
            // A session of its own with this terminal as its controlling one.
            setsid();
            int slave = open(slaveName.c_str(), O_RDWR);
            if (slave < 0) _exit(127);
            for (int fd = 0; fd <= 2; ++fd) dup2(slave, fd);
            if (slave > 2) close(slave);
            close(master);
            execve(argv[0], const_cast<char* const*>(argv), const_cast<char* const*>(envp));
            _exit(127);
        }
    }
    ~PtyProgram() {
        if (pid > 0 && exitStatus < 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (master >= 0) close(master);
    }
    bool started() const { return pid > 0; }
    const std::string& output() const { return shown; }

    // Reads what the program shows until text has come; false after timeoutMs.
    bool readUntil(const std::string& text, int timeoutMs = 10000) {
        auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (shown.find(text) == std::string::npos) {
            int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
            if (left <= 0) return false;
            struct pollfd output = {master, POLLIN, 0};
            if (poll(&output, 1, left) <= 0) continue;
            char buffer[4096];
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) return false;
            shown.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }
    void type(const std::string& keys) { ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }
    void resize(int columns, int rows) {
        struct winsize size = {};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        ioctl(master, TIOCSWINSZ, &size);  // the program's process group gets SIGWINCH
    }
    // All the program has written so far (its write calls' bytes, those of
    // its signals' wake-ups among them).
    long long bytesWritten() const {
        std::ifstream io("/proc/" + std::to_string(pid) + "/io");
        std::string name;
        long long value;
        while (io >> name >> value)
            if (name == "wchar:") return value;
        return -1;
    }
    // The exit code once the program has ended within timeoutMs, else -1.
    int waitForExit(int timeoutMs) {
        auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (exitStatus < 0 && Clock::now() < end) {
            int status;
            if (waitpid(pid, &status, WNOHANG) == pid) exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            else std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return exitStatus;
    }
    // The modes of the terminal as the program left them.
    struct termios modes() const {
        struct termios t = {};
        int slave = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
        tcgetattr(slave, &t);
        close(slave);
        return t;
    }
    pid_t pid = -1;

private:
    int master = -1;
    std::string slaveName;
    std::string shown;
    int exitStatus = -1;
};

// How the break comes; the program runs as another user where asked.
struct Break {
    const char* name;
    int signal;  // 0: the break key typed
    bool asOtherUser;
};
// As GoogleTest names the case in its listing and its failures.
void PrintTo(const Break& b, std::ostream* os) { *os << b.name; }

class TerminalUnread : public FolderTest, public ::testing::WithParamInterface<Break> {};

TEST_P(TerminalUnread, ABreakEndsTheProgramWhenTheTerminalTakesNoOutput) {
    const Break& b = GetParam();
    if (b.asOtherUser) {
        if (geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user";
        chmod(folder.c_str(), 0777);  // for that user's files and lock
    }
    {
        PtyProgram program(b.asOtherUser);
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(program.readUntil("bearbeiten")) << program.output();
        // From here on nobody reads: every resize shows the whole screen
        // again (some 2,000 bytes at least), until the terminal holds no
        // more and the program's output stands still though resizes keep
        // coming (each signal's wake-up writes a byte).
        bool stalled = false;
        long long before = -1;
        for (int round = 0; round < 100 && !stalled; ++round) {
            for (int i = 0; i < 20; ++i) {
                program.resize(i % 2 ? 81 : 80, 25);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            long long now = program.bytesWritten();
            stalled = before >= 0 && now - before < 100;
            before = now;
        }
        ASSERT_TRUE(stalled) << "the terminal still takes output after " << before << " bytes";
        ASSERT_EQ(program.waitForExit(0), -1);

        auto start = Clock::now();
        if (b.signal) kill(program.pid, b.signal);
        else program.type("\x1c");
        EXPECT_EQ(program.waitForExit(5000), 255);
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 3.0);
        // The terminal's modes are given back, though its output was not
        // taken: line editing and echo for the shell behind.
        struct termios modes = program.modes();
        EXPECT_TRUE(modes.c_lflag & ICANON);
        EXPECT_TRUE(modes.c_lflag & ECHO);
    }
    // The folder is free: the next program starts there.
    PtyProgram next;
    ASSERT_TRUE(next.readUntil("bearbeiten")) << "the next program did not start: " << next.output();
    next.type("e");
    EXPECT_EQ(next.waitForExit(5000), 0);
}

INSTANTIATE_TEST_SUITE_P(Breaks, TerminalUnread,
                         ::testing::Values(Break{"SIGTERM", SIGTERM, false}, Break{"SIGHUP", SIGHUP, false},
                                           Break{"BreakKey", 0, false}, Break{"SIGTERMAsAnotherUser", SIGTERM, true}),
                         [](const ::testing::TestParamInfo<Break>& info) { return std::string(info.param.name); });

}  // namespace

// korvane-tool print to a print queue: a real CUPS scheduler of the test's
// own, in a scratch folder with its own configuration and socket, and a
// queue whose backend keeps every job it gets as a file. The machine's own
// CUPS is not touched. Skipped when the scheduler cannot be started (it
// needs root and the packages cups-daemon and cups-client).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_fixture.h"
#include "tests/support/tool_run.h"

namespace {

namespace fs = std::filesystem;
using toolRun::readText;
using toolRun::runTool;
using toolRun::writeText;

// The scheduler, started once for the tests of this file in one process.
struct Scheduler {
    std::string folder;
    pid_t pid = -1;
    std::string whyNot;  // set when it could not be started

    std::string socket() const { return folder + "/run/cups.sock"; }
    std::string out() const { return folder + "/out"; }
    std::vector<std::string> environment() const { return {"CUPS_SERVER=" + socket(), "HOME=" + folder}; }
    // A client command of cups-client against this scheduler; true on exit 0.
    bool client(const std::string& command) const {
        return std::system(("CUPS_SERVER=" + socket() + " HOME=" + folder + " " + command + " >/dev/null 2>&1")
                               .c_str()) == 0;
    }

    void start() {
        if (geteuid() != 0) {
            whyNot = "the test scheduler runs as root";
            return;
        }
        if (access("/usr/sbin/cupsd", X_OK) != 0 || access("/usr/sbin/lpadmin", X_OK) != 0) {
            whyNot = "cupsd or lpadmin is not installed (cups-daemon, cups-client)";
            return;
        }
        char pattern[] = "/tmp/korvane-cups-XXXXXX";
        if (!mkdtemp(pattern)) {
            whyNot = "no scratch folder";
            return;
        }
        folder = pattern;
        // The scheduler's jobs run as lp: it must reach the folder and
        // write into the capture folder.
        fs::permissions(folder, fs::perms(0755));
        for (const char* sub : {"run", "log", "spool", "cache", "state", "bin", "bin/backend", "out"})
            fs::create_directory(folder + "/" + sub);
        fs::permissions(out(), fs::perms(0777));
        writeText(folder + "/cupsd.conf", "Listen " + socket() + "\nLogLevel warn\nErrorLog " + folder +
                                              "/log/error_log\nAccessLog " + folder + "/log/access_log\nPageLog " +
                                              folder + "/log/page_log\nWebInterface No\n"
                                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
        writeText(folder + "/cups-files.conf",
                  "ServerRoot " + folder + "\nRequestRoot " + folder + "/spool\nCacheDir " + folder +
                      "/cache\nStateDir " + folder + "/state\nTempDir " + folder + "/spool\nErrorLog " + folder +
                      "/log/error_log\nAccessLog " + folder + "/log/access_log\nPageLog " + folder +
                      "/log/page_log\nDataDir /usr/share/cups\nServerBin " + folder + "/bin\nUser lp\nGroup lp\n");
        for (const auto& entry : fs::directory_iterator("/usr/lib/cups"))
            if (entry.path().filename() != "backend")
                fs::create_symlink(entry.path(), folder + "/bin/" + entry.path().filename().string());
        if (fs::exists("/usr/lib/cups/backend"))
            for (const auto& entry : fs::directory_iterator("/usr/lib/cups/backend"))
                fs::create_symlink(entry.path(), folder + "/bin/backend/" + entry.path().filename().string());
        // The capture backend: the job (argument 6 or standard input) into
        // the folder of its device URI, renamed into place when whole, and
        // the job's title beside it.
        std::string backend = folder + "/bin/backend/capture";
        writeText(backend,
                  "#!/bin/sh\n"
                  "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Capture\"'; exit 0; fi\n"
                  "dir=${DEVICE_URI#capture:}\n"
                  "if [ -n \"$6\" ]; then cp \"$6\" \"$dir/.job-$1\"; else cat > \"$dir/.job-$1\"; fi\n"
                  "printf '%s' \"$3\" > \"$dir/job-$1.title\"\n"
                  "mv \"$dir/.job-$1\" \"$dir/job-$1\"\n");
        fs::permissions(backend, fs::perms(0755));

        pid = fork();
        if (pid == 0) {
            std::string log = folder + "/log/cupsd.out";
            if (!freopen(log.c_str(), "w", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(126);
            execl("/usr/sbin/cupsd", "cupsd", "-c", (folder + "/cupsd.conf").c_str(), "-s",
                  (folder + "/cups-files.conf").c_str(), "-f", static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100 && !fs::exists(socket()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!fs::exists(socket())) {
            whyNot = "cupsd did not start: " + readText(folder + "/log/cupsd.out") + readText(folder + "/log/error_log");
            return;
        }
        if (!client("lpadmin -p ablage -E -v capture:" + out()) ||
            !client("lpadmin -p standard -E -v capture:" + out()) || !client("lpadmin -d standard") ||
            !client("lpadmin -p abweisend -E -v capture:" + out()) || !client("cupsreject abweisend"))
            whyNot = "lpadmin could not set up the queues: " + readText(folder + "/log/error_log");
    }

    void stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
        if (!folder.empty()) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    }

    // The job the backend got, waited for.
    std::string capturedJob(int id) const {
        std::string path = out() + "/job-" + std::to_string(id);
        for (int i = 0; i < 200 && !fs::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return readText(path);
    }
};

Scheduler scheduler;

class ToolPrintQueue : public ProgramTest {
protected:
    static void SetUpTestSuite() { scheduler.start(); }
    static void TearDownTestSuite() { scheduler.stop(); }
    void SetUp() override {
        if (!scheduler.whyNot.empty()) GTEST_SKIP() << scheduler.whyNot;
        ProgramTest::SetUp();
        writeText("LPT1", "  Seite eins\r\n\f  Seite zwei \x84\x94\x81\xe1\r\n\f");
    }
    static toolRun::Result print(const std::vector<std::string>& arguments) {
        std::vector<std::string> all{"print"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return runTool(all, scheduler.environment());
    }
    // The job id in "…: Auftrag QUEUE-ID an Drucker QUEUE übergeben.", or -1.
    static int jobId(const std::string& out, const std::string& queue) {
        std::string lead = "Auftrag " + queue + "-";
        std::size_t at = out.find(lead);
        return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + lead.size());
    }
};

TEST_F(ToolPrintQueue, TheQueueGetsThePdfByteForByteAsOneNamedJob) {
    toolRun::Result run = print({"--printer", "ablage", "--pdf", "kopie.pdf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int id = jobId(run.out, "ablage");
    ASSERT_GT(id, 0) << run.out;
    EXPECT_EQ(run.out, "LPT1, Seiten 1\u20132: PDF nach kopie.pdf geschrieben.\nLPT1, Seiten 1\u20132: Auftrag ablage-" +
                           std::to_string(id) + " an Drucker ablage übergeben.\n");
    std::string pdf = readText("kopie.pdf");
    ASSERT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
    EXPECT_TRUE(scheduler.capturedJob(id) == pdf) << "the captured job differs from the PDF";
    EXPECT_EQ(readText(scheduler.out() + "/job-" + std::to_string(id) + ".title"), "KORVANE LPT1, Seiten 1\u20132");
    EXPECT_EQ(print({"--printer", "ablage"}).out, "Keine neuen Seiten in LPT1.\n");
}

TEST_F(ToolPrintQueue, WithoutAnOptionTheDefaultDestinationTakesTheNewPages) {
    toolRun::Result run = print({});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int id = jobId(run.out, "standard");
    ASSERT_GT(id, 0) << run.out;
    EXPECT_EQ(scheduler.capturedJob(id).compare(0, 5, "%PDF-"), 0);
    writeText("LPT1", readText("LPT1") + "drei\r\n\f");
    run = print({});
    EXPECT_EQ(run.out.rfind("LPT1, Seite 3: Auftrag standard-", 0), 0u) << run.out;
}

TEST_F(ToolPrintQueue, NoServerAnUnknownQueueOrARefusedJobMovesNoMark) {
    // A stopped server leaves its socket behind, where nothing listens.
    std::string stopped = folder + "/gestoppt.sock";
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", stopped.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);

    struct Case {
        const char* what;
        std::vector<std::string> arguments, environment;
        std::string err;  // how the error line begins
    } cases[] = {
        {"stopped server", {"--printer", "ablage"}, {"CUPS_SERVER=" + stopped},
         "korvane-tool: Druckdienst " + stopped + ": nicht erreichbar\n"},
        {"no server, default destination", {}, {"CUPS_SERVER=" + folder + "/keiner.sock"},
         "korvane-tool: Druckdienst " + folder + "/keiner.sock: nicht erreichbar\n"},
        {"unknown queue", {"--printer", "nirgends"}, scheduler.environment(),
         "korvane-tool: Drucker nirgends: nicht vorhanden"},
        {"refused job", {"--printer", "abweisend"}, scheduler.environment(),
         "korvane-tool: Drucker abweisend: Auftrag abgelehnt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments{"print", "--pdf", "a.pdf"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        if (c.arguments.empty()) arguments = {"print"};
        toolRun::Result run = runTool(arguments, c.environment);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
        EXPECT_FALSE(fileExists("LPT1.gedruckt"));
    }
    // All the pages are still new.
    toolRun::Result run = print({"--printer", "ablage"});
    EXPECT_EQ(run.out.rfind("LPT1, Seiten 1\u20132: Auftrag ablage-", 0), 0u) << run.out << run.err;
}

}  // namespace

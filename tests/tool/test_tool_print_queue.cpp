// korvane-tool print to a print queue: a real CUPS scheduler of the test's
// own, in a scratch folder with its own configuration and socket, and a
// queue whose backend keeps every job it gets as a file. The machine's own
// CUPS is not touched. Skipped when the scheduler cannot be started (it
// needs root and the packages cups-daemon and cups-client).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/folder_fixture.h"
#include "tests/support/printout_check.h"
#include "tests/support/tool_run.h"

namespace {

namespace fs = std::filesystem;
using toolRun::readText;
using toolRun::runTool;
using toolRun::writeText;

// The scheduler, started once for the tests of this file in one process.
struct Scheduler {
    // Stays empty until the scratch folder exists; stop() takes that as the sign that there is
    // nothing to remove.
    std::string folder;
    // The scheduler process, or -1 when none is running. stop() signals positive values only,
    // since kill() with 0 or -1 would reach a whole group of processes.
    pid_t pid = -1;
    std::string whyNot;  // set when it could not be started

    std::string socket() const { return folder + "/run/cups.sock"; }
    std::string out() const { return folder + "/out"; }
    // HOME leads into the scratch folder too, so that CUPS settings in the caller's own home do
    // not change which queue is the default.
    std::vector<std::string> environment() const { return {"CUPS_SERVER=" + socket(), "HOME=" + folder}; }
    // A client command of cups-client against this scheduler; true on exit 0.
    bool client(const std::string& command) const {
        // The command goes through a shell unquoted, so the folder and the arguments must hold no
        // blanks or shell characters. Its output is dropped: what went wrong can only be read in
        // the scheduler's error_log.
        return std::system(
                   ("CUPS_SERVER=" + socket() + " HOME=" + folder + " " + command + " >/dev/null 2>&1").c_str()) == 0;
    }

    // Reports failure through whyNot instead of throwing or asserting. A late failure can leave
    // the folder and even a running scheduler behind, so stop() has to be called whether or not
    // this succeeded.
    void start() {
        if (geteuid() != 0) {
            whyNot = "the test scheduler runs as root";
            return;
        }
        if (access("/usr/sbin/cupsd", X_OK) != 0 || access("/usr/sbin/lpadmin", X_OK) != 0) {
            whyNot = "cupsd or lpadmin is not installed (cups-daemon, cups-client)";
            return;
        }
        // mkdtemp() replaces the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/korvane-cups-XXXXXX";
        if (!mkdtemp(pattern)) {
            whyNot = "no scratch folder";
            return;
        }
        folder = pattern;
        // The scheduler's jobs run as lp: it must reach the folder and
        // write into the capture folder.
        fs::permissions(folder, fs::perms(0755));
        // create_directory() makes one level at a time, so "bin" must come before "bin/backend" in
        // this list.
        for (const char* sub : {"run", "log", "spool", "cache", "state", "bin", "bin/backend", "out"})
            fs::create_directory(folder + "/" + sub);
        fs::permissions(out(), fs::perms(0777));
        // The socket is the only address listened on: no network port is opened, and a scheduler
        // already running on the machine is not in the way.
        writeText(folder + "/cupsd.conf", "Listen " + socket() + "\nLogLevel warn\nErrorLog " + folder +
                                              "/log/error_log\nAccessLog " + folder + "/log/access_log\nPageLog " +
                                              folder +
                                              "/log/page_log\nWebInterface No\n"
                                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
        // ServerBin is what makes the scheduler look for its backends in the scratch folder, where
        // the capture backend is put. DataDir still names the installed data, which is only read.
        writeText(folder + "/cups-files.conf",
                  "ServerRoot " + folder + "\nRequestRoot " + folder + "/spool\nCacheDir " + folder +
                      "/cache\nStateDir " + folder + "/state\nTempDir " + folder + "/spool\nErrorLog " + folder +
                      "/log/error_log\nAccessLog " + folder + "/log/access_log\nPageLog " + folder +
                      "/log/page_log\nDataDir /usr/share/cups\nServerBin " + folder + "/bin\nUser lp\nGroup lp\n");
        // Everything but "backend" is linked as it is. That one must be a real folder with a link
        // for each entry: were it a link itself, the capture script would be written into the
        // machine's own CUPS.
        for (const auto& entry : fs::directory_iterator("/usr/lib/cups"))
            if (entry.path().filename() != "backend")
                fs::create_symlink(entry.path(), folder + "/bin/" + entry.path().filename().string());
        if (fs::exists("/usr/lib/cups/backend"))
            for (const auto& entry : fs::directory_iterator("/usr/lib/cups/backend"))
                fs::create_symlink(entry.path(), folder + "/bin/backend/" + entry.path().filename().string());
        // The capture backend: the job (argument 6 or standard input) into
        // the folder of its device URI, renamed into place when whole, and
        // the job's title, copies and options beside it.
        std::string backend = folder + "/bin/backend/capture";
        // Called without arguments, a backend is being asked which devices it offers, hence the
        // first line. The rename comes last on purpose: for job 7 the files job-7.title,
        // job-7.copies and job-7.options are complete before job-7 appears, so waiting for job-7
        // is enough to read all four.
        writeText(backend,
                  "#!/bin/sh\n"
                  "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Capture\"'; exit 0; fi\n"
                  "dir=${DEVICE_URI#capture:}\n"
                  "if [ -n \"$6\" ]; then cp \"$6\" \"$dir/.job-$1\"; else cat > \"$dir/.job-$1\"; fi\n"
                  "printf '%s' \"$3\" > \"$dir/job-$1.title\"\n"
                  "printf '%s' \"$4\" > \"$dir/job-$1.copies\"\n"
                  "printf '%s' \"$5\" > \"$dir/job-$1.options\"\n"
                  "mv \"$dir/.job-$1\" \"$dir/job-$1\"\n");
        fs::permissions(backend, fs::perms(0755));

        // The child must never return into the test program. It either becomes cupsd or leaves by
        // _exit(), which runs no destructors and does not write out buffers copied from the
        // parent.
        pid = fork();
        if (pid == 0) {
            std::string log = folder + "/log/cupsd.out";
            // Standard error is opened for appending, so that the second opening does not empty
            // the file again.
            if (!freopen(log.c_str(), "w", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(126);
            // With -f the scheduler stays in the foreground, so pid remains the process that
            // stop() signals and waits for.
            execl("/usr/sbin/cupsd", "cupsd", "-c", (folder + "/cupsd.conf").c_str(), "-s",
                  (folder + "/cups-files.conf").c_str(), "-f", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Waits up to 100 times 50 ms, 5 seconds in all, for the socket to appear. A cupsd that
        // ends at once is noticed only when that time is up.
        for (int i = 0; i < 100 && !fs::exists(socket()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!fs::exists(socket())) {
            whyNot = "cupsd did not start: " + readText(folder + "/log/cupsd.out") +
                     readText(folder + "/log/error_log");
            return;
        }
        // The order matters: "standard" must exist before -d can make it the default, and a queue
        // must exist before it is changed. cupsreject makes "abweisend" refuse new jobs, while
        // cupsdisable lets "angehalten" accept them and hold them. The first command that fails
        // ends the chain.
        if (!client("lpadmin -p ablage -E -v capture:" + out()) ||
            !client("lpadmin -p standard -E -v capture:" + out()) || !client("lpadmin -d standard") ||
            !client("lpadmin -p abweisend -E -v capture:" + out()) || !client("cupsreject abweisend") ||
            !client("lpadmin -p angehalten -E -v capture:" + out()) || !client("cupsdisable angehalten"))
            whyNot = "lpadmin could not set up the queues: " + readText(folder + "/log/error_log");
    }

    // The scheduler is waited for before its folder goes, so that it cannot write into a folder
    // being removed. Calling this after a failed or partial start is fine, as each half checks
    // whether it has anything to do.
    void stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
        if (!folder.empty()) {
            std::error_code ignored;
            // remove_all() deletes links without following them, so the installed CUPS files
            // behind bin/ stay. The error code keeps a failed removal from throwing out of the
            // suite's teardown.
            fs::remove_all(folder, ignored);
        }
    }

    // The job the backend got, waited for.
    std::string capturedJob(int id) const {
        // The backend gives the job this name only after writing it out under ".job-ID", so a file
        // found here is whole and not still growing.
        std::string path = out() + "/job-" + std::to_string(id);
        // Up to 30 s: a loaded machine (the sanitizer run) may keep the
        // scheduler from starting the backend for a while.
        for (int i = 0; i < 600 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return readText(path);
    }
};

// Shared by all the tests of the suite, so queues and job numbers carry over from one test to the
// next. Tests must take the job id from the tool's output and not expect a certain number.
Scheduler scheduler;

class ToolPrintQueue : public FolderTest {
protected:
    // A scheduler that cannot start does not fail here; SetUp() finds whyNot and skips each test
    // with that reason.
    static void SetUpTestSuite() { scheduler.start(); }
    static void TearDownTestSuite() { scheduler.stop(); }
    void SetUp() override {
        // GTEST_SKIP() returns from SetUp(), so neither the base class's set-up nor the printout
        // below is made for a skipped test.
        if (!scheduler.whyNot.empty()) GTEST_SKIP() << scheduler.whyNot;
        FolderTest::SetUp();
        // Two pages, each closed by a form feed: this is where the "Seiten 1–2" of the expected
        // messages comes from. The second page also carries bytes outside ASCII.
        writeText("LPT1", "  Seite eins\r\n\f  Seite zwei \x84\x94\x81\xe1\r\n\f");
    }
    static toolRun::Result print(const std::vector<std::string>& arguments) {
        std::vector<std::string> all{"print"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return runTool(all, scheduler.environment());
    }
    // The job id in "…: Auftrag QUEUE-ID an Drucker QUEUE übergeben.", or -1.
    static int jobId(const std::string& out, const std::string& queue) {
        // For "Auftrag ablage-12 an Drucker" the lead is 15 characters long and atoi() stops at
        // the blank after the digits, giving 12. Without digits it gives 0, which is why callers
        // ask for an id above 0.
        std::string lead = "Auftrag " + queue + "-";
        std::size_t at = out.find(lead);
        return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + lead.size());
    }
};

TEST_F(ToolPrintQueue, TheQueueGetsThePdfByteForByteAsOneNamedJob) {
    // One run both prints and writes the file, so the two can be compared byte for byte, creation
    // date included.
    toolRun::Result run = print({"--printer", "ablage", "--pdf", "kopie.pdf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int id = jobId(run.out, "ablage");
    ASSERT_GT(id, 0) << run.out;
    EXPECT_EQ(run.out,
              "LPT1, Seiten 1\u20132: PDF nach kopie.pdf geschrieben.\nLPT1, Seiten 1\u20132: Auftrag ablage-" +
                  std::to_string(id) + " an Drucker ablage übergeben.\n");
    std::string pdf = readText("kopie.pdf");
    ASSERT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
    // Compared inside EXPECT_TRUE, so that a difference does not pour two binary files into the
    // test log. The call also waits for the job, which the title read next depends on.
    EXPECT_TRUE(scheduler.capturedJob(id) == pdf) << "the captured job differs from the PDF";
    EXPECT_EQ(readText(scheduler.out() + "/job-" + std::to_string(id) + ".title"), "KORVANE LPT1, Seiten 1\u20132");
    // The first run moved the mark past both pages, so a second one without --all finds nothing to
    // print.
    EXPECT_EQ(print({"--printer", "ablage"}).out, "Keine neuen Seiten in LPT1 (alle Seiten noch einmal: --all).\n");
}

TEST_F(ToolPrintQueue, WithoutAnOptionTheDefaultDestinationTakesTheNewPages) {
    toolRun::Result run = print({});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int id = jobId(run.out, "standard");
    ASSERT_GT(id, 0) << run.out;
    EXPECT_EQ(scheduler.capturedJob(id).compare(0, 5, "%PDF-"), 0);
    // Adds a third page behind the two already printed; only that one may go out, and the message
    // changes to the singular "Seite 3".
    writeText("LPT1", readText("LPT1") + "drei\r\n\f");
    run = print({});
    EXPECT_EQ(run.out.rfind("LPT1, Seite 3: Auftrag standard-", 0), 0u) << run.out;
}

TEST_F(ToolPrintQueue, NoServerAnUnknownQueueOrARefusedJobMovesNoMark) {
    // A stopped server leaves its socket behind, where nothing listens.
    std::string stopped = folder + "/gestoppt.sock";
    // Binding creates the socket file, and closing without listen() leaves it there, so a later
    // connect() is refused instead of finding no file.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Cuts off a path longer than sun_path, so the test folder's path has to be short enough for
    // the whole name to fit.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", stopped.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);

    // An empty argument list stands for a plain "print", with neither a queue nor a PDF file
    // named.
    struct Case {
        const char* what;
        std::vector<std::string> arguments, environment;
        std::string err;  // how the error line begins
    } cases[] = {
        {"stopped server",
         {"--printer", "ablage"},
         {"CUPS_SERVER=" + stopped},
         "korvane-tool: Druckdienst " + stopped + ": nicht erreichbar\n"},
        {"no server, default destination",
         {},
         {"CUPS_SERVER=" + folder + "/keiner.sock"},
         "korvane-tool: Druckdienst " + folder + "/keiner.sock: nicht erreichbar\n"},
        {"unknown queue",
         {"--printer", "nirgends"},
         scheduler.environment(),
         "korvane-tool: Drucker nirgends: nicht vorhanden"},
        {"refused job",
         {"--printer", "abweisend"},
         scheduler.environment(),
         "korvane-tool: Drucker abweisend: Auftrag abgelehnt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments{"print", "--pdf", "a.pdf"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // Replaces the whole list, --pdf included, so this case is the bare command that has to
        // ask for the default destination.
        if (c.arguments.empty()) arguments = {"print"};
        toolRun::Result run = runTool(arguments, c.environment);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
        // The first line break must also be the last character: one message, and nothing after it.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
        // The cases share one folder, so a mark set by any of them would also spoil the check
        // after the loop.
        EXPECT_FALSE(fileExists("LPT1.gedruckt"));
    }
    // All the pages are still new.
    toolRun::Result run = print({"--printer", "ablage"});
    EXPECT_EQ(run.out.rfind("LPT1, Seiten 1\u20132: Auftrag ablage-", 0), 0u) << run.out << run.err;
}

TEST_F(ToolPrintQueue, EveryJobAsksForA4AndPassesTheOptionsOn) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::string copies;
        // The medium comes first in each list; the check for a stray A4 further down relies on
        // that.
        std::vector<std::string> options;  // each among the options the backend got
    } cases[] = {
        {"nothing asked", {}, "1", {"media=iso_a4_210x297mm"}},
        {"copies and options",
         {"--copies", "3", "-o", "sides=two-sided-long-edge", "-o", "number-up=2"},
         "3",
         {"media=iso_a4_210x297mm", "sides=two-sided-long-edge", "number-up=2"}},
        {"another medium named", {"-o", "media=na_letter_8.5x11in"}, "1", {"media=na_letter_8.5x11in"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case already moves the mark, so without --all the later ones would have no
        // pages to print.
        std::vector<std::string> arguments{"--all", "--printer", "ablage"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        toolRun::Result run = print(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        int id = jobId(run.out, "ablage");
        ASSERT_GT(id, 0) << run.out;
        // Called only to wait; the copies and options files are complete once the job itself is
        // there.
        scheduler.capturedJob(id);
        std::string job = scheduler.out() + "/job-" + std::to_string(id);
        EXPECT_EQ(readText(job + ".copies"), c.copies);
        // The blanks at both ends let each option be searched for as a whole word: " number-up=2 "
        // is not found in "number-up=20".
        std::string options = " " + readText(job + ".options") + " ";
        for (const std::string& option : c.options)
            EXPECT_NE(options.find(" " + option + " "), std::string::npos) << options;
        // A medium named by the user must take the place of the A4 default, not be sent along with
        // it.
        if (c.options[0] != "media=iso_a4_210x297mm") {
            EXPECT_EQ(options.find("iso_a4"), std::string::npos) << options;
        }
    }
    // Options that make no sense for a preview, and a count out of range.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--preview", "v.pdf", "--printer", "ablage"},
          std::vector<std::string>{"--preview", "v.pdf", "--copies", "2"}, std::vector<std::string>{"--copies", "0"}}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        // Exit code 2 sets a wrong command line apart from the 1 that the tests above expect when
        // the service or the queue fails.
        EXPECT_EQ(print(arguments).exitCode, 2);
    }
}

TEST_F(ToolPrintQueue, APausedQueueTakesTheJobAndSaysItWaits) {
    toolRun::Result run = print({"--printer", "angehalten"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int id = jobId(run.out, "angehalten");
    ASSERT_GT(id, 0) << run.out;
    // The job's name is the queue and the number joined, such as angehalten-5, and it must appear
    // in both lines of the message.
    std::string job = "angehalten-" + std::to_string(id);
    EXPECT_EQ(run.out, "LPT1, Seiten 1\u20132: Auftrag " + job +
                           " an Drucker angehalten übergeben.\nDrucker angehalten "
                           "ist angehalten; der Auftrag " +
                           job + " wartet.\n");
    // Accepted: the pages are handed on.
    EXPECT_TRUE(fileExists("LPT1.gedruckt"));
    // Another queue is asked on purpose: the mark belongs to the printout and not to the queue, so
    // the waiting job's pages are not new there either.
    EXPECT_EQ(print({"--printer", "ablage"}).out, "Keine neuen Seiten in LPT1 (alle Seiten noch einmal: --all).\n");
}

// The claim's page on a paused queue: the same two lines as print's.
TEST_F(ToolPrintQueue, TheClaimOnAPausedQueueSaysItWaits) {
    printoutCheck::writeYear("2026", "Erika Mustermann", 0.30L,
                             {printoutCheck::day("07.01.26", 20, "Köln", 'R', 9.0L)});
    toolRun::Result run = runTool({"claim", "--printer", "angehalten"}, scheduler.environment());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int id = jobId(run.out, "angehalten");
    ASSERT_GT(id, 0) << run.out;
    std::string job = "angehalten-" + std::to_string(id);
    EXPECT_EQ(run.out, "Reisekosten 2026: Auftrag " + job +
                           " an Drucker angehalten übergeben.\nDrucker angehalten ist angehalten; der Auftrag " + job +
                           " wartet.\n");
    // The notice that the job waits is part of the normal output; the error stream stays empty.
    EXPECT_EQ(run.err, "");
}

// A PDF with the time in its "/CreationDate (D:…)" blanked out.
std::string withoutCreationDate(std::string pdf) {
    // Only the first such entry is treated. A text without the key, or without a closing bracket
    // after it, comes back unchanged.
    const std::string key = "/CreationDate (D:";
    std::size_t at = pdf.find(key);
    if (at == std::string::npos) return pdf;
    std::size_t end = pdf.find(')', at);
    if (end == std::string::npos) return pdf;
    // Overwrites in place and keeps the length, so every other byte stays at its offset and the
    // comparison still covers the rest of the file.
    for (std::size_t i = at + key.size(); i < end; ++i) pdf[i] = '0';
    return pdf;
}

TEST_F(ToolPrintQueue, APreviewMovesNoMark) {
    toolRun::Result run = print({"--preview", "vorschau.pdf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "LPT1, Seiten 1\u20132: Vorschau nach vorschau.pdf geschrieben; die Seiten gelten weiter als "
              "neu.\n");
    EXPECT_FALSE(fileExists("LPT1.gedruckt"));
    // Printed without --all: that both pages go out at all shows that the preview left them new.
    run = print({"--printer", "ablage"});
    int id = jobId(run.out, "ablage");
    ASSERT_GT(id, 0) << run.out << run.err;
    // Made a moment apart, the two may differ in the second of their
    // creation date, and only there.
    EXPECT_TRUE(withoutCreationDate(scheduler.capturedJob(id)) == withoutCreationDate(readText("vorschau.pdf")))
        << "the job differs from the preview";
}

// A socket that takes connections and never answers: a scheduler that hangs.
struct SilentServer {
    std::string path;
    // Left at -1 when the socket could not be set up; the tests assert on it before they run the
    // tool.
    int fd = -1;
    explicit SilentServer(const std::string& at) : path(at) {
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        // Nothing ever calls accept(). The system completes connections from the listen queue by
        // itself, so the client connects and can send its request, but no answer comes.
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0) fd = -1;
    }
    ~SilentServer() {
        if (fd >= 0) close(fd);
    }
};

// The two cases apart, so that their waits run side by side.
TEST_F(ToolPrintQueue, AServiceThatNeverAnswersIsNamedForANamedQueue) {
    SilentServer silent(folder + "/stumm.sock");
    ASSERT_GE(silent.fd, 0);
    auto start = std::chrono::steady_clock::now();
    toolRun::Result run = runTool({"print", "--printer", "ablage"}, {"CUPS_SERVER=" + silent.path});
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "korvane-tool: Druckdienst " + silent.path + ": antwortet nicht (keine Antwort in 10 Sekunden)\n");
    // Far above the 10 seconds the message names, to leave room for a slow machine, yet low enough
    // to catch a tool that keeps starting the wait anew.
    EXPECT_LT(seconds, 25);
    EXPECT_FALSE(fileExists("LPT1.gedruckt"));
}

TEST_F(ToolPrintQueue, AServiceThatNeverAnswersIsNamedForTheDefaultDestination) {
    SilentServer silent(folder + "/stumm.sock");
    ASSERT_GE(silent.fd, 0);
    toolRun::Result run = runTool({"print"}, {"CUPS_SERVER=" + silent.path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "korvane-tool: Druckdienst " + silent.path + ": antwortet nicht (keine Antwort in 10 Sekunden)\n");
    EXPECT_FALSE(fileExists("LPT1.gedruckt"));
}

// A proxy in front of the scheduler that passes every request whole but
// the document: of that, about 1,000 bytes, then it stalls, holding the
// connection open. Bounded: it ends with the test.
class StallingProxy {
public:
    // The thread starts only once the socket listens, so running() tells whether the set-up
    // worked. It starts in the body, when all the members it uses have been initialised.
    StallingProxy(const std::string& at, const std::string& target) : path_(at), target_(target) {
        listen_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = addressOf(path_);
        if (bind(listen_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(listen_, 16) != 0)
            return;
        thread_ = std::thread([this] { run(); });
    }
    // The thread is joined before any socket is closed, since it may be using them until then. It
    // sees stop_ soon, because poll() waits 50 ms at most.
    ~StallingProxy() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (Pair& p : pairs_) {
            close(p.client);
            close(p.server);
        }
        close(listen_);
    }
    bool running() const { return thread_.joinable(); }
    const std::string& path() const { return path_; }

private:
    // One connection of the client with its own connection to the scheduler. The stall belongs to
    // the pair, so requests on another connection still pass, such as one to cancel the job.
    struct Pair {
        int client, server;
        long long pdfAt = -1;      // bytes from the client before the document's "%PDF-"
        long long fromClient = 0;  // passed on so far
        bool stalled = false;
    };

    static sockaddr_un addressOf(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        return address;
    }

    // Runs on the proxy's own thread until stop_ is set or 60 seconds are over, passing on what
    // either side of each pair has sent.
    void run() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!stop_ && std::chrono::steady_clock::now() < end) {
            // Built anew each round because pairs can be added. Entry 0 is the listening socket;
            // pair i has its client at 1 + 2i and its server at 2 + 2i, so pair 1 sits at 3 and 4.
            std::vector<pollfd> polled{{listen_, POLLIN, 0}};
            for (const Pair& p : pairs_) {
                // A stalled client is no longer asked for input, but poll() still reports its
                // hanging up. What is read then goes no further, as the limit below has been
                // reached.
                polled.push_back({p.client, static_cast<short>(p.stalled ? 0 : POLLIN), 0});
                polled.push_back({p.server, POLLIN, 0});
            }
            if (poll(polled.data(), polled.size(), 50) <= 0) continue;
            // Counted before accept1() can add a pair: the new one has no entry in polled, and the
            // loop would read past its end.
            std::size_t polledPairs = pairs_.size();
            if (polled[0].revents & POLLIN) accept1();
            for (std::size_t i = 0; i < polledPairs; ++i) {
                Pair& p = pairs_[i];
                char buffer[4096];
                if (polled[1 + 2 * i].revents & (POLLIN | POLLHUP)) {
                    ssize_t n = read(p.client, buffer, sizeof buffer);
                    if (n > 0) {
                        std::string chunk(buffer, static_cast<std::size_t>(n));
                        std::size_t at = chunk.find("%PDF-");
                        // The marker's place in the whole stream: with 500 bytes passed on earlier
                        // and the marker at 40 in this chunk, pdfAt is 540.
                        if (p.pdfAt < 0 && at != std::string::npos) p.pdfAt = p.fromClient + static_cast<long long>(at);
                        long long pass = n;
                        // With pdfAt at 300 and nothing passed on yet, a chunk of 4096 bytes is
                        // cut to 1300: the 300 before the document and 1000 of it. From then on
                        // the rest comes to 0.
                        if (p.pdfAt >= 0 && p.fromClient + n > p.pdfAt + 1000) {
                            pass = std::max(0LL, p.pdfAt + 1000 - p.fromClient);
                            p.stalled = true;
                        }
                        // The sockets do not block, so a write may take less than asked. The
                        // missing bytes are not sent again; the pair stalls instead of going on
                        // with a gap.
                        if (pass > 0 && write(p.server, buffer, static_cast<std::size_t>(pass)) != pass)
                            p.stalled = true;
                        p.fromClient += pass;
                    }
                }
                // The scheduler's answers are passed on even after the stall; only the client's
                // direction is cut.
                if (polled[2 + 2 * i].revents & (POLLIN | POLLHUP)) {
                    ssize_t n = read(p.server, buffer, sizeof buffer);
                    if (n > 0 && write(p.client, buffer, static_cast<std::size_t>(n)) != n) continue;
                }
            }
        }
    }

    // Called only when poll() has reported a connection, so accept() does not hold up the loop. If
    // the scheduler cannot be reached the client is closed too, and sees its connection end.
    void accept1() {
        int client = accept(listen_, nullptr, nullptr);
        if (client < 0) return;
        int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = addressOf(target_);
        if (connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            close(client);
            close(server);
            return;
        }
        // Never waiting in a read or write: the proxy must end with the test.
        fcntl(client, F_SETFL, O_NONBLOCK);
        fcntl(server, F_SETFL, O_NONBLOCK);
        pairs_.push_back({client, server});
    }

    std::string path_, target_;
    int listen_ = -1;
    std::thread thread_;
    // Atomic because the test's thread sets it while the proxy's thread reads it.
    std::atomic<bool> stop_{false};
    // Used by the proxy's thread alone until it is joined, and by the destructor after that, so it
    // needs no lock.
    std::vector<Pair> pairs_;
};

TEST_F(ToolPrintQueue, AJobCutOffInTheUploadIsCancelledAndMovesNoMark) {
    StallingProxy proxy(folder + "/proxy.sock", scheduler.socket());
    ASSERT_TRUE(proxy.running());
    toolRun::Result run = runTool({"print", "--printer", "ablage"}, {"CUPS_SERVER=" + proxy.path(), "HOME=" + folder});
    EXPECT_EQ(run.exitCode, 1);
    // No line about a job handed over may appear, although the scheduler was reached and part of
    // the document was sent.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "korvane-tool: Druckdienst " + proxy.path() +
                           ": antwortet nicht (keine Antwort in 10 Sekunden); Drucker ablage: Dokument nicht "
                           "vollständig übertragen; Auftrag abgebrochen\n");
    EXPECT_FALSE(fileExists("LPT1.gedruckt"));
    // Nothing of it waits in the queue, and all the pages are still new.
    EXPECT_EQ(toolRun::commandOutput("CUPS_SERVER=" + scheduler.socket() + " lpstat -o ablage"), "");
    // Printed straight to the scheduler and without --all: both pages must go out again, as the
    // broken upload did not count as printed.
    run = print({"--printer", "ablage"});
    EXPECT_EQ(run.out.rfind("LPT1, Seiten 1\u20132: Auftrag ablage-", 0), 0u) << run.out << run.err;
}

}  // namespace

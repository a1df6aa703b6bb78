// Faults from outside: breaks at awkward moments, data files the program may
// not use, a disk that fills up, a printer that fails, a keyboard that goes
// away. The program ends with its exit code and message, and nothing stored
// is lost or changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ground/real48.h"
#include "ground/runtime_error.h"
#include "parameters/parameter_set.h"
#include "program/main_program.h"
#include "tests/support/journal_fixture.h"
#include "tests/support/program_fixture.h"
#include "tests/support/tmux_session.h"
#include "travel/year_file.h"
#include "travel/year_file_save.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Everything in the test folder: per name the kind, the inode (a file saved
// anew gets a new one, even with the same bytes), the permissions and the
// bytes of a regular file or the target of a link.
struct Entry {
    char kind;  // f file, d folder, l link
    ino_t inode;
    mode_t mode;
    Bytes bytes;
    bool operator==(const Entry&) const = default;
};
using Folder = std::map<std::string, Entry>;

Folder folderContents() {
    Folder out;
    for (const auto& e : std::filesystem::directory_iterator(".")) {
        std::string name = e.path().filename().string();
        struct stat st;
        if (lstat(name.c_str(), &st) != 0) continue;
        Entry entry{'f', st.st_ino, st.st_mode, {}};
        if (S_ISDIR(st.st_mode)) {
            entry.kind = 'd';
        } else if (S_ISLNK(st.st_mode)) {
            entry.kind = 'l';
            std::string target = std::filesystem::read_symlink(name).string();
            entry.bytes.assign(target.begin(), target.end());
        } else {
            entry.bytes = readFile(name);
        }
        out[name] = entry;
    }
    return out;
}

std::string describe(const Folder& f) {
    std::string out;
    for (const auto& [name, e] : f)
        out += name + " (" + e.kind + ", " + std::to_string(e.bytes.size()) + " bytes, inode " +
               std::to_string(e.inode) + ")\n";
    return out;
}

// A record with every byte behind the field texts patterned, so that a save
// which does not carry them shows.
template <typename Record>
Bytes bytesOf(const Record& r) {
    const auto* p = reinterpret_cast<const unsigned char*>(&r);
    return Bytes(p, p + sizeof r);
}

using journalFixture::travelDay;

// Three days of 1988; the last one, the template of a new day, is long
// enough to ask for its trip kind.
Bytes threeDays() {
    Bytes out;
    for (const travel::TravelDay& d : {travelDay("03.02.88", 120, cp437("Köln"), 'R', 9),
                                       travelDay("04.02.88", 35, cp437("Bonn, Siegburg"), 'G', 6.5L),
                                       travelDay("10.02.88", 300, cp437("Hamburg"), 'Z', 12)}) {
        Bytes b = bytesOf(d);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

Bytes days(int count) {
    Bytes one = threeDays();
    Bytes out;
    for (int i = 0; i < count; ++i) out.insert(out.end(), one.begin() + (i % 3) * 59, one.begin() + (i % 3 + 1) * 59);
    return out;
}

// Travel year 1988 for a named user, the bytes behind the texts patterned.
Bytes parameterBytes() {
    Bytes r(90, 0x5A);
    const Bytes head = {4, '1', '9', '8', '8', 16};
    std::memcpy(r.data(), head.data(), head.size());
    std::memcpy(r.data() + 6, "Erika Mustermann", 16);
    parameters::ParameterSet p = parameters::defaultParameters();
    for (int i = 0; i < 4; ++i) {
        const Real48& v = i == 0 ? p.errandAllowance : i == 1 ? p.oneDayTripAllowance
                          : i == 2 ? p.multiDayTripAllowance : p.kilometerRate;
        std::memcpy(r.data() + 66 + 6 * i, v.bytes, 6);
    }
    return r;
}

bool shows(const console::Screen& screen, const std::string& text) {
    for (int r = 1; r <= 25; ++r)
        if (script::rowText(screen, r).find(text) != std::string::npos) return true;
    return false;
}

// What a test folder holds before the run.
enum Stored { nothing, parametersOnly, parametersAndDays };

class Faults : public ProgramTest {
protected:
    // The parameter file and the year file of 1988 with three days, or
    // fewer; an empty printer file.
    void storeData(Stored stored = parametersAndDays) {
        if (stored >= parametersOnly) writeFile("KORVAPAR.DAT", parameterBytes());
        if (stored >= parametersAndDays) writeFile("KORVA88.DAT", threeDays());
        writeFile("LPT1", {});
    }
    // A fresh run in an emptied folder.
    void restart() {
        startAfresh();
        for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e.path());
    }
    void expectUnchanged(const Folder& before) {
        Folder after = folderContents();
        EXPECT_EQ(after, before) << "before:\n" << describe(before) << "after:\n" << describe(after);
    }
};

// --- breaks and the end of the keyboard, in every state ------------------

struct State {
    const char* name;
    Stored stored;
    const char* keys;  // the keys that lead into the state
    int pause;         // > 0: the state is the n-th pause (the start-up pause is the first)
    const char* shown; // a text of the screen the program waits on
};

const State states[] = {
    {"main menu", parametersAndDays, "", 0, " Wahl : "},
    {"editor browsing", parametersAndDays, "rz", 0, "R E I S E T A G E"},
    {"editor's question for a missing year file", parametersOnly, "r", 0,
     "Soll eine Datei eröffnet werden ? J / N :"},
    {"date of a new day, half typed", parametersAndDays, "rn4.2", 0, "Neuer Reisetag wird eingelesen"},
    {"destination of a changed day, half typed", parametersAndDays, "ra\r\rBo", 0, "Aktueller Reisetag wird geändert"},
    {"hours of a new day after an Esc", parametersAndDays, "rn\r\r\r12\x1b", 0, "Neuer Reisetag wird eingelesen"},
    {"message of a refused entry", parametersAndDays, "rn\r0\r", 0, "Eingabefehler ! Bitte wiederholen !"},
    {"question whether the day is taken over", parametersAndDays, "rn\r\r\r\r\r", 0,
     "Soll Reisetag so übernommen werden ? J / N :"},
    {"editor after a day was taken over", parametersAndDays, "rn\r\r\r\r\rj", 0, " laufender Reisetag    4"},
    {"editor after a day was changed", parametersAndDays, "ra\r999\r\r\r\rj", 0, " 999 "},
    {"start-up pause", parametersAndDays, "", 1, "KORVANE"},
    {"start-up pause of the first start", nothing, "", 1, "KORVANE"},
    {"notice that a year file is created", parametersOnly, "rj", 2, "Testreisetag"},
    {"notice of a report without year file", parametersOnly, "f", 2, "keine Fahrtendatei"},
    {"print prompt of the logbook", parametersAndDays, "f", 0, "Drucken   J / N  :"},
    {"continue prompt of the meal statement", parametersAndDays, "v", 0, "W E I T E R"},
    {"print prompt of the meal statement", parametersAndDays, "v   ", 0, "Drucken   J / N  :"},
    {"parameter screen", parametersAndDays, "p", 0, "P A R A M E T E R"},
    {"parameter screen after a retyped name", parametersAndDays, "paNeuer Name\r", 0, "Neuer Name"},
    {"amount entry on the parameter screen", parametersAndDays, "p10.5", 0, "P A R A M E T E R"},
};

TEST_F(Faults, BreakInEveryStateEndsWith255AndChangesNoFile) {
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        restart();
        storeData(s.stored);
        Folder before = folderContents();
        script::type(s.keys);
        if (s.pause > 0) {
            script::breakAtPause = s.pause;
        } else {
            script::pressBreak();
        }
        EXPECT_EQ(run(), 255);
        EXPECT_EQ(exitMessage, "");
        EXPECT_FALSE(script::ranOutOfKeys);
        EXPECT_EQ(script::keysRead, static_cast<int>(script::keys.size()));
        if (s.pause > 0) {
            EXPECT_EQ(static_cast<int>(script::pauses.size()), s.pause);
        }
        ASSERT_GE(script::shown.size(), 2u);
        EXPECT_TRUE(shows(script::shown[script::shown.size() - 2].screen, s.shown));
        EXPECT_TRUE(shows(script::last().screen, "^C"));
        expectUnchanged(before);
    }
}

// The keyboard goes away: the program ends where it waits, it never reads
// on and on. A pause reads no key, so the pauses are left out.
TEST_F(Faults, EndOfKeyboardInputInEveryStateEndsWith255AndChangesNoFile) {
    for (const State& s : states) {
        if (s.pause > 0) continue;
        SCOPED_TRACE(s.name);
        restart();
        storeData(s.stored);
        Folder before = folderContents();
        script::type(s.keys);
        EXPECT_EQ(run(), 255);
        EXPECT_EQ(exitMessage, "");
        EXPECT_TRUE(script::ranOutOfKeys);
        EXPECT_EQ(script::keysRead, static_cast<int>(script::keys.size()));
        ASSERT_GE(script::shown.size(), 2u);
        EXPECT_TRUE(shows(script::shown[script::shown.size() - 2].screen, s.shown));
        expectUnchanged(before);
    }
}

TEST_F(Faults, BreakDuringTheCreationNoticeCreatesNoYearFile) {
    script::breakAtPause = 2;  // the start-up pause is the first
    script::type("rj");
    EXPECT_EQ(run(), 255);
    ASSERT_EQ(script::pauses.size(), 2u);
    EXPECT_EQ(script::pauses[1], 5000);
    EXPECT_FALSE(fileExists("KORVA88.DAT"));
    EXPECT_EQ(leftoverTemporaryFiles(), "");
}

// The real binary: SIGTERM while a field is half typed ends the program,
// gives the terminal back and saves nothing.
TEST_F(Faults, ATerminationInTheMiddleOfAFieldGivesTheTerminalBackAndSavesNothing) {
    storeData();
    Folder before = folderContents();
    TmuxSession session(folder);
    ASSERT_TRUE(session.waitFor("Wahl :")) << session.capture();
    session.sendKeys("r");
    ASSERT_TRUE(session.waitFor("Hamburg")) << session.capture();
    session.sendKeys("n");
    ASSERT_TRUE(session.waitFor("Neuer Reisetag wird eingelesen")) << session.capture();
    session.type("4.2.");
    session.sendKeys("Enter");
    session.type("77");
    ASSERT_TRUE(session.waitFor("77")) << session.capture();
    EXPECT_TRUE(session.alternateScreen());
    session.signalProgram(SIGTERM);
    EXPECT_EQ(session.waitForExit(), 255);
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_TRUE(session.waitFor("^C")) << session.capture();
    std::remove("exitcode");
    expectUnchanged(before);
}

// --- data files the program may not use ----------------------------------

TEST_F(Faults, DamagedOrForeignDataFilesEndTheRunWithTheirErrorAndStayAsTheyWere) {
    const std::string readError = "Runtime error 100 at loadYearFile (KORVA88.DAT)";
    const std::string tooLong = "Runtime error 100 at loadYearFile: more than 365 days (KORVA88.DAT)";
    struct Case {
        const char* what;
        void (*prepare)();
        const char* keys;
        int code;
        std::string message;
    } cases[] = {
        {"a parameter file of 89 bytes", [] { Bytes p = parameterBytes(); p.pop_back(); writeFile("KORVAPAR.DAT", p); },
         "", 100, "Runtime error 100 at loadParameters (KORVAPAR.DAT)"},
        {"a folder as parameter file", [] { std::filesystem::remove("KORVAPAR.DAT"); mkdir("KORVAPAR.DAT", 0755); },
         "", 5, "Runtime error 5 at saveParameters (KORVAPAR.DAT)"},
        {"a parameter file without any permission", [] { chmod("KORVAPAR.DAT", 0); }, "", 5,
         "Runtime error 5 at saveParameters (KORVAPAR.DAT)"},
        {"a folder as year file, created by the editor",
         [] { std::filesystem::remove("KORVA88.DAT"); mkdir("KORVA88.DAT", 0755); }, "rj", 5,
         "Runtime error 5 at saveYearFile (KORVA88.DAT)"},
        {"a folder as year file, reports", [] { std::filesystem::remove("KORVA88.DAT"); mkdir("KORVA88.DAT", 0755); },
         "fkvrne", 0, ""},
        {"a year file without read permission, reports and editor", [] { chmod("KORVA88.DAT", 0200); }, "fkvrne", 0,
         ""},
        {"a year file of 60 bytes, editor", [] { writeFile("KORVA88.DAT", Bytes(60, 0x20)); }, "r", 100, readError},
        {"a year file of 60 bytes, meal statement", [] { writeFile("KORVA88.DAT", Bytes(60, 0x20)); }, "v", 100,
         readError},
        {"a year file of 366 days, editor", [] { writeFile("KORVA88.DAT", days(366)); }, "r", 100, tooLong},
        {"a year file of 366 days, logbook", [] { writeFile("KORVA88.DAT", days(366)); }, "f", 100, tooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        storeData();
        c.prepare();
        Folder before = folderContents();
        script::type(c.keys);
        EXPECT_EQ(run(), c.code);
        EXPECT_EQ(exitMessage, c.message);
        EXPECT_FALSE(script::ranOutOfKeys);
        EXPECT_EQ(script::keysRead, static_cast<int>(script::keys.size()));
        expectUnchanged(before);
        // A start-up that fails shows no menu and no title.
        if (std::string(c.keys).empty()) {
            EXPECT_FALSE(shows(script::last().screen, "Wahl"));
            EXPECT_FALSE(shows(script::last().screen, "F A H R T E N B U C H"));
        }
    }
}

// --- a disk that fills up during a save ------------------------------------

struct ChildRun {
    int code;
    std::string message;
};

// Runs the program with the queued keys in a child process whose files may
// grow to limit bytes only (as on a full disk): a write beyond fails.
ChildRun runWithFileSizeLimit(rlim_t limit) {
    int channel[2];
    if (pipe(channel) != 0) return {-1, "no pipe"};
    pid_t child = fork();
    if (child < 0) return {-1, "no fork"};
    if (child == 0) {
        close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        int code = mainProgram::runProgram();
        const char* message = mainProgram::exitMessage();
        if (write(channel[1], message, std::strlen(message)) < 0) code = 250;
        _exit(code);
    }
    close(channel[1]);
    std::string message;
    char buffer[256];
    ssize_t n;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0) message.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, message};
}

TEST_F(Faults, AWriteFailureInEverySaveKeepsTheOldFilesWhole) {
    struct Case {
        const char* what;
        bool yearFile;
        const char* keys;
        const char* message;
    } cases[] = {
        {"parameter screen left with E", true, "paNeuer Name\re", "Runtime error 101 at saveParameters (KORVAPAR.DAT)"},
        // The rescue of the editor's days is longer than the limit too, and
        // the message says so.
        {"editor left with E after a new day", true, "rn4.3.\r77\rBonn\r6\rg\rje",
         "Runtime error 101 at saveYearFile (KORVA88.DAT)\nDie Reisetage des Editors sind nicht gesichert: "
         "KORVA88.DAT.gerettet lässt sich nicht schreiben (Dateigrößengrenze erreicht)."},
        {"editor left with E, nothing changed", true, "re",
         "Runtime error 101 at saveYearFile (KORVA88.DAT)\nDie Reisetage des Editors sind nicht gesichert: "
         "KORVA88.DAT.gerettet lässt sich nicht schreiben (Dateigrößengrenze erreicht)."},
        {"creation of the year file after J", false, "rj", "Runtime error 101 at saveYearFile (KORVA88.DAT)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        storeData(c.yearFile ? parametersAndDays : parametersOnly);
        Folder before = folderContents();
        script::type(c.keys);
        ChildRun result = runWithFileSizeLimit(50);  // every data file is longer
        EXPECT_EQ(result.code, 101);
        EXPECT_EQ(result.message, c.message);
        expectUnchanged(before);
    }
}

// A file of the user's that happens to bear a name a save might use (here
// NAME.tmp, a plain file or a link to another data file) is neither
// removed nor written through by the save.
TEST_F(Faults, AUserFileNamedLikeATemporaryFileIsLeftAlone) {
    for (bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link to the parameter file" : "a plain file");
        restart();
        storeData();
        if (link) {
            std::filesystem::create_symlink("KORVAPAR.DAT", "KORVA88.DAT.tmp");
        } else {
            writeFile("KORVA88.DAT.tmp", Bytes(70, 'x'));
        }
        script::type("ra\r\r\r\r\rje");  // the last day retyped as it stands
        script::type("e");
        runToEnd();
        EXPECT_EQ(readFile("KORVAPAR.DAT"), parameterBytes());
        EXPECT_EQ(readFile("KORVA88.DAT"), threeDays());
        struct stat st;
        ASSERT_EQ(lstat("KORVA88.DAT", &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        ASSERT_EQ(lstat("KORVA88.DAT.tmp", &st), 0);
        EXPECT_EQ(S_ISLNK(st.st_mode), link);
        if (!link) {
            EXPECT_EQ(readFile("KORVA88.DAT.tmp"), Bytes(70, 'x'));
        }
        EXPECT_EQ(leftoverTemporaryFiles(), "");
    }
}

// --- a printer that fails -------------------------------------------------

TEST_F(Faults, AFailingPrinterEndsEveryReportAndTouchesNoDataFile) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    for (const char* keys : {"fj", "kj", "v   j"}) {
        SCOPED_TRACE(keys);
        restart();
        storeData();
        std::filesystem::remove("LPT1");
        std::filesystem::create_symlink("/dev/full", "LPT1");
        Folder before = folderContents();
        script::type(keys);
        EXPECT_EQ(run(), 160);
        EXPECT_EQ(exitMessage, "Runtime error 160 at printer (LPT1)");
        EXPECT_FALSE(script::ranOutOfKeys);
        expectUnchanged(before);
    }
}

TEST_F(Faults, UnreadableDataFilesAreNeverReplaced) {
    std::vector<unsigned char> parameters(90, 0);
    parameters[0] = 4;
    parameters[1] = '1', parameters[2] = '9', parameters[3] = '8', parameters[4] = '8';
    writeFile("KORVAPAR.DAT", parameters);
    chmod("KORVAPAR.DAT", 0200);  // write-only
    EXPECT_EQ(run(), 5);
    EXPECT_EQ(exitMessage, "Runtime error 5 at saveParameters (KORVAPAR.DAT)");
    chmod("KORVAPAR.DAT", 0600);
    EXPECT_EQ(readFile("KORVAPAR.DAT"), parameters);

    // A year file that may not be read counts as missing; creating it anew
    // is refused instead of replacing it.
    std::vector<unsigned char> day(59, 'x');
    writeFile("KORVA88.DAT", day);
    chmod("KORVA88.DAT", 0200);
    startAfresh();
    script::type("rj");
    EXPECT_EQ(run(), 5);
    EXPECT_EQ(exitMessage, "Runtime error 5 at saveYearFile (KORVA88.DAT)");
    chmod("KORVA88.DAT", 0600);
    EXPECT_EQ(readFile("KORVA88.DAT"), day);
}

// --- a change journal that cannot be read or written -----------------------

// Each save appends to the journal before the year file is replaced; when
// either fails, the program ends with its runtime error and both files stay
// as they were: no entry without its save, no save without its entry.
TEST_F(Faults, AJournalOrYearFileThatFailsDuringASaveKeepsBothWhole) {
    const char* const newDay = "rn4.3.\r77\rBonn\r6\rg\rje";
    struct Case {
        const char* what;
        void (*prepare)();
        const char* keys;
        int limitAboveJournal;  // file size limit: the journal's length plus this; -1 none
        int code;
        const char* message;
    } cases[] = {
        {"no byte of the entry fits on the disk", [] {}, newDay, 0, 101,
         "Runtime error 101 at saveYearFile (KORVA88.JRN)"},
        {"half the entry fits on the disk", [] {}, newDay, 150, 101,
         "Runtime error 101 at saveYearFile (KORVA88.JRN)"},
        {"a read-only journal, refused when the editor opens", [] { chmod("KORVA88.JRN", 0444); }, "r", -1, 5,
         "Runtime error 5 at runTravelDayEditor (KORVA88.JRN)"},
        {"a journal cut in its last line",
         [] {
             Bytes j = readFile("KORVA88.JRN");
             j.resize(j.size() - 10);
             writeFile("KORVA88.JRN", j);
         },
         "r", -1, 100, "Runtime error 100 at runTravelDayEditor: last journal entry cut off (KORVA88.JRN)"},
        {"an empty journal", [] { writeFile("KORVA88.JRN", {}); }, "r", -1, 100,
         "Runtime error 100 at runTravelDayEditor: journal is empty (KORVA88.JRN)"},
        {"a journal whose last line is no entry", [] { writeFile("KORVA88.JRN", {'x', '\n'}); }, "r", -1, 100,
         "Runtime error 100 at runTravelDayEditor: last journal entry unreadable (KORVA88.JRN)"},
        {"a journal that is a dangling link",
         [] {
             std::filesystem::remove("KORVA88.JRN");
             std::filesystem::create_symlink("gone/KORVA88.JRN", "KORVA88.JRN");
         },
         "r", -1, 2, "Runtime error 2 at runTravelDayEditor (KORVA88.JRN)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        storeData();
        journalFixture::startJournal();
        c.prepare();
        Folder before = folderContents();
        script::type(c.keys);
        rlim_t limit = c.limitAboveJournal < 0 ? RLIM_INFINITY
                                               : static_cast<rlim_t>(readFile("KORVA88.JRN").size() + c.limitAboveJournal);
        ChildRun result = runWithFileSizeLimit(limit);
        EXPECT_EQ(result.code, c.code);
        // A save refused at E keeps the editor's days in a rescue file
        // (here it fits under the limit): the three days and the new one.
        bool savedAtE = c.limitAboveJournal >= 0;
        std::string message = c.message;
        if (savedAtE) message += "\nDie Reisetage des Editors sind in KORVA88.DAT.gerettet gesichert.";
        EXPECT_EQ(result.message, message);
        if (savedAtE) {
            Bytes rescued = readFile("KORVA88.DAT.gerettet"), stored = threeDays();
            ASSERT_EQ(rescued.size(), stored.size() + travel::travelDaySize);
            EXPECT_TRUE(std::equal(stored.begin(), stored.end(), rescued.begin()));
            std::filesystem::remove("KORVA88.DAT.gerettet");
        }
        expectUnchanged(before);
    }
}

// The entry is on the disk, then the year file cannot be replaced (here it
// is a link to a device, which is never replaced): the entry is taken back.
TEST_F(Faults, AnEntryWhoseYearFileIsNotReplacedIsTakenBack) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    storeData(parametersOnly);
    std::filesystem::create_symlink("/dev/full", "KORVA88.DAT");
    journalFixture::startJournal();  // the device reads as a year file without days
    Folder before = folderContents();
    script::type("rj");  // the device is no year file the editor opens: it is created
    EXPECT_EQ(run(), 5);
    EXPECT_EQ(exitMessage, "Runtime error 5 at saveYearFile (KORVA88.DAT)");
    expectUnchanged(before);
}

// The journal made read-only between the editor's load and its save.
TEST_F(Faults, AJournalMadeReadOnlyBeforeTheSaveKeepsBothWhole) {
    storeData();
    journalFixture::startJournal();
    parameters::parameterSet = parameters::defaultParameters();  // the travel year 1988
    travel::loadYearFile();
    travel::travelDays.day[2].dayKilometers = 99;
    chmod("KORVA88.JRN", 0444);
    Folder before = folderContents();
    try {
        travel::saveYearFile();
        ADD_FAILURE() << "the save went ahead";
    } catch (const ProgramExit& e) {
        EXPECT_STREQ(e.message, "Runtime error 5 at saveYearFile (KORVA88.JRN)");
    }
    expectUnchanged(before);
}

TEST_F(Faults, ABreakInTheEditorAppendsNoEntry) {
    storeData();
    journalFixture::startJournal();
    Folder before = folderContents();
    script::type("rn4.3.\r77\rBo");
    script::pressBreak();
    EXPECT_EQ(run(), 255);
    expectUnchanged(before);
}

}  // namespace

// What a printout and an export carry of the change journal: the seal on
// every PDF page while a journal exists (with the time of its last entry,
// whether it verifies, and whether it stands for a later state than the
// pages), the history as pages of its own with print --journal, and the
// journal head in every JSON export.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ground/hex_text.h"
#include "ground/sha256.h"
#include "tests/support/journal_fixture.h"
#include "tests/support/program_fixture.h"
#include "tests/support/tool_run.h"
#include "tool/pdf/pdf_pages.h"

namespace {

using toolRun::commandOutput;
using toolRun::runTool;

class JournalSeal : public ProgramTest {
protected:
    // Three days of 1988, their logbook printed by the program.
    void SetUp() override {
        ProgramTest::SetUp();
        journalFixture::storeYear(journalFixture::threeDays());
        script::type("fj");
        script::type("e");
        runToEnd();
    }
    // pdftotext told the pitch of the grid, so that the blanks between
    // words come out as they stand in the lines.
    static std::string pdfText(const std::string& pdf) {
        char pitch[32];
        std::snprintf(pitch, sizeof pitch, "%.6f", tool::columnWidth());
        return commandOutput("pdftotext -layout -fixed " + std::string(pitch) + " " + pdf + " -");
    }
    // The same with every run of blanks and line ends as one blank: a seal
    // too long for one row is folded into two.
    static std::string flatText(const std::string& pdf) {
        std::string flat;
        for (char c : pdfText(pdf)) {
            bool blank = c == ' ' || c == '\n' || c == '\f';
            if (!blank) flat += c;
            else if (!flat.empty() && flat.back() != ' ') flat += ' ';
        }
        return flat;
    }
    static int pages(const std::string& pdf) {
        std::string info = commandOutput("pdfinfo " + pdf);
        std::size_t at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    // The seal of the journal as it stands: the first 16 hex digits of the
    // SHA-256 of its last line.
    static std::string seal() {
        std::vector<std::string> lines = journalFixture::lines("KORVA88.JRN");
        if (lines.empty()) return "";
        sha256::Digest d = sha256::of(reinterpret_cast<const unsigned char*>(lines.back().data()), lines.back().size());
        char hex[2 * sha256::digestSize];
        hexText::write(d.bytes, sha256::digestSize, hex);
        return std::string(hex, 16);
    }
    // The time of the journal's last entry (its second field, UTC) as the
    // seal writes it in the time zone of central Europe in winter, which
    // the tool runs are given.
    static std::string lastEntryTime() {
        std::string line = journalFixture::lines("KORVA88.JRN").back();
        std::tm utc{};
        strptime(line.substr(line.find('|') + 1, 20).c_str(), "%Y-%m-%dT%H:%M:%SZ", &utc);
        std::time_t local = timegm(&utc) + 3600;
        std::tm shown{};
        gmtime_r(&local, &shown);
        char text[64];
        std::strftime(text, sizeof text, "%d.%m.%Y, %H:%M:%S +01:00", &shown);
        return text;
    }
    static toolRun::Result print(const std::vector<std::string>& arguments) {
        std::vector<std::string> all{"print"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return runTool(all, {"TZ=MEZ-1"});
    }
    static std::string foot() {
        return "Änderungsjournal KORVA88.JRN: " + std::to_string(journalFixture::lines("KORVA88.JRN").size()) +
               (journalFixture::lines("KORVA88.JRN").size() == 1 ? " Eintrag" : " Einträge") + ", letzter Eintrag " +
               seal() + " vom " + lastEntryTime();
    }
    // The printer file as written before any entry of the journal.
    static void printedLongAgo() {
        utimbuf times{1000000000, 1000000000};  // 2001
        ::utime("LPT1", &times);
    }
};

TEST_F(JournalSeal, EveryPageCarriesTheSealOnlyWhileAJournalExists) {
    ASSERT_EQ(runTool({"print", "--all", "--pdf", "plain.pdf"}).exitCode, 0);
    EXPECT_EQ(count(pdfText("plain.pdf"), "Änderungsjournal"), 0);

    journalFixture::startJournal();
    std::string foot = JournalSeal::foot();
    ASSERT_EQ(seal().size(), 16u);
    // The start of the journal changes no day: the pages printed before it
    // show the state it holds.
    printedLongAgo();
    toolRun::Result run = print({"--all", "--pdf", "sealed.pdf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(pages("sealed.pdf"), 1);
    EXPECT_EQ(count(flatText("sealed.pdf"), foot), 1) << pdfText("sealed.pdf");

    // The history follows as pages of its own, each sealed too; no mark moves.
    run = print({"--all", "--journal", "--pdf", "history.pdf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "LPT1, Seite 1 und Änderungsjournal: PDF nach history.pdf geschrieben.\n");
    std::string text = pdfText("history.pdf");
    EXPECT_EQ(pages("history.pdf"), 2);
    EXPECT_EQ(count(flatText("history.pdf"), foot), 2);
    EXPECT_NE(text.find("Ä N D E R U N G S J O U R N A L   KORVA88.JRN   Seite 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Tag 3: Datum"), std::string::npos) << text;

    // A year file changed outside the journal shows in the seal.
    std::vector<unsigned char> days = readFile("KORVA88.DAT");
    days[20] ^= 1;
    writeFile("KORVA88.DAT", days);
    ASSERT_EQ(print({"--all", "--pdf", "broken.pdf"}).exitCode, 0);
    EXPECT_NE(flatText("broken.pdf").find(foot + ", Prüfung: nicht in Ordnung"), std::string::npos)
        << pdfText("broken.pdf");
}

// The pages are what the files hold, so print goes on; it warns, and the
// history pages name the break as journal verify does.
TEST_F(JournalSeal, ABrokenJournalWarnsAndTheHistoryNamesTheBreak) {
    journalFixture::startJournal();
    printedLongAgo();
    std::vector<unsigned char> days = readFile("KORVA88.DAT");
    days[20] ^= 1;
    writeFile("KORVA88.DAT", days);
    std::string verify = toolRun::runToolCommand("journal verify").err;
    std::string lead = "korvane-tool: KORVA88.JRN: ";
    ASSERT_EQ(verify.rfind(lead, 0), 0u) << verify;
    std::string finding = verify.substr(lead.size(), verify.size() - lead.size() - 1);

    toolRun::Result run = print({"--all", "--journal", "--pdf", "broken.pdf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "korvane-tool: Warnung: KORVA88.JRN ist nicht in Ordnung: " + finding + "\n");
    std::string text = pdfText("broken.pdf");
    // The finding, folded at the width of a line, word for word.
    std::string history = text.substr(text.find("Prüfung: nicht in Ordnung: "));
    std::string flat;
    for (std::size_t at = 0; at < history.size() && flat.size() < finding.size() + 30; ++at) {
        if (history[at] == '\n' || history[at] == ' ') {
            if (!flat.empty() && flat.back() != ' ') flat += ' ';
        } else {
            flat += history[at];
        }
    }
    EXPECT_EQ(flat.rfind("Prüfung: nicht in Ordnung: " + finding, 0), 0u) << history;
    EXPECT_EQ(count(flatText("broken.pdf"), ", Prüfung: nicht in Ordnung"), 2) << "the seal on both pages";

    // The claim's page says what print says.
    run = runTool({"claim", "--pdf", "claim.pdf"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Reisekosten 1988: PDF nach claim.pdf geschrieben.\n");
    EXPECT_EQ(run.err, "korvane-tool: Warnung: KORVA88.JRN ist nicht in Ordnung: " + finding + "\n");
}

// Pages printed before the last change of the days show an earlier state
// than the seal: it says so, and print warns. Reports made afresh never
// are.
TEST_F(JournalSeal, PagesOlderThanTheLastChangeSaySo) {
    journalFixture::startJournal();
    std::vector<travel::TravelDay> days = journalFixture::threeDays();
    days.pop_back();
    journalFixture::saveDays(days);
    printedLongAgo();
    toolRun::Result run = print({"--all", "--pdf", "alt.pdf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.rfind("korvane-tool: Warnung: LPT1 wurde zuletzt am 09.09.2001, 02:46:40 +01:00 beschrieben, "
                            "die Reisetage zuletzt am " +
                                lastEntryTime() +
                                " geändert (KORVA88.JRN): das Siegel gilt "
                                "für einen späteren Stand als die Seiten.\n",
                            0),
              0u)
        << run.err;
    EXPECT_NE(flatText("alt.pdf").find(foot() + "; Stand des Journals nach diesem Ausdruck"), std::string::npos)
        << pdfText("alt.pdf");

    run = print({"--report", "logbook", "--pdf", "neu.pdf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::string fresh = flatText("neu.pdf");
    EXPECT_NE(fresh.find(foot()), std::string::npos) << fresh;
    EXPECT_EQ(fresh.find("Stand des Journals"), std::string::npos) << fresh;
}

// A journal that cannot be read does not stop the pages: their seal says
// that it could not be checked, and print warns with the cause. The
// history cannot be printed without it, nor a JSON export made, whose head
// has no way to say "not checked".
TEST_F(JournalSeal, AJournalThatCannotBeReadStillLetsThePagesPrint) {
    struct Case {
        const char* what;
        void (*make)();
        std::string cause;
    } cases[] = {
        {"a folder", [] { std::filesystem::create_directory("KORVA88.JRN"); },
         "KORVA88.JRN: ist ein Verzeichnis, keine Datei"},
        {"a named pipe", [] { ASSERT_EQ(::mkfifo("KORVA88.JRN", 0644), 0); },
         "KORVA88.JRN: ist keine gewöhnliche Datei"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("KORVA88.JRN");
        c.make();
        toolRun::Result run = print({"--all", "--pdf", "x.pdf"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "korvane-tool: Warnung: " + c.cause + "; das Siegel auf den Seiten sagt: nicht geprüft\n");
        toolRun::Result claim = runTool({"claim", "--pdf", "claim.pdf"});
        EXPECT_EQ(claim.exitCode, 0) << claim.err;
        EXPECT_EQ(claim.err, run.err) << "the claim's page warns as print does";
        EXPECT_NE(flatText("x.pdf").find("Änderungsjournal KORVA88.JRN: nicht lesbar, nicht geprüft"),
                  std::string::npos)
            << pdfText("x.pdf");
        run = print({"--all", "--journal", "--pdf", "y.pdf"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "korvane-tool: " + c.cause + "\n");
        EXPECT_FALSE(fileExists("y.pdf"));
        toolRun::Result json = toolRun::runToolCommand("export --format json");
        EXPECT_EQ(json.exitCode, 1);
        EXPECT_EQ(json.err, "korvane-tool: " + c.cause + "\n");
        EXPECT_EQ(json.out, "");
    }
}

// Without a parameter file that can be read the travel year is unknown,
// and with it whether a journal vouches for the pages; so too with a year
// file that is no file. The pages go out unsealed, and print says why. A
// year without a journal, or a printer file alone in its folder, is the
// common case and goes by in silence.
TEST_F(JournalSeal, PrintSaysWhyThePagesCarryNoSeal) {
    journalFixture::startJournal();
    const std::string sealWord = "Änderungsjournal";
    const std::vector<unsigned char> parameterFile = readFile("KORVAPAR.DAT"), yearFile = readFile("KORVA88.DAT");
    struct Case {
        const char* what;
        void (*make)();
        std::string said;
    } cases[] = {
        {"a parameter file of one byte", [] { toolRun::writeText("KORVAPAR.DAT", "x"); },
         "KORVAPAR.DAT: lässt sich nicht lesen (Lesefehler: Runtime error 100 at loadParameters (KORVAPAR.DAT)); "
         "ohne das Reisejahr tragen die Seiten kein Siegel"},
        {"a folder for the parameter file",
         [] {
             std::filesystem::remove("KORVAPAR.DAT");
             std::filesystem::create_directory("KORVAPAR.DAT");
         },
         "KORVAPAR.DAT: ist ein Verzeichnis, keine Datei von korvane; ohne das Reisejahr tragen die Seiten kein Siegel"},
        // The travel year is known here, its year file is not to be read.
        {"a folder for the year file",
         [] {
             std::filesystem::remove("KORVA88.DAT");
             std::filesystem::create_directory("KORVA88.DAT");
         },
         "KORVA88.DAT: ist ein Verzeichnis, keine Datei von korvane; die Seiten tragen kein Siegel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"KORVAPAR.DAT", "KORVA88.DAT"}) std::filesystem::remove_all(name);
        writeFile("KORVAPAR.DAT", parameterFile);
        writeFile("KORVA88.DAT", yearFile);
        c.make();
        toolRun::Result run = print({"--all", "--pdf", "x.pdf"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "korvane-tool: Hinweis: " + c.said + "\n");
        EXPECT_EQ(count(pdfText("x.pdf"), sealWord), 0) << pdfText("x.pdf");
        // Once the pages are handed on, nothing is printed, and nothing is
        // said of a seal.
        ASSERT_EQ(print({"--pdf", "y.pdf"}).exitCode, 0);
        run = print({"--pdf", "y.pdf"});
        EXPECT_EQ(run.out, "Keine neuen Seiten in LPT1 (alle Seiten noch einmal: --all).\n");
        EXPECT_EQ(run.err, "");
        std::filesystem::remove("LPT1.gedruckt");
    }

    for (const char* name : {"KORVAPAR.DAT", "KORVA88.DAT"}) std::filesystem::remove_all(name);
    toolRun::Result alone = print({"--all", "--pdf", "alone.pdf"});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_EQ(alone.err, "");
    EXPECT_EQ(count(pdfText("alone.pdf"), sealWord), 0);

    std::filesystem::remove("KORVA88.JRN");
    journalFixture::storeYear(journalFixture::threeDays());
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--all", "--pdf", "plain.pdf"}, {"--report", "logbook", "--pdf", "plain.pdf"}}) {
        SCOPED_TRACE(arguments[0]);
        toolRun::Result run = print(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(count(pdfText("plain.pdf"), sealWord), 0);
    }
}

TEST_F(JournalSeal, TheHistoryPrintsAloneAndIsRefusedWithoutAJournal) {
    toolRun::Result refused = runTool({"print", "--journal", "--pdf", "x.pdf"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("KORVA88.JRN: kein Änderungsjournal"), std::string::npos) << refused.err;
    EXPECT_FALSE(fileExists("x.pdf"));

    journalFixture::startJournal();
    ASSERT_EQ(runTool({"print", "--pdf", "first.pdf"}).exitCode, 0);  // hands the logbook on
    toolRun::Result run = runTool({"print", "--journal", "--pdf", "history.pdf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "Keine neuen Seiten in LPT1 (alle Seiten noch einmal: --all).\nLPT1, Änderungsjournal: PDF nach "
              "history.pdf geschrieben.\n");
    EXPECT_EQ(pages("history.pdf"), 1);
    EXPECT_NE(commandOutput("pdfinfo history.pdf").find("KORVANE KORVA88.JRN, Änderungsjournal"), std::string::npos);
}

TEST_F(JournalSeal, TheJsonExportCarriesTheJournalHead) {
    std::string before = toolRun::runToolCommand("export --format json").out;
    EXPECT_EQ(before.find("\"journal\""), std::string::npos);
    journalFixture::startJournal();
    std::string json = toolRun::runToolCommand("export --format json").out;
    EXPECT_NE(json.find("\"journal\": {\n    \"file\": \"KORVA88.JRN\",\n    \"entries\": 1,\n    \"lastEntry\": \"" +
                        seal()),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\",\n    \"inOrder\": true\n  },\n  \"days\": ["), std::string::npos) << json;
    // The import passes over the head: the export reads back as the same days.
    toolRun::writeText("days.json", json);
    std::vector<unsigned char> days = readFile("KORVA88.DAT");
    toolRun::Result import = toolRun::runToolCommand("import days.json --replace");
    EXPECT_EQ(import.exitCode, 0) << import.err;
    EXPECT_EQ(readFile("KORVA88.DAT"), days);
}

// Every JSON export carries the same head, the figures of the reports too:
// the journal after the parameters, with the import's entry now counted.
TEST_F(JournalSeal, EveryJsonExportCarriesTheSameHead) {
    journalFixture::startJournal();
    ASSERT_EQ(toolRun::runToolCommand("export --format json --output days.json").exitCode, 0);
    ASSERT_EQ(toolRun::runToolCommand("import days.json --replace").exitCode, 0);
    using Json = nlohmann::ordered_json;
    Json expectedJournal = {{"file", "KORVA88.JRN"}, {"entries", 2}, {"inOrder", true}};
    for (const char* what : {"days", "mileage", "meals"}) {
        SCOPED_TRACE(what);
        toolRun::Result run = toolRun::runToolCommand(std::string("export --format json --what ") + what);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        Json document = Json::parse(run.out);
        std::vector<std::string> head;
        for (const auto& member : document.items()) head.push_back(member.key());
        ASSERT_GE(head.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(head.begin(), head.begin() + 3),
                  (std::vector<std::string>{"yearFile", "parameters", "journal"}));
        Json journal = document["journal"];
        EXPECT_EQ(journal["lastEntry"].get<std::string>().substr(0, 16), seal());
        journal.erase("lastEntry");
        EXPECT_EQ(journal, expectedJournal);
    }
}

}  // namespace

// What a printout and an export carry of the change journal: the seal on
// every PDF page while a journal exists, the history as pages of its own
// with print --journal, and the journal head in every JSON export.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/journal_fixture.h"
#include "tests/support/program_fixture.h"
#include "tests/support/tool_run.h"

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
    static std::string pdfText(const std::string& pdf) { return commandOutput("pdftotext -layout " + pdf + " -"); }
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
    // The seal as journal show gives it: the first 16 hex digits of the
    // last line's SHA-256.
    static std::string seal() {
        std::string out = toolRun::runToolCommand("journal show").out;
        std::size_t at = out.find("letzter Eintrag ");
        return at == std::string::npos ? "" : out.substr(at + 16, 16);
    }
};

TEST_F(JournalSeal, EveryPageCarriesTheSealOnlyWhileAJournalExists) {
    ASSERT_EQ(runTool({"print", "--all", "--pdf", "plain.pdf"}).exitCode, 0);
    EXPECT_EQ(count(pdfText("plain.pdf"), "Änderungsjournal"), 0);

    journalFixture::startJournal();
    std::string foot = "Änderungsjournal KORVA88.JRN: 1 Eintrag, letzter Eintrag " + seal();
    ASSERT_EQ(seal().size(), 16u);
    toolRun::Result run = runTool({"print", "--all", "--pdf", "sealed.pdf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(pages("sealed.pdf"), 1);
    EXPECT_EQ(count(pdfText("sealed.pdf"), foot), 1) << pdfText("sealed.pdf");

    // The history follows as pages of its own, each sealed too; no mark moves.
    run = runTool({"print", "--all", "--journal", "--pdf", "history.pdf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "LPT1, Seite 1 und Änderungsjournal: PDF nach history.pdf geschrieben.\n");
    std::string text = pdfText("history.pdf");
    EXPECT_EQ(pages("history.pdf"), 2);
    EXPECT_EQ(count(text, foot), 2);
    EXPECT_NE(text.find("Ä N D E R U N G S J O U R N A L   KORVA88.JRN   Seite 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Tag 3: Datum"), std::string::npos) << text;

    // A year file changed outside the journal shows in the seal.
    std::vector<unsigned char> days = readFile("KORVA88.DAT");
    days[20] ^= 1;
    writeFile("KORVA88.DAT", days);
    ASSERT_EQ(runTool({"print", "--all", "--pdf", "broken.pdf"}).exitCode, 0);
    EXPECT_NE(pdfText("broken.pdf").find(foot + ", Prüfung: nicht in Ordnung"), std::string::npos)
        << pdfText("broken.pdf");
}

TEST_F(JournalSeal, TheHistoryAloneAndWithoutAJournal) {
    toolRun::Result refused = runTool({"print", "--journal", "--pdf", "x.pdf"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("KORVA88.JRN: kein Änderungsjournal"), std::string::npos) << refused.err;
    EXPECT_FALSE(fileExists("x.pdf"));

    journalFixture::startJournal();
    ASSERT_EQ(runTool({"print", "--pdf", "first.pdf"}).exitCode, 0);  // hands the logbook on
    toolRun::Result run = runTool({"print", "--journal", "--pdf", "history.pdf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "Keine neuen Seiten in LPT1 (alle Seiten noch einmal: --all).\nLPT1, Änderungsjournal: PDF nach history.pdf geschrieben.\n");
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

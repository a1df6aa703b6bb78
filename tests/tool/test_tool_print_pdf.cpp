// korvane-tool print --pdf: printouts the program really wrote, the reports
// made afresh from the year file, and foreign pages, looked at from the
// outside with the poppler tools: pages, page size, the embedded font, the
// text of every page, the place of every word on the grid and of the seal
// below it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ground/cp437.h"
#include "tests/support/pdf_words.h"
#include "tests/support/printout_check.h"
#include "tests/support/program_fixture.h"
#include "tests/support/tool_run.h"
#include "tool/pdf/pdf_pages.h"

namespace {

using namespace printoutCheck;
using pdfWords::Word;
using toolRun::commandOutput;
using toolRun::runTool;
using toolRun::splitLines;
using toolRun::writeText;
namespace layout = tool::pdfLayout;

// 56 days: the logbook takes two printed pages, every trip kind and meal
// bracket occurs, destinations up to 39 characters with umlauts.
std::vector<travel::TravelDay> twoPagesOfDays() {
    static const char kinds[] = "GRZS";
    static const long double hours[] = {6.0L, 8.5L, 24.0L, 3.0L};
    std::vector<travel::TravelDay> days;
    for (int i = 1; i <= 56; ++i) {
        char date[16];
        std::snprintf(date, sizeof date, "%02d.%02d.89", (i - 1) % 28 + 1, (i - 1) / 28 + 1);
        std::string destination = i % 7 == 0 ? "Oberfinanzdirektion Düsseldorf, Roßstr."
                                             : "Außenstelle Nr. " + std::to_string(i);
        days.push_back(day(date, 7 * i % 999 + 1, destination, kinds[i % 4], hours[i % 4]));
    }
    return days;
}

std::string decoded(const std::string& cp437) {
    std::string out;
    for (unsigned char b : cp437) {
        char buffer[4];
        out.append(buffer, codepage::appendUtf8(buffer, b));
    }
    return out;
}

std::string trimmedRight(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

using Page = std::vector<std::string>;  // CP437 lines

// The printout's pages, split here on their own: a form feed behind every
// page, CR LF behind every line.
std::vector<Page> printedPages(const Bytes& bytes) {
    std::vector<Page> pages(1);
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 12) {
            pages.emplace_back();
        } else if (bytes[i] == 13 && i + 1 < bytes.size() && bytes[i + 1] == 10) {
            pages.back().push_back(line);
            line.clear();
            ++i;
        } else {
            line += static_cast<char>(bytes[i]);
        }
    }
    EXPECT_TRUE(pages.back().empty() && line.empty()) << "the printout does not end with a form feed";
    pages.pop_back();
    return pages;
}

// pdftotext in its layout mode, told the pitch of the grid (without it,
// it guesses a character width and may shift a column by one). It counts
// columns from the page's left edge and gives nothing back for the blank
// lines above a page's first text; both are taken off here, so that the
// lines are those of the printout.
std::vector<std::string> pdfPageText(const std::string& pdf, int page) {
    char pitch[32];
    std::snprintf(pitch, sizeof pitch, "%.6f", tool::columnWidth());
    std::vector<std::string> lines = splitLines(commandOutput("pdftotext -layout -fixed " + std::string(pitch) +
                                                              " -nopgbrk -f " + std::to_string(page) + " -l " +
                                                              std::to_string(page) + " " + pdf + " -"));
    std::size_t marginColumns = static_cast<std::size_t>(layout::leftMargin / tool::columnWidth());
    for (std::string& line : lines) {
        line = trimmedRight(line);
        if (line.empty()) continue;
        EXPECT_GE(line.find_first_not_of(' '), marginColumns) << "text in the left margin: " << line;
        line = line.substr(std::min(marginColumns, line.size()));
    }
    return lines;
}

std::vector<std::string> withoutLeadingBlankLines(const Page& page) {
    std::vector<std::string> lines;
    for (const std::string& line : page)
        if (!lines.empty() || !trimmedRight(line).empty()) lines.push_back(trimmedRight(decoded(line)));
    return lines;
}

// Every word stands where its characters stand in the printout: its box
// begins at the top of its line's cell and at its column's place, and it
// ends inside the page's least margins.
void expectWordsOnTheGrid(const std::vector<Word>& words, const std::vector<Page>& pages, double scale = 1) {
    double column = tool::columnWidth() * scale, pitch = layout::linePitch * scale;
    for (const Word& w : words) {
        SCOPED_TRACE("page " + std::to_string(w.page) + ", word " + w.text);
        double row = (w.yMin - layout::topMargin) / pitch, col = (w.xMin - layout::leftMargin) / column;
        ASSERT_NEAR(row, std::round(row), 0.01);
        ASSERT_NEAR(col, std::round(col), 0.01);
        ASSERT_LE(static_cast<std::size_t>(w.page), pages.size());
        const Page& page = pages[static_cast<std::size_t>(w.page - 1)];
        std::size_t r = static_cast<std::size_t>(std::lround(row)), c = static_cast<std::size_t>(std::lround(col));
        ASSERT_LT(r, page.size());
        std::string utf8 = decoded(page[r]);
        // The word's characters, as UTF-8, from column c of that line.
        std::size_t byte = 0;
        for (std::size_t k = 0; k < c && byte < utf8.size(); ++k) {
            ++byte;
            while (byte < utf8.size() && (static_cast<unsigned char>(utf8[byte]) & 0xC0) == 0x80) ++byte;
        }
        EXPECT_EQ(utf8.compare(byte, w.text.size(), w.text), 0) << "line " << r + 1 << ": " << utf8;
        EXPECT_LE(w.xMax, layout::pageWidth - layout::leastMargin);
        EXPECT_LE(w.yMax, layout::pageHeight - layout::leastMargin);
    }
}

class ToolPrintPdf : public ProgramTest {
protected:
    // The evening: the logbook (two pages), the mileage costs and the meal
    // statement, each shown and printed with J.
    void printEvening() {
        storeYear("1989", "Jürgen Weißmüller", 0.42L, twoPagesOfDays());
        script::type("f    j");
        script::type("kj");
        script::type("v   j");
        script::type("e");
        runToEnd();
    }
};

TEST_F(ToolPrintPdf, HoldsEveryPageOfAnEveningLineForLine) {
    printEvening();
    std::vector<Page> printed = printedPages(readFile("LPT1"));
    ASSERT_EQ(printed.size(), 4u);

    toolRun::Result run = runTool({"print", "--pdf", "abend.pdf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "LPT1, Seiten 1\u20134: PDF nach abend.pdf geschrieben.\n");
    EXPECT_EQ(run.err, "");

    std::string info = commandOutput("pdfinfo abend.pdf");
    EXPECT_NE(info.find("Pages:           4\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       595.28 x 841.89 pts (A4)"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           KORVANE LPT1, Seiten 1\u20134\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Creator:         korvane-tool " KORVANE_VERSION "\n"), std::string::npos) << info;

    // Every font in the document is DejaVu Sans Mono, embedded as a subset.
    std::vector<std::string> fonts = splitLines(commandOutput("pdffonts abend.pdf"));
    ASSERT_GT(fonts.size(), 2u);
    for (std::size_t i = 2; i < fonts.size(); ++i) {
        EXPECT_NE(fonts[i].find("+DejaVuSansMono "), std::string::npos) << fonts[i];
        EXPECT_NE(fonts[i].find(" yes yes yes "), std::string::npos) << fonts[i];
    }

    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        std::vector<std::string> text = pdfPageText("abend.pdf", page);
        std::vector<std::string> lines = withoutLeadingBlankLines(printed[static_cast<std::size_t>(page - 1)]);
        ASSERT_EQ(text.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(text[i], lines[i]) << "line " << i + 1;
    }
    // The blank lines above the text, too, keep their place.
    expectWordsOnTheGrid(pdfWords::wordsOf("abend.pdf"), printed);
}

TEST_F(ToolPrintPdf, ShowsEveryCodeAsItsGlyph) {
    // The codes below 32 (but the line ends and the form feed) show as the
    // PC's pictograms, 0 as a blank, like every other code on the screen.
    std::string page, line;
    for (int code = 0; code < 256; ++code) {
        if (code == 10 || code == 12 || code == 13) continue;
        line += static_cast<char>(code);
        if (line.size() == 32) {
            page += "|" + line + "|\r\n";
            line.clear();
        }
    }
    page += "|" + line + "|\r\n\f";
    writeText("LPT1", page);
    toolRun::Result run = runTool({"print", "--pdf", "codes.pdf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::vector<Page> printed = printedPages(Bytes(page.begin(), page.end()));
    std::vector<std::string> text = pdfPageText("codes.pdf", 1);
    std::vector<std::string> lines = withoutLeadingBlankLines(printed[0]);
    // 255 is the no-break space, which pdftotext gives back as a blank.
    lines.back().replace(lines.back().find("\u00A0"), 2, " ");
    ASSERT_EQ(text.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(text[i], lines[i]) << "line " << i + 1;
}

TEST_F(ToolPrintPdf, PutsAPagesFootLineBelowItsText) {
    std::vector<std::string> full(61, std::string(81, 'x'));
    std::string pdf = tool::renderPdf({{full, "Fu\xE1zeile der ersten Seite"}, {{"kurz"}, {}}}, {"Titel", "Test"});
    writeText("fuss.pdf", pdf);
    std::vector<Word> words = pdfWords::wordsOf("fuss.pdf");
    ASSERT_EQ(words.size(), 61u + 4u + 1u);
    // The longest page and the widest line of the reports keep the full
    // size, the foot line too.
    EXPECT_NEAR(words[0].xMax, layout::leftMargin + 81 * tool::columnWidth(), 0.1);
    EXPECT_NEAR(words[60].yMax, layout::topMargin + 61 * layout::linePitch, 0.5);
    const Word& foot = words[61];
    EXPECT_EQ(foot.text, "Fußzeile");
    EXPECT_NEAR(foot.xMin, layout::leftMargin, 0.01);
    EXPECT_GT(foot.yMin, words[60].yMax);
    EXPECT_LE(foot.yMax, layout::pageHeight - layout::leastMargin + 0.01);
    EXPECT_EQ(words.back().page, 2);
    EXPECT_EQ(words.back().text, "kurz");
}

TEST_F(ToolPrintPdf, SetsAForeignPageSmallerSoThatNothingIsCut) {
    struct Case {
        const char* what;
        int lines, columns;
    } cases[] = {{"wide", 3, 250}, {"long", 200, 20}, {"both", 150, 140}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string page;
        for (int i = 1; i <= c.lines; ++i) {
            std::string line = "Zeile" + std::to_string(i);
            while (static_cast<int>(line.size()) < c.columns - 4) line += "-";
            page += line + "Ende\r\n";
        }
        page += "\f";
        writeText("LPT1", page);
        ASSERT_EQ(runTool({"print", "--all", "--pdf", "fremd.pdf"}).exitCode, 0);
        std::vector<Word> words = pdfWords::wordsOf("fremd.pdf");
        ASSERT_EQ(words.size(), static_cast<std::size_t>(c.lines));
        double scale = std::min(
            (layout::pageWidth - layout::leftMargin - layout::leastMargin) / (c.columns * tool::columnWidth()),
            (layout::pageHeight - layout::topMargin - layout::leastMargin) / (c.lines * layout::linePitch));
        ASSERT_LT(scale, 1);
        expectWordsOnTheGrid(words, printedPages(Bytes(page.begin(), page.end())), scale);
    }
}

// The reports made from the year file by the program's own code: page for
// page and line for line what the program printed for F, K and V, and on
// the same grid; LPT1 and its mark are not touched.
TEST_F(ToolPrintPdf, TheReportsFromTheYearFileAreWhatTheProgramPrints) {
    printEvening();
    Bytes lpt1 = readFile("LPT1");
    std::vector<Page> printed = printedPages(lpt1);
    ASSERT_EQ(printed.size(), 4u);

    struct Case {
        std::vector<std::string> arguments;
        std::vector<int> pages;  // of the program's printout, from 1
        std::string out;
    } cases[] = {
        {{"--report"},
         {1, 2, 3, 4},
         "Fahrtenbuch, Fahrtkosten und Verpflegungskosten 1989, Seiten 1\u20134: PDF nach r.pdf geschrieben.\n"},
        {{"--report", "logbook"}, {1, 2}, "Fahrtenbuch 1989, Seiten 1\u20132: PDF nach r.pdf geschrieben.\n"},
        {{"--report", "meals,logbook", "--year", "1989"},
         {4, 1, 2},
         "Verpflegungskosten und Fahrtenbuch 1989, Seiten 1\u20133: PDF nach r.pdf geschrieben.\n"},
        {{"--report", "mileage", "mileage"}, {3}, "Fahrtkosten 1989, Seite 1: PDF nach r.pdf geschrieben.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        std::vector<std::string> arguments{"print", "--pdf", "r.pdf"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        toolRun::Result run = runTool(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
        std::vector<Page> expected;
        for (int page : c.pages) expected.push_back(printed[static_cast<std::size_t>(page - 1)]);
        std::string info = commandOutput("pdfinfo r.pdf");
        EXPECT_NE(info.find("Pages:           " + std::to_string(expected.size()) + "\n"), std::string::npos) << info;
        for (std::size_t page = 0; page < expected.size(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            std::vector<std::string> text = pdfPageText("r.pdf", static_cast<int>(page) + 1);
            std::vector<std::string> lines = withoutLeadingBlankLines(expected[page]);
            ASSERT_EQ(text.size(), lines.size());
            for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(text[i], lines[i]) << "line " << i + 1;
        }
        expectWordsOnTheGrid(pdfWords::wordsOf("r.pdf"), expected);
        EXPECT_EQ(readFile("LPT1"), lpt1);
        EXPECT_FALSE(fileExists("LPT1.gedruckt"));
    }

    struct Refused {
        std::vector<std::string> arguments;
        int exitCode;
        std::string err;
    } refused[] = {
        {{"--report", "--year", "1990"}, 1, "korvane-tool: KORVA90.DAT: keine Fahrtendatei für das Reisejahr 1990\n"},
        {{"--report", "budget"}, 2, ""},
        {{"--report", "--all"}, 2, ""},
        {{"--year", "1989"}, 2, ""},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(::testing::PrintToString(r.arguments));
        std::vector<std::string> arguments{"print", "--pdf", "x.pdf"};
        arguments.insert(arguments.end(), r.arguments.begin(), r.arguments.end());
        toolRun::Result run = runTool(arguments);
        EXPECT_EQ(run.exitCode, r.exitCode);
        if (!r.err.empty()) {
            EXPECT_EQ(run.err, r.err);
        }
        EXPECT_FALSE(fileExists("x.pdf"));
    }
}

// The seal below the text of every page: in the text's first column, a
// blank row at least below its last line, and no wider than the text.
TEST_F(ToolPrintPdf, TheSealStandsApartInTheTextsColumnAndWidth) {
    printEvening();
    ASSERT_EQ(runTool({"journal", "start"}).exitCode, 0);
    std::vector<Page> printed = printedPages(readFile("LPT1"));
    // A page far narrower than the seal: folded into rows below it.
    writeText("SCHMAL", "  Seite eins\r\n  zwei\r\n\f");
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int pages;
    } cases[] = {
        {"LPT1", {"--all"}, 4},
        {"a report and the history", {"--report", "logbook", "--journal"}, 5},
        {"a narrow page", {"--all", "SCHMAL"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments{"print", "--pdf", "s.pdf"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        toolRun::Result run = runTool(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::vector<Word> words = pdfWords::wordsOf("s.pdf");
        int pages = words.empty() ? 0 : words.back().page;
        ASSERT_EQ(pages, c.pages);
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            std::vector<Word> body, seal;
            for (const Word& w : words)
                if (w.page == page) (seal.empty() && w.text != "Änderungsjournal" ? body : seal).push_back(w);
            ASSERT_FALSE(body.empty());
            ASSERT_GE(seal.size(), 9u);
            double left = body[0].xMin, right = 0, bottom = 0, top = 0;
            for (const Word& w : body) {
                left = std::min(left, w.xMin);
                right = std::max(right, w.xMax);
                if (w.yMax > bottom) {
                    bottom = w.yMax;
                    top = w.yMin;
                }
            }
            EXPECT_NEAR(seal.front().xMin, left, 0.01);
            for (const Word& w : seal) {
                EXPECT_LE(w.xMax, right + 0.01) << w.text;
                EXPECT_GE(w.xMin, left - 0.01) << w.text;
                EXPECT_GE(w.yMin, top + 2 * layout::linePitch - 0.01) << w.text;
                EXPECT_LE(w.yMax, layout::pageHeight - layout::leastMargin) << w.text;
            }
        }
        // The reports' longest page keeps the full size under its seal.
        if (std::string(c.what) == "LPT1")
            expectWordsOnTheGrid(std::vector<Word>(words.begin(), words.begin() + 10), printed);
    }
}

}  // namespace

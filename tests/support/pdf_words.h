// The words of a PDF as `pdftotext -bbox` finds them, each with its page
// and its box in points: where a page puts its text, seen from outside.
#pragma once
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/tool_run.h"

namespace pdfWords {

// A word of `pdftotext -bbox`, with its box in points.
struct Word {
    int page;
    double xMin, yMin, xMax, yMax;
    std::string text;
};

inline double attribute(const std::string& line, const std::string& name) {
    std::size_t at = line.find(name + "=\"");
    return at == std::string::npos ? NAN : std::atof(line.c_str() + at + name.size() + 2);
}

inline std::string unescaped(std::string text) {
    static const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},   {"&gt;", ">"},  {"&quot;", "\""},
                                                                   {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities)
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, std::string(entity).size(), character);
    return text;
}

inline std::vector<Word> wordsOf(const std::string& pdf) {
    std::vector<Word> words;
    int page = 0;
    for (const std::string& line : toolRun::splitLines(toolRun::commandOutput("pdftotext -bbox " + pdf + " -"))) {
        if (line.find("<page ") != std::string::npos) ++page;
        std::size_t open = line.find("<word ");
        if (open == std::string::npos) continue;
        std::size_t begin = line.find('>', open) + 1, end = line.rfind("</word>");
        words.push_back({page, attribute(line, "xMin"), attribute(line, "yMin"), attribute(line, "xMax"),
                         attribute(line, "yMax"), unescaped(line.substr(begin, end - begin))});
    }
    return words;
}

}  // namespace pdfWords

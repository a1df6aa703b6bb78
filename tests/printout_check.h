// What the printer received, and the printouts the reports should give.
// The expected printouts under tests/expected are kept readable: UTF-8
// text with LF line ends and the form feeds as they stand; they are turned
// into the printer's bytes (CP437, CR LF) before the comparison.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "parameters/parameter_set.h"
#include "shell/cp437.h"
#include "travel/year_file.h"

namespace printoutCheck {

using Bytes = std::vector<unsigned char>;

inline Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The printer's bytes for UTF-8 text with LF line ends.
inline Bytes printerBytes(const std::string& utf8) {
    Bytes out;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        int more = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : 3;
        char32_t c = more == 0 ? b : more == 1 ? (b & 0x1F) : more == 2 ? (b & 0x0F) : (b & 0x07);
        ++i;
        for (int k = 0; k < more && i < utf8.size(); ++k, ++i)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        if (c == '\n') {
            out.push_back(13);
            out.push_back(10);
            continue;
        }
        int code = codepage::codeOf(c);
        EXPECT_GE(code, 0) << "a character without a CP437 code in an expected printout";
        out.push_back(static_cast<unsigned char>(code));
    }
    return out;
}

inline Bytes expectedPrintout(const std::string& name) {
    Bytes utf8 = readBytes(std::string(KORVANE_SOURCE_DIR) + "/tests/expected/" + name);
    EXPECT_FALSE(utf8.empty()) << "missing expected printout " << name;
    return printerBytes(std::string(utf8.begin(), utf8.end()));
}

// The printer's bytes as readable lines: CP437 shown as Unicode, CR LF as
// a line break, form feed as <FF>, any other control byte as <n>.
inline std::vector<std::string> readableLines(const Bytes& bytes) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned char b = bytes[i];
        if (b == 13 && i + 1 < bytes.size() && bytes[i + 1] == 10) {
            lines.emplace_back();
            ++i;
        } else if (b == 12) {
            lines.back() += "<FF>";
        } else if (b < 32) {
            lines.back() += "<" + std::to_string(b) + ">";
        } else {
            char buffer[4];
            char* end = codepage::appendUtf8(buffer, b);
            lines.back().append(buffer, end);
        }
    }
    return lines;
}

// Byte for byte; on a difference, names the first line that differs.
inline ::testing::AssertionResult samePrintout(const Bytes& actual, const Bytes& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    std::vector<std::string> a = readableLines(actual), e = readableLines(expected);
    for (std::size_t i = 0; i < a.size() || i < e.size(); ++i) {
        std::string al = i < a.size() ? a[i] : "(no line)", el = i < e.size() ? e[i] : "(no line)";
        if (al != el)
            return ::testing::AssertionFailure() << "printout differs in line " << i + 1 << "\n  printed:  [" << al
                                                 << "]\n  expected: [" << el << "]";
    }
    return ::testing::AssertionFailure() << "printouts differ (" << actual.size() << " bytes printed, "
                                         << expected.size() << " expected)";
}

// A travel day as the year file holds it.
inline travel::TravelDay day(const char* date, int kilometers, const std::string& destinationUtf8, char kind,
                             long double hours) {
    travel::TravelDay d{};
    Bytes date437 = printerBytes(date), destination437 = printerBytes(destinationUtf8);
    d.date.assign(Text{date437.data(), static_cast<int>(date437.size())});
    d.dayKilometers = static_cast<std::int16_t>(kilometers);
    d.destination.assign(Text{destination437.data(), static_cast<int>(destination437.size())});
    d.tripKind = static_cast<unsigned char>(kind);
    d.hoursAbsent = real48::fromLongDouble(hours);
    return d;
}

// Makes the parameters and the year file of a test: the parameter file and
// the year file are written, and the values stay in memory as well.
inline void storeYear(const char* travelYear, const std::string& userNameUtf8, long double kilometerRate,
                      const std::vector<travel::TravelDay>& days) {
    auto& p = parameters::parameterSet;
    p = parameters::defaultParameters();
    Bytes year = printerBytes(travelYear), name = printerBytes(userNameUtf8);
    p.travelYear.assign(Text{year.data(), static_cast<int>(year.size())});
    p.userName.assign(Text{name.data(), static_cast<int>(name.size())});
    p.kilometerRate = real48::fromLongDouble(kilometerRate);
    parameters::saveParameters();
    travel::dayCount = static_cast<std::int16_t>(days.size());
    for (std::size_t i = 0; i < days.size(); ++i) travel::travelDays.day[i + 1] = days[i];
    travel::saveYearFile();
}

// The lines of a readable expected printout, LF line ends, form feeds kept.
inline std::vector<std::string> expectedLines(const std::string& name) {
    Bytes utf8 = readBytes(std::string(KORVANE_SOURCE_DIR) + "/tests/expected/" + name);
    std::vector<std::string> lines(1);
    for (unsigned char b : utf8) {
        if (b == '\n') lines.emplace_back();
        else lines.back() += static_cast<char>(b);
    }
    return lines;
}

}  // namespace printoutCheck

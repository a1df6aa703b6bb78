#include "tool/text_conversion.h"

#include <cstdio>

#include "ground/number_text.h"
#include "ground/utf8.h"

namespace tool {

std::string utf8Of(unsigned char code) {
    char buffer[4];
    char* end = codepage::appendUtf8(buffer, code);
    return std::string(buffer, end);
}

std::string utf8Of(Text text) {
    // At most three bytes of UTF-8 for each code, written in one go.
    std::string out(3 * static_cast<std::size_t>(text.length), '\0');
    char* end = out.data();
    for (int i = 0; i < text.length; ++i) end = codepage::appendUtf8(end, text.bytes[i]);
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

namespace {

std::string codePointName(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

}  // namespace

bool cp437Of(std::string_view utf8, std::string& bytes, std::string& cause) {
    bytes.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t start = i;
        char32_t c = utf8::decode(utf8.data(), utf8.size(), i);
        if (c == utf8::broken) {
            cause = "kein gültiges UTF-8";
            return false;
        }
        int code = codepage::codeOf(c);
        if (code >= 0 && (code < 32 || code == 127)) {
            cause = "Steuerzeichen " + codePointName(c);
            return false;
        }
        if (code < 0) {
            cause = "Zeichen „" + std::string(utf8.substr(start, i - start)) + "“ (" + codePointName(c) +
                    ") hat keinen CP437-Code";
            return false;
        }
        bytes.push_back(static_cast<char>(code));
    }
    return true;
}

std::string cp437Shown(std::string_view utf8) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = utf8::decode(utf8.data(), utf8.size(), i);
        if (c == utf8::broken) {
            // Only the lead byte is lost (decode moved on by one): what
            // follows it may be a character of its own.
            bytes.push_back('?');
            continue;
        }
        int code = codepage::codeOf(c);
        // The pictograms of the codes below 32 (the arrows of a history)
        // are glyphs too, for what is only shown.
        for (int k = 1; code < 0 && k < 32; ++k)
            if (codepage::table[k] == c) code = k;
        bytes.push_back(code < 0 ? '?' : static_cast<char>(code));
    }
    return bytes;
}

bool isUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();)
        if (utf8::decode(bytes.data(), bytes.size(), i) == utf8::broken) return false;
    return true;
}

namespace {

void appendCodePoint(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The characters of the codes 0x80 to 0x9F; the rest of the upper half is
// Latin-1, the code point of its own number.
constexpr char32_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

std::string utf8OfWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char b : bytes) {
        auto code = static_cast<unsigned char>(b);
        appendCodePoint(out, code >= 0x80 && code < 0xA0 ? windows1252High[code - 0x80] : code);
    }
    return out;
}

bool hasUtf16Mark(std::string_view bytes) { return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"); }

bool utf8OfUtf16(std::string_view bytes, std::string& utf8, std::size_t& faultAt, std::string& cause) {
    const bool littleEndian = bytes.starts_with("\xFF\xFE");
    auto unitAt = [&](std::size_t i) -> char32_t {
        auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
        return littleEndian ? first | second << 8 : first << 8 | second;
    };
    auto surrogate = [&](char32_t unit, std::size_t at) {
        char name[8];
        std::snprintf(name, sizeof name, "%04X", static_cast<unsigned>(unit));
        faultAt = at;
        cause = std::string("Ersatzzeichen ") + name + " ohne sein Gegenstück";
        return false;
    };
    utf8.clear();
    utf8.reserve(bytes.size());
    std::size_t i = 2;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t unit = unitAt(i);
        if (unit >= 0xDC00 && unit <= 0xDFFF) return surrogate(unit, i);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            char32_t low = i + 3 < bytes.size() ? unitAt(i + 2) : 0;
            if (low < 0xDC00 || low > 0xDFFF) return surrogate(unit, i);
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        appendCodePoint(utf8, unit);
    }
    if (i < bytes.size()) {
        faultAt = i;
        cause = "ungerade Anzahl von Bytes, ein halbes Zeichen";
        return false;
    }
    return true;
}

std::string shownText(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        if (code >= 32 && code != 127) {
            out.push_back(c);
            continue;
        }
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
                out += escaped;
            }
        }
    }
    return out;
}

std::string countText(long long count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string decimalText(const Real48& value, int decimals, char decimalMark) {
    NumberText t = formatReal(value, 0, decimals);
    std::string out(reinterpret_cast<const char*>(t.bytes), static_cast<std::size_t>(t.length));
    for (char& ch : out)
        if (ch == '.') ch = decimalMark;
    return out;
}

std::string fullDecimalText(const Real48& value) {
    std::string out = decimalText(value, 11);
    while (!out.empty() && out.back() == '0') out.pop_back();
    if (!out.empty() && out.back() == '.') out.pop_back();
    return out;
}

}  // namespace tool

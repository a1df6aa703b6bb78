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

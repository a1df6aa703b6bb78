#include "ground/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The body behind blanks up to width, as much as fits into room.
int writePadded(unsigned char* to, int room, const unsigned char* body, int length, int width) {
    if (room <= 0) return 0;
    int blanks = std::clamp(width - length, 0, room);
    std::memset(to, ' ', static_cast<std::size_t>(blanks));
    int digits = std::clamp(length, 0, room - blanks);
    std::memcpy(to + blanks, body, static_cast<std::size_t>(digits));
    return blanks + digits;
}

// Decimal digits of a six-byte value, exactly: the value is M * 2^k with a
// 40-bit M and k from -167 to 87, so its decimal expansion is finite and
// has at most 130 digits.
struct DecimalDigits {
    static constexpr int capacity = 180;
    unsigned char digit[capacity];  // most significant first, values 0-9
    int count = 0;
    int pointShift = 0;  // value = digits * 10^-pointShift
};

// A number as little-endian limbs of nine decimal digits each.
constexpr std::uint32_t limbBase = 1000000000u;
constexpr int limbCapacity = 20;

void multiplyLimbs(std::uint32_t* limb, int& count, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < count; ++i) {
        std::uint64_t v = std::uint64_t{limb[i]} * factor + carry;
        limb[i] = static_cast<std::uint32_t>(v % limbBase);
        carry = v / limbBase;
    }
    while (carry > 0) {
        limb[count++] = static_cast<std::uint32_t>(carry % limbBase);
        carry /= limbBase;
    }
}

DecimalDigits exactDigits(const real48::BinaryParts& parts) {
    DecimalDigits out;
    std::uint64_t m = parts.significand;
    int k = parts.exponent;
    std::uint32_t limb[limbCapacity];
    int count = 0;
    while (m > 0) {
        limb[count++] = static_cast<std::uint32_t>(m % limbBase);
        m /= limbBase;
    }
    // A positive k multiplies by 2^k; a negative one by 5^-k and moves the
    // decimal point -k places. The factors are taken in the largest steps
    // that keep a limb times the factor within 64 bits.
    if (k >= 0) {
        int left = k;
        for (; left >= 29; left -= 29) multiplyLimbs(limb, count, 1u << 29);
        if (left > 0) multiplyLimbs(limb, count, 1u << left);
    } else {
        int left = -k;
        for (; left >= 13; left -= 13) multiplyLimbs(limb, count, 1220703125u);  // 5^13
        std::uint32_t factor = 1;
        for (int i = 0; i < left; ++i) factor *= 5;
        if (factor > 1) multiplyLimbs(limb, count, factor);
        out.pointShift = -k;
    }
    unsigned char little[DecimalDigits::capacity];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        std::uint32_t v = limb[i];
        for (int j = 0; j < 9; ++j) {
            little[n++] = static_cast<unsigned char>(v % 10);
            v /= 10;
        }
    }
    while (n > 1 && little[n - 1] == 0) --n;
    out.count = n;
    for (int i = 0; i < n; ++i) out.digit[i] = little[n - 1 - i];
    return out;
}

constexpr int significantDigits = 12;

// The first twelve significant digits of a value that is not zero, cut,
// into sig, which holds zeros; returns the decimal exponent of the first.
// Digits behind the one that decides the rounding to decimals are left
// out where that saves work.
int leadingDigits(const Real48& value, unsigned char* sig, int decimals) {
    real48::BinaryParts parts = real48::binaryParts(value);
    int k = parts.exponent;
    // Most values of the program (hours, kilometres, amounts of money) are
    // M * 2^k with k from -60 to 24: their whole part then fits into 64
    // bits, and so does ten times their fraction of -k bits, which gives
    // the digits behind the point one by one, exactly.
    if (k < -60 || k > 24) {
        DecimalDigits d = exactDigits(parts);
        for (int i = 0; i < significantDigits; ++i) sig[i] = i < d.count ? d.digit[i] : 0;
        return d.count - 1 - d.pointShift;
    }
    int fractionBits = k < 0 ? -k : 0;
    std::uint64_t whole = k < 0 ? parts.significand >> fractionBits : parts.significand << k;
    std::uint64_t fractionMask = (std::uint64_t{1} << fractionBits) - 1;
    std::uint64_t fraction = parts.significand & fractionMask;
    auto nextFractionDigit = [&] {
        fraction *= 10;
        auto digit = static_cast<unsigned char>(fraction >> fractionBits);
        fraction &= fractionMask;
        return digit;
    };
    int n = 0;
    int exponent = -1;
    if (whole > 0) {
        unsigned char little[20];
        int count = 0;
        for (; whole > 0; whole /= 10) little[count++] = static_cast<unsigned char>(whole % 10);
        exponent = count - 1;
        while (count > 0 && n < significantDigits) sig[n++] = little[--count];
    } else {
        // No whole part: the fraction is not zero, and its first digit
        // that is not leads.
        unsigned char digit;
        while ((digit = nextFractionDigit()) == 0) --exponent;
        sig[n++] = digit;
    }
    // The rounding looks at the digit behind the last one kept, and no
    // more than eleven are kept.
    int needed = decimals + exponent + 2;
    if (needed > significantDigits) needed = significantDigits;
    for (; n < needed && fraction != 0; ++n) sig[n] = nextFractionDigit();
    return exponent;
}

// formatReal's text without the blanks in front, into body (at most 52
// characters: a sign, 39 digits, the point and 11 decimals).
int realBody(unsigned char* body, const Real48& value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 11) decimals = 11;
    // Twelve significant digits, cut, and the decimal exponent x.
    unsigned char sig[significantDigits] = {0};
    int x = 0;
    bool zero = real48::isZero(value);
    if (!zero) x = leadingDigits(value, sig, decimals);
    unsigned char kept[12] = {0};
    int k = zero ? -1 : decimals + x + 1;
    if (k > 11) k = 11;
    if (k >= 0) {
        for (int i = 0; i < k; ++i) kept[i] = sig[i];
        if (sig[k] >= 5) {
            int i = k - 1;
            while (i >= 0 && kept[i] == 9) kept[i--] = 0;
            if (i >= 0) {
                ++kept[i];
            } else {
                kept[0] = 1;
                k = 1;
                ++x;
            }
        } else if (k == 0) {
            k = -1;  // nothing kept: the value shows as zero
        }
    }
    auto digitAt = [&](int position) -> unsigned char {  // 0 = first kept digit
        if (k < 0 || position < 0 || position >= k) return '0';
        return static_cast<unsigned char>('0' + kept[position]);
    };
    int n = 0;
    if (real48::isNegative(value)) body[n++] = '-';
    if (k < 0 || x < 0) {
        body[n++] = '0';
    } else {
        for (int i = 0; i <= x; ++i) body[n++] = digitAt(i);
    }
    if (decimals > 0) {
        body[n++] = '.';
        for (int j = 1; j <= decimals; ++j) body[n++] = k < 0 ? '0' : digitAt(x + j);
    }
    return n;
}

}  // namespace

int writeInteger(unsigned char* to, int room, std::int32_t value, int width) {
    unsigned char body[11];  // "-2147483648"
    int start = sizeof body;
    std::uint32_t v = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    do {
        body[--start] = static_cast<unsigned char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    if (value < 0) body[--start] = '-';
    return writePadded(to, room, body + start, static_cast<int>(sizeof body) - start, width);
}

int writeReal(unsigned char* to, int room, const Real48& value, int width, int decimals) {
    unsigned char body[64];
    int length = realBody(body, value, decimals);
    return writePadded(to, room, body, length, width);
}

NumberText formatInteger(std::int32_t value, int width) {
    NumberText out;
    appendInteger(out, value, width);
    return out;
}

NumberText formatReal(const Real48& value, int width, int decimals) {
    NumberText out;
    appendReal(out, value, width, decimals);
    return out;
}

ParsedInteger parseInteger(Text t) {
    int i = 0;
    while (i < t.length && t.bytes[i] == ' ') ++i;
    if (i >= t.length) return {0, i + 1};
    bool negative = false;
    if (t.bytes[i] == '+' || t.bytes[i] == '-') {
        negative = t.bytes[i] == '-';
        ++i;
        if (i >= t.length) return {0, i + 1};
    }
    std::uint32_t value = 0;
    if (t.bytes[i] == '$') {
        ++i;
        if (i >= t.length) return {0, i + 1};
        for (; i < t.length; ++i) {
            unsigned char c = t.bytes[i];
            int digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return {0, i + 1};
            if (value > 0x0FFFFFFFu) return {0, i + 1};
            value = (value << 4) | static_cast<std::uint32_t>(digit);
        }
    } else {
        for (; i < t.length; ++i) {
            unsigned char c = t.bytes[i];
            if (c < '0' || c > '9') return {0, i + 1};
            std::uint64_t next = std::uint64_t{value} * 10 + (c - '0');
            if (next > 2147483647u) return {0, i + 1};
            value = static_cast<std::uint32_t>(next);
        }
    }
    std::uint32_t result = negative ? 0u - value : value;
    return {static_cast<std::int32_t>(result), 0};
}

ReadNumber parseNumberToken(Text token) {
    const ReadNumber formatError{Real48{}, false};
    int n = token.length < 64 ? token.length : 64;
    const unsigned char* s = token.bytes;
    int i = 0;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long double digits = 0;
    int mantissaDigits = 0, fractionDigits = 0;
    bool point = false;
    for (; i < n; ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            digits = digits * 10 + (s[i] - '0');
            ++mantissaDigits;
            if (point) ++fractionDigits;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0 && !point) return formatError;
    int exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
        int expDigits = 0;
        for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
            if (exponent < 1000) exponent = exponent * 10 + (s[i] - '0');
            ++expDigits;
        }
        if (expDigits == 0 || exponent > 63) return formatError;
        if (negativeExponent) exponent = -exponent;
    }
    if (i != n) return formatError;
    int scale = exponent - fractionDigits;
    long double value = digits;
    if (scale > 0) value *= std::pow(10.0L, scale);
    if (scale < 0) value /= std::pow(10.0L, -scale);
    if (negative) value = -value;
    ReadNumber out{Real48{}, true};
    if (!real48::tryFromLongDouble(value, out.value)) return formatError;
    return out;
}

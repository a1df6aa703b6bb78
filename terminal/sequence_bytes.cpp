/*
 * Turns integers into decimal digits and sets one between a sequence's two fixed parts, each
 * function returning the bytes written, with no terminating null.
 */
#include "terminal/sequence_bytes.h"

namespace screenEncoding {

using terminalCapabilities::NumberedSequence;

int putNumber(char* out, int n) {
    // The numbers of rows and columns, the most common, directly.
    if (n >= 0 && n < 100) {
        if (n < 10) {
            out[0] = static_cast<char>('0' + n);
            return 1;
        }
        out[0] = static_cast<char>('0' + n / 10);
        out[1] = static_cast<char>('0' + n % 10);
        return 2;
    }
    if (n < 0) {
        *out = '-';
        return 1 + putNumber(out + 1, -n);
    }
    char digits[12];
    int count = 0;
    // The digits come out lowest first, 305 as 5, 0, 3, and are reversed into out.
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    for (int i = 0; i < count; ++i) out[i] = digits[count - 1 - i];
    return count;
}

int putOneNumber(char* out, const NumberedSequence& s, int number) {
    // putSequence may copy eight bytes for a shorter part, so each next part must follow in order,
    // overwriting the surplus.
    int n = putSequence(out, s.before);
    n += putNumber(out + n, number + s.offset[0]);
    n += putSequence(out + n, s.after);
    return n;
}

}  // namespace screenEncoding

#include "terminal/terminal_capabilities.h"

#include <curses.h>
#include <term.h>

#include <cstdio>
#include <cstring>

namespace terminalCapabilities {

namespace {

// The bytes of one sequence as tputs puts them out, padding worked out.
char rendered[256];
int renderedLength = 0;

int collect(int c) {
    if (renderedLength < static_cast<int>(sizeof rendered)) rendered[renderedLength++] = static_cast<char>(c);
    return c;
}

bool render(const char* sequence) {
    renderedLength = 0;
    if (!sequence || sequence == reinterpret_cast<const char*>(-1) || !*sequence) return false;
    tputs(sequence, 1, collect);
    return renderedLength > 0 && renderedLength < static_cast<int>(sizeof rendered);
}

const char* capability(const char* name) {
    char* s = tigetstr(name);
    return s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

bool keep(Sequence& into, const char* bytes, int length) {
    into = Sequence{};
    if (length < 0 || length >= static_cast<int>(sizeof into.bytes)) return false;
    std::memcpy(into.bytes, bytes, static_cast<std::size_t>(length));
    into.length = length;
    return true;
}

Sequence fixed(const char* name) {
    Sequence s;
    if (render(capability(name))) keep(s, rendered, renderedLength);
    return s;
}

Rendition rendition(const char* sequence) {
    Rendition r;
    if (!render(sequence) || !keep(r.sequence, rendered, renderedLength)) return r;
    // ESC [ digits and semicolons m
    int n = renderedLength;
    if (n < 3 || rendered[0] != '\033' || rendered[1] != '[' || rendered[n - 1] != 'm') return r;
    if (n - 3 >= static_cast<int>(sizeof r.parameters)) return r;
    for (int i = 2; i < n - 1; ++i)
        if (!((rendered[i] >= '0' && rendered[i] <= '9') || rendered[i] == ';')) return r;
    std::memcpy(r.parameters, rendered + 2, static_cast<std::size_t>(n - 3));
    r.combinable = true;
    return r;
}

int digitsOf(int n, char* out) { return std::snprintf(out, 12, "%d", n); }

// Whether the sequence formatted with these numbers, as the description
// does it, is what the parts give.
bool sameAs(const NumberedSequence& s, const char* formatted, int length, const int* numbers, int count) {
    char made[128];
    int n = 0;
    auto put = [&](const Sequence& part) {
        std::memcpy(made + n, part.bytes, static_cast<std::size_t>(part.length));
        n += part.length;
    };
    put(s.before);
    int first = s.columnFirst ? 1 : 0;
    n += digitsOf(numbers[first] + s.offset[first], made + n);
    if (count == 2) {
        put(s.between);
        n += digitsOf(numbers[1 - first] + s.offset[1 - first], made + n);
    }
    put(s.after);
    return n == length && std::memcmp(made, formatted, static_cast<std::size_t>(length)) == 0;
}

// Finds where the numbers go in a sequence of the description by
// formatting it with telling numbers, then checks the parts against the
// description's own formatting of others. format(a, b) formats it; skip
// bytes at the start belong to something else (the character of rep).
template <typename Format>
NumberedSequence numbered(Format format, int count, int skip, const int (&offsets)[2]) {
    NumberedSequence s;
    static const int probe[2] = {17, 43};
    static const int checks[][2] = {{3, 71}, {24, 79}, {0, 0}, {9, 10}, {113, 2}};
    if (!format(probe[0], probe[1])) return s;
    char text[256];
    int length = renderedLength - skip;
    if (length <= 0) return s;
    std::memcpy(text, rendered + skip, static_cast<std::size_t>(length));
    text[length] = '\0';
    for (int offset : offsets) {
        char digits[2][12];
        int digitCount[2];
        for (int k = 0; k < count; ++k) digitCount[k] = digitsOf(probe[k] + offset, digits[k]);
        const char* at0 = std::strstr(text, digits[0]);
        for (; at0; at0 = std::strstr(at0 + 1, digits[0])) {
            int p0 = static_cast<int>(at0 - text);
            NumberedSequence t;
            t.offset[0] = t.offset[1] = offset;
            if (count == 1) {
                keep(t.before, text, p0);
                keep(t.after, at0 + digitCount[0], length - p0 - digitCount[0]);
            } else {
                const char* at1 = std::strstr(text, digits[1]);
                if (!at1) break;
                int p1 = static_cast<int>(at1 - text);
                if (p1 >= p0 && p1 < p0 + digitCount[0]) continue;
                t.columnFirst = p1 < p0;
                int firstAt = t.columnFirst ? p1 : p0, firstLength = t.columnFirst ? digitCount[1] : digitCount[0];
                int secondAt = t.columnFirst ? p0 : p1, secondLength = t.columnFirst ? digitCount[0] : digitCount[1];
                if (secondAt < firstAt + firstLength) continue;
                keep(t.before, text, firstAt);
                keep(t.between, text + firstAt + firstLength, secondAt - firstAt - firstLength);
                keep(t.after, text + secondAt + secondLength, length - secondAt - secondLength);
            }
            bool good = sameAs(t, text, length, probe, count);
            for (const auto& c : checks) {
                if (!good) break;
                good = format(c[0], c[1]) && renderedLength > skip &&
                       sameAs(t, rendered + skip, renderedLength - skip, c, count);
            }
            if (good) {
                t.present = true;
                return t;
            }
        }
    }
    return s;
}

NumberedSequence withOneNumber(const char* name) {
    const char* s = capability(name);
    if (!s) return {};
    return numbered([s](int n, int) { return render(tiparm(s, n)); }, 1, 0, {0, 1});
}

}  // namespace

Capabilities fromDescription(bool colour, bool brightColours) {
    Capabilities t;
    t.colourCount = colour ? (brightColours ? 16 : 8) : 0;
    t.brightColours = brightColours;
    // Writing the bottom-right cell scrolls a terminal that wraps at once
    // (automatic margins without the delayed wrap); there it is left alone.
    t.lastCellWritable = tigetflag("am") <= 0 || tigetflag("xenl") > 0;
    if (const char* cup = capability("cup"))
        t.cursorAddress = numbered([cup](int r, int c) { return render(tiparm(cup, r, c)); }, 2, 0, {1, 0});
    t.cursorAddressing = t.cursorAddress.present;
    t.column = withOneNumber("hpa");
    t.row = withOneNumber("vpa");
    t.right = withOneNumber("cuf");
    t.left = withOneNumber("cub");
    t.up = withOneNumber("cuu");
    t.down = withOneNumber("cud");
    t.right1 = fixed("cuf1");
    t.left1 = fixed("cub1");
    t.up1 = fixed("cuu1");
    // A line feed as the move down would scroll at the bottom and depends
    // on the output modes: only an escape sequence is taken.
    t.down1 = fixed("cud1");
    if (t.down1.present() && t.down1.bytes[0] != '\033') t.down1 = Sequence{};
    t.carriageReturn = fixed("cr");
    t.home = fixed("home");
    // The repeat puts out the character itself first: the program writes
    // the glyph (UTF-8) and the rest of the sequence after it.
    if (const char* rep = capability("rep")) {
        t.repeat = numbered(
            [rep](int n, int) { return render(tiparm(rep, 'x', n)) && rendered[0] == 'x'; }, 1, 1, {-1, 0});
    }
    t.eraseCharacters = withOneNumber("ech");
    t.eraseLine = fixed("el");
    t.eraseBelow = fixed("ed");
    t.eraseKeepsColour = colour && tigetflag("bce") > 0;
    t.normal = rendition(capability("sgr0"));
    t.bold = rendition(capability("bold"));
    t.reverse = rendition(capability("rev"));
    const char* setaf = colour ? capability("setaf") : nullptr;
    const char* setab = colour ? capability("setab") : nullptr;
    for (int n = 0; n < 16 && setaf; ++n) t.foreground[n] = rendition(tiparm(setaf, n));
    for (int n = 0; n < 8 && setab; ++n) t.background[n] = rendition(tiparm(setab, n));
    t.clear = fixed("clear");
    return t;
}

int terminalColourNumber(int pc) { return (pc & 8) | ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2); }

ColourChange colourChange(const Capabilities& terminal, int shown, int wanted) {
    ColourChange change;
    if (wanted == shown) return change;
    int fg = wanted & 0x0F, bg = (wanted >> 4) & 0x07;
    bool known = shown >= 0;
    int shownFg = shown & 0x0F, shownBg = (shown >> 4) & 0x07;
    if (terminal.colourCount == 0) {
        // Without colours the input areas (light grey background) stand
        // out in reverse video.
        bool reverse = bg == 7;
        if (!known || reverse != (shownBg == 7)) {
            change.normal = true;
            change.reverse = reverse;
        }
    } else if (terminal.brightColours) {
        if (!known || fg != shownFg) change.foreground = terminalColourNumber(fg);
        if (!known || bg != shownBg) change.background = terminalColourNumber(bg);
    } else {
        // Eight colours: a bright foreground is its base colour in bold.
        // Bold is switched off only by going back to normal, which drops
        // the colours too.
        bool bold = fg >= 8;
        if (!known || bold != ((shownFg & 8) != 0)) {
            change.normal = true;
            change.bold = bold;
            change.foreground = terminalColourNumber(fg & 7);
            change.background = terminalColourNumber(bg);
        } else {
            if ((fg & 7) != (shownFg & 7)) change.foreground = terminalColourNumber(fg & 7);
            if (bg != shownBg) change.background = terminalColourNumber(bg);
        }
    }
    return change;
}

}  // namespace terminalCapabilities

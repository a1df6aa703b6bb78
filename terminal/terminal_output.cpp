/*
 * Turns screens and notices into bytes for the terminal, gathered in one buffer and handed to
 * terminalWriter in a single send. unusableTerminal loads the description that start then reads
 * into the capability record, so they run in that order, before any painting. The state kept
 * between calls carries the colour and cursor position from one output to the next.
 */
#include "terminal/terminal_output.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "terminal/screen_encoding.h"
#include "terminal/terminal_capabilities.h"
#include "terminal/terminal_writer.h"

namespace terminalOutput {

namespace {

terminalCapabilities::Capabilities terminal;

// What the terminal shows besides the cells.
screenEncoding::TerminalState state;

// Room for a whole screen, every cell with its cursor move and colour.
char out[screenEncoding::wholeScreenBytes];
int outLength = 0;

void appendBytes(const char* s, int n) {
    // A piece that does not fit is dropped whole, so no escape sequence is cut in half.
    if (outLength + n > static_cast<int>(sizeof out)) return;
    std::memcpy(out + outLength, s, static_cast<std::size_t>(n));
    outLength += n;
}

void append(const terminalCapabilities::Sequence& s) { appendBytes(s.bytes, s.length); }

const char* capability(const char* name) {
    char* s = tigetstr(name);
    return s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

bool flush() {
    int length = outLength;
    // Emptied whatever send returns, so failed output is not repeated in front of the next.
    outLength = 0;
    return terminalWriter::send(out, length);
}

}  // namespace

const char* unusableTerminal() {
    static char reason[160];
    const char* type = std::getenv("TERM");
    int status = 0;
    // With a null status pointer, setupterm would print its own message and exit on failure.
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
        std::snprintf(reason, sizeof reason, "korvane: unbekannter Terminaltyp „%s“", type ? type : "");
        return reason;
    }
    const char* cup = capability("cup");
    if (!cup || !*cup) {
        del_curterm(cur_term);
        std::snprintf(reason, sizeof reason, "korvane: der Terminaltyp „%s“ kann den Cursor nicht setzen",
                      type ? type : "");
        return reason;
    }
    // The description stays for the rest of the run: it is read once.
    return nullptr;
}

void start(bool colour, bool brightColours) {
    terminal = terminalCapabilities::fromDescription(colour, brightColours);
    forget();
}

bool paint(const console::Screen& screen, console::Screen& shown, bool all, int column, int row, bool ringBell) {
    // Replaces anything still unsent in out; the byte held back leaves room for the bell.
    outLength = screenEncoding::encode(terminal, screen, shown, all, column, row, state, out, sizeof out - 1);
    if (ringBell) appendBytes("\a", 1);
    return flush();
}

bool showNotice(const char* const* texts, int count) {
    append(terminal.normal.sequence);
    append(terminal.clear);
    state.colour = -1;
    for (int i = 0; i < count; ++i) {
        char address[screenEncoding::sequenceRoom];
        appendBytes(address, screenEncoding::cursorAddress(terminal, i, 0, address));
        appendBytes(texts[i], static_cast<int>(std::strlen(texts[i])));
    }
    // The columns the texts take up are not counted, so the cursor's position is unknown
    // afterwards.
    state.row = state.column = -1;
    return flush();
}

void forget() { state = screenEncoding::TerminalState{}; }

void finish() {
    // Before start this sequence is empty and adds nothing.
    append(terminal.normal.sequence);
    flush();
}

}  // namespace terminalOutput

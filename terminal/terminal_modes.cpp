#include "terminal/terminal_modes.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

#include "terminal/terminal_writer.h"

namespace terminalModes {

namespace {

struct termios originalModes, programModes;
bool haveModes = false;

// What goes out, collected so that it is one write.
char out[1024];
int outLength = 0;

int collect(int c) {
    if (outLength < static_cast<int>(sizeof out)) out[outLength++] = static_cast<char>(c);
    return c;
}

const char* capability(const char* name) {
    char* s = tigetstr(name);
    return s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

void send(const char* sequence) {
    if (sequence && *sequence) tputs(sequence, 1, collect);
}

void send(const char* name, int a, int b) {
    if (const char* s = capability(name)) send(tiparm(s, a, b));
}

void flush() {
    int length = outLength;
    outLength = 0;
    terminalWriter::send(out, length);
}

int rows() {
    struct winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) return size.ws_row;
    int described = tigetnum("lines");
    return described > 0 ? described : 24;
}

void setProgramModes() {
    if (haveModes) tcsetattr(STDIN_FILENO, TCSADRAIN, &programModes);
}

// Into the program's screen: the alternate screen, the whole screen as
// the scrolling region, normal attributes, no insert mode, automatic
// margins, the keypad's keys as the description names them, the cursor
// shown; then cleared in light grey on black.
void enter() {
    send(capability("enacs"));
    send(capability("smcup"));
    send("csr", 0, rows() - 1);
    send(capability("sgr0"));
    send(capability("rmir"));
    send(capability("smam"));
    send(capability("smkx"));
    send(capability("cnorm"));
    clear();
}

}  // namespace

int colourCount() {
    int colours = tigetnum("colors");
    return colours > 0 && capability("setaf") && capability("setab") ? colours : 0;
}

bool takeOver() {
    haveModes = tcgetattr(STDIN_FILENO, &originalModes) == 0;
    if (haveModes) {
        // Raw: every key as it is typed, Ctrl-C and Ctrl-\ among them,
        // nothing echoed, Enter as it comes; output as it is written, since
        // the screen writer counts every byte's effect on the cursor (a
        // setting that sent a carriage return as a line feed, or letters as
        // capitals, would spoil the screen).
        programModes = originalModes;
        programModes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
        programModes.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
        programModes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        programModes.c_cc[VMIN] = 1;
        programModes.c_cc[VTIME] = 0;
    }
    setProgramModes();
    enter();
    return haveModes;
}

void clear() {
    send(capability("sgr0"));
    if (colourCount() >= 8) {
        send(capability("op"));
        send(tiparm(capability("setaf"), 7));
        send(tiparm(capability("setab"), 0));
    }
    send(capability("clear"));
    flush();
}

void handBack() {
    // The terminal's own colours, the cursor at the start of the last line
    // (which is cleared), the normal screen and keypad.
    send(capability("sgr0"));
    send(capability("op"));
    send("cup", rows() - 1, 0);
    send(capability("el"));
    send(capability("rmcup"));
    send(capability("cr"));
    send(capability("rmkx"));
    flush();
    // Waiting for the output to drain would wait for ever on a terminal
    // that took nothing; its modes are put back at once then.
    if (haveModes) tcsetattr(STDIN_FILENO, terminalWriter::givenUp() ? TCSANOW : TCSADRAIN, &originalModes);
}

void resume() {
    setProgramModes();
    enter();
}

}  // namespace terminalModes

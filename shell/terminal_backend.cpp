// The real terminal, through ncursesw: curses sets the terminal up and reads
// the keys; the console's cells go out through terminalOutput as their
// Unicode glyphs in the 16 PC colours. Typed UTF-8 arrives as CP437 codes,
// cursor and function keys as 0 and the PC scan code.
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>

#include "shell/backend.h"
#include "shell/cp437.h"
#include "shell/terminal.h"
#include "shell/terminal_output.h"

namespace {

volatile std::sig_atomic_t breakSignal = 0;
bool started = false;
bool pendingBell = false;
console::Screen shown;
bool shownValid = false;
// Set when the terminal can no longer be written to: it has gone away,
// which ends the program like the end of the keyboard.
bool terminalGone = false;

// A terminal made smaller than 80x25 cannot show the screen: a notice
// stands in for it until the terminal is large enough again, and keys
// typed meanwhile wait to be delivered afterwards.
bool tooSmall = false;
const console::Screen* lastScreen = nullptr;
int lastColumn = 1, lastRow = 1;
int heldKeys[64];
int heldCount = 0, heldFirst = 0;

void onBreakSignal(int) { breakSignal = 1; }

bool isUtf8Locale() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

int scanCodeOf(int key) {
    switch (key) {
        case KEY_UP: return 72;
        case KEY_DOWN: return 80;
        case KEY_LEFT: return 75;
        case KEY_RIGHT: return 77;
        case KEY_HOME: return 71;
        case KEY_END: return 79;
        case KEY_PPAGE: return 73;
        case KEY_NPAGE: return 81;
        case KEY_IC: return 82;
        case KEY_DC: return 83;
        case KEY_F(11): return 133;
        case KEY_F(12): return 134;
        default: break;
    }
    if (key >= KEY_F(1) && key <= KEY_F(10)) return 59 + (key - KEY_F(1));
    return -1;
}

void showTooSmallNotice() {
    static const char* const notice[] = {
        "Das Terminal ist zu klein: KORVANE braucht 80 x 25 Zeichen.",
        "Bitte das Fenster vergr\u00f6\u00dfern.",
    };
    if (!terminalOutput::showNotice(notice, 2)) terminalGone = true;
    shownValid = false;
}

void checkSize() {
    int rows, columns;
    getmaxyx(stdscr, rows, columns);
    tooSmall = rows < console::screenRows || columns < console::screenColumns;
}

// Curses redraws its own (empty) screen after a resize at its next key
// read; it does so now, and the program's screen is shown whole after it.
void resized() {
    checkSize();
    refresh();
    terminalOutput::forget();
    shownValid = false;
    if (lastScreen) backend::present(*lastScreen, lastColumn, lastRow);
}

// A key event from what curses delivered, or -1 for one to ignore.
int translate(int status, wint_t wc) {
    if (status == KEY_CODE_YES) {
        if (wc == KEY_ENTER) return 13;
        if (wc == KEY_BACKSPACE) return 8;
        if (wc == KEY_RESIZE) {
            resized();
            return -1;
        }
        int scan = scanCodeOf(static_cast<int>(wc));
        return scan < 0 ? -1 : (backend::extendedKey | scan);
    }
    if (wc == 10) return 13;
    if (wc == 127) return 8;
    if (wc == 28) return backend::breakKey;  // Ctrl-\, the terminal's quit key
    if (wc == 0) return -1;
    return codepage::codeOf(static_cast<char32_t>(wc));
}

}  // namespace

namespace terminal {

const char* unusableReason() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return "korvane: needs a terminal on standard input and output";
    struct winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col != 0 &&
        (size.ws_col < 80 || size.ws_row < 25))
        return "korvane: the terminal must be at least 80 columns by 25 rows";
    return nullptr;
}

void installSignalHandlers() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onBreakSignal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(s, &action, nullptr);
    // A write beyond a file-size limit or to a pipe without reader fails with
    // an error the program reports, instead of killing it.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace terminal

namespace backend {

unsigned char takeOverConsole() {
    if (!std::setlocale(LC_ALL, "") || !isUtf8Locale()) {
        if (!std::setlocale(LC_ALL, "C.UTF-8") || !isUtf8Locale()) std::setlocale(LC_ALL, "en_US.UTF-8");
    }
    initscr();
    started = true;
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    curs_set(1);
    bool colour = has_colors();
    if (colour) start_color();
    // Curses clears the terminal at its first refresh; after that it draws
    // nothing, and the screen goes out through terminalOutput.
    refresh();
    terminalOutput::start(colour, colour && COLORS >= 16);
    shownValid = false;
    checkSize();
    return 0x07;  // light grey on black, the usual console colours
}

void restoreConsole(bool normalEnd) {
    if (!started) return;
    terminalOutput::finish();
    endwin();
    started = false;
    if (normalEnd) {
        // The program ends on a blank white-on-black screen, cursor top left.
        std::fputs("\033[97;40m\033[2J\033[H\033[0m", stdout);
    }
    std::fflush(stdout);
}

void present(const console::Screen& screen, int column, int row) {
    if (!started) return;
    lastScreen = &screen;
    lastColumn = column;
    lastRow = row;
    if (tooSmall) {
        showTooSmallNotice();
        return;
    }
    if (!terminalOutput::paint(screen, shown, !shownValid, column, row, pendingBell)) terminalGone = true;
    shownValid = true;
    pendingBell = false;
}

int nextKey() {
    for (;;) {
        if (breakSignal) return breakKey;
        if (terminalGone) return endOfInput;
        if (!tooSmall && heldCount > 0) {
            int key = heldKeys[heldFirst];
            heldFirst = (heldFirst + 1) % 64;
            --heldCount;
            return key;
        }
        nodelay(stdscr, TRUE);
        wint_t wc = 0;
        int status = get_wch(&wc);
        if (status != ERR) {
            int key = translate(status, wc);
            if (key == breakKey || (key >= 0 && !tooSmall)) return key;
            if (key >= 0 && heldCount < 64) heldKeys[(heldFirst + heldCount++) % 64] = key;
            continue;
        }
        // Nothing buffered: wait for the terminal or a signal.
        struct pollfd input{STDIN_FILENO, POLLIN, 0};
        int n = poll(&input, 1, -1);
        if (n < 0) {
            if (errno == EINTR) continue;
            return endOfInput;
        }
        if (input.revents & (POLLERR | POLLNVAL)) return endOfInput;
        if (input.revents & POLLIN) {
            int available = 0;
            if (ioctl(STDIN_FILENO, FIONREAD, &available) != 0 || available == 0) return endOfInput;
            continue;
        }
        if (input.revents & POLLHUP) return endOfInput;
    }
}

void sleepMilliseconds(int milliseconds) {
    struct timespec left{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR)
        if (breakSignal) return;
}

void bell() { pendingBell = true; }

bool breakRequested() { return breakSignal != 0 || terminalGone; }

}  // namespace backend

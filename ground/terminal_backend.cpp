// The real terminal, through ncursesw: curses sets the terminal up and reads
// the keys; the console's cells go out through terminalOutput as their
// Unicode glyphs in the 16 PC colours. Typed UTF-8 arrives as CP437 codes,
// cursor and function keys as 0 and the PC scan code.
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>

#include "ground/backend.h"
#include "ground/cp437.h"
#include "ground/key_sequences.h"
#include "ground/terminal.h"
#include "ground/terminal_output.h"

namespace {

volatile std::sig_atomic_t breakSignal = 0;
volatile std::sig_atomic_t stopSignal = 0;
volatile std::sig_atomic_t continued = 0;
bool started = false;
bool pendingBell = false;
console::Screen shown;
bool shownValid = false;
// Set when the terminal can no longer be written to: it has gone away,
// which ends the program like the end of the keyboard.
bool terminalGone = false;

// A terminal made smaller than 80x25 cannot show the screen: a notice
// stands in for it until the terminal is large enough again.
bool tooSmall = false;
bool resizePending = false;
const console::Screen* lastScreen = nullptr;
int lastColumn = 1, lastRow = 1;

// The type-ahead: whatever the keyboard has sent is read into it whenever
// the program waits (for a key, in a pause, for a printer that takes
// nothing), so that the break key Ctrl-\ acts the moment it is typed; the
// keys before it are dropped then. The other keys wait here in order;
// beyond its capacity (two full input lines) further keys are dropped, as
// a full PC keyboard buffer drops them.
constexpr int typeAheadCapacity = 256;
int typeAhead[typeAheadCapacity];
int typeAheadCount = 0, typeAheadFirst = 0;

// The terminal as the program found it, and what puts it back, for the one
// way out that cannot go through curses: a fault signal, which ends the
// process from the handler.
struct termios originalModes;
bool haveOriginalModes = false;
char emergencyRestore[128];
int emergencyRestoreLength = 0;

// Each signal also writes a byte into this pipe, which every wait polls
// with the keyboard: a signal that comes between the look at the flags and
// the start of the wait still ends the wait at once.
int wakeUp[2] = {-1, -1};

void wake() {
    if (wakeUp[1] < 0) return;
    int saved = errno;
    ssize_t ignored = ::write(wakeUp[1], "", 1);
    (void)ignored;
    errno = saved;
}

void onBreakSignal(int) {
    breakSignal = 1;
    wake();
}
void onStopSignal(int) {
    stopSignal = 1;
    wake();
}
void onContinueSignal(int) {
    continued = 1;
    wake();
}

// A fault the process caused itself (a bad memory access, say) cannot be
// returned from: the terminal is put back and the signal ends the process.
// The same signal sent by another process is a break like any other.
void onFaultSignal(int signal, siginfo_t* info, void*) {
    if (info && info->si_code <= 0 && info->si_pid != getpid()) {
        onBreakSignal(signal);
        return;
    }
    if (emergencyRestoreLength > 0) {
        ssize_t ignored = ::write(STDOUT_FILENO, emergencyRestore, static_cast<std::size_t>(emergencyRestoreLength));
        (void)ignored;
    }
    if (haveOriginalModes) tcsetattr(STDIN_FILENO, TCSANOW, &originalModes);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

bool isUtf8Locale() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The scan code of a key curses decoded, or -1.
int scanCodeOf(int key) {
    using namespace keySequences;
    switch (key) {
        case KEY_UP: return scanCode(up, 0);
        case KEY_DOWN: return scanCode(down, 0);
        case KEY_LEFT: case KEY_SLEFT: return scanCode(left, 0);
        case KEY_RIGHT: case KEY_SRIGHT: return scanCode(right, 0);
        case KEY_HOME: case KEY_SHOME: return scanCode(home, 0);
        case KEY_END: case KEY_SEND: return scanCode(end, 0);
        case KEY_PPAGE: case KEY_SPREVIOUS: return scanCode(pageUp, 0);
        case KEY_NPAGE: case KEY_SNEXT: return scanCode(pageDown, 0);
        case KEY_IC: case KEY_SIC: return scanCode(insert, 0);
        case KEY_DC: case KEY_SDC: return scanCode(del, 0);
        case KEY_SR: return scanCode(up, shift);
        case KEY_SF: return scanCode(down, shift);
        case KEY_BTAB: return scanCode(tab, shift);
        default: break;
    }
    // Function keys beyond F12 are F1-F12 with modifiers, as xterm counts
    // them: 13-24 Shift, 25-36 Ctrl, 37-48 Ctrl-Shift, 49-60 Alt.
    if (key >= KEY_F(1) && key <= KEY_F(63)) {
        int n = key - KEY_F(1);
        static const int modifiers[] = {0, shift, control, control | shift, alt, alt | shift};
        return scanCode(static_cast<Key>(f1 + n % 12), modifiers[n / 12]);
    }
    // Keys with modifiers that the terminal description names itself
    // (kLFT5 is Ctrl-Left): the key, then xterm's modifier parameter.
    const char* name = keyname(key);
    if (!name || name[0] != 'k') return -1;
    static const struct { const char* name; Key key; } named[] = {
        {"kUP", up}, {"kDN", down}, {"kLFT", left}, {"kRIT", right}, {"kHOM", home},
        {"kEND", end}, {"kPRV", pageUp}, {"kNXT", pageDown}, {"kIC", insert}, {"kDC", del},
    };
    for (const auto& n : named) {
        std::size_t length = std::strlen(n.name);
        if (std::strncmp(name, n.name, length) != 0) continue;
        char digit = name[length];
        if (digit < '2' || digit > '8' || name[length + 1] != '\0') return -1;
        return scanCode(n.key, digit - '1');
    }
    return -1;
}

// Reads the next character curses has, without waiting: ERR when none.
int nextCharacter(wint_t& wc) {
    nodelay(stdscr, TRUE);
    return get_wch(&wc);
}

// After an ESC: Alt with a character, a key sent as an escape sequence
// that curses did not know, or Esc alone.
int afterEscape() {
    wint_t wc = 0;
    int status = nextCharacter(wc);
    if (status == ERR) return codepage::escape;
    if (status == KEY_CODE_YES) {
        // Alt with a key curses decoded (ESC, then the cursor key).
        int scan = scanCodeOf(static_cast<int>(wc));
        for (int k = keySequences::up; k <= keySequences::f12; ++k)
            if (scan >= 0 && scan == keySequences::scanCode(static_cast<keySequences::Key>(k), 0))
                return backend::extendedKey | keySequences::scanCode(static_cast<keySequences::Key>(k), keySequences::alt);
        return -1;
    }
    if (wc != '[' && wc != 'O') {
        int scan = keySequences::altScanCode(static_cast<int>(wc));
        return scan < 0 ? -1 : (backend::extendedKey | scan);
    }
    // A control sequence: parameters and intermediates, then a final byte.
    char body[16];
    int length = 0;
    body[length++] = static_cast<char>(wc);
    for (;;) {
        status = nextCharacter(wc);
        if (status != OK) return -1;
        if (length < static_cast<int>(sizeof body)) body[length++] = static_cast<char>(wc);
        bool final = wc >= 0x40 && wc <= 0x7E;
        // After "O" the next letter ends the sequence, after "[" any final
        // byte does; "O" may carry a modifier digit first.
        if (final || (body[0] == 'O' && !(wc >= '0' && wc <= '9'))) break;
    }
    int scan = keySequences::scanCodeOfSequence(body, length);
    return scan < 0 ? -1 : (backend::extendedKey | scan);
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

// The whole screen goes out again: curses or the shell has written to the
// terminal (after a resize, after the job was stopped and resumed).
void repaintWhole() {
    refresh();
    terminalOutput::forget();
    shownValid = false;
    if (lastScreen) backend::present(*lastScreen, lastColumn, lastRow);
}

// A key event from what curses delivered, or -1 for one to ignore.
int translate(int status, wint_t wc) {
    if (status == KEY_CODE_YES) {
        if (wc == KEY_ENTER) return codepage::carriageReturn;
        if (wc == KEY_BACKSPACE) return codepage::backspace;
        if (wc == KEY_RESIZE) {
            resizePending = true;
            return -1;
        }
        int scan = scanCodeOf(static_cast<int>(wc));
        return scan < 0 ? -1 : (backend::extendedKey | scan);
    }
    if (wc == codepage::lineFeed) return codepage::carriageReturn;
    if (wc == 127) return codepage::backspace;  // DEL, what most terminals send for Backspace
    if (wc == 28) return backend::breakKey;  // Ctrl-\, the terminal's quit key
    if (wc == codepage::escape) return afterEscape();
    if (wc == 0) return -1;
    return codepage::codeOf(static_cast<char32_t>(wc));
}

// Reads everything the keyboard has sent into the type-ahead. A Ctrl-\ key
// among it is the break at once, and what was typed before it is dropped.
void readTypeAhead() {
    if (!started) return;
    wint_t wc = 0;
    int status;
    while ((status = nextCharacter(wc)) != ERR) {
        int key = translate(status, wc);
        if (key == backend::breakKey) {
            breakSignal = 1;
            typeAheadCount = 0;
        } else if (key >= 0 && typeAheadCount < typeAheadCapacity) {
            typeAhead[(typeAheadFirst + typeAheadCount++) % typeAheadCapacity] = key;
        }
    }
}

// What signals and the terminal asked for since the last look: a stop of
// the job (the terminal is handed back to the shell until it goes on), a
// resumed job or a resized terminal (the whole screen is shown again).
void serviceTerminal() {
    if (!started) return;
    if (stopSignal) {
        stopSignal = 0;
        endwin();
        std::fflush(stdout);
        std::signal(SIGTSTP, SIG_DFL);
        std::raise(SIGTSTP);  // stops here until SIGCONT
        std::signal(SIGTSTP, onStopSignal);
        continued = 1;
    }
    if (continued) {
        continued = 0;
        // Back into the program's terminal modes and its alternate screen,
        // whatever the shell did with them meanwhile.
        reset_prog_mode();
        const char* alternateScreen = tigetstr("smcup");
        if (alternateScreen && alternateScreen != reinterpret_cast<const char*>(-1)) putp(alternateScreen);
        std::fflush(stdout);
        checkSize();
        repaintWhole();
    }
    if (resizePending) {
        resizePending = false;
        checkSize();
        repaintWhole();
    }
}

// Waits for the keyboard (or for fd to take data, when it is not -1) at
// most timeoutMs (-1: no limit), or until a signal comes; false when the
// keyboard has gone away.
bool waitForInput(int timeoutMs, int fd = -1, bool* writable = nullptr) {
    struct pollfd waits[3] = {{STDIN_FILENO, POLLIN, 0}, {wakeUp[0], POLLIN, 0}, {fd, POLLOUT, 0}};
    int n = poll(waits, fd >= 0 ? 3 : 2, timeoutMs);
    if (n < 0) return errno == EINTR;
    if (waits[1].revents & POLLIN) {
        char drained[64];
        while (::read(wakeUp[0], drained, sizeof drained) > 0) {
        }
    }
    if (writable) *writable = fd >= 0 && (waits[2].revents & (POLLOUT | POLLERR | POLLHUP));
    if (waits[0].revents & (POLLERR | POLLNVAL)) return false;
    if (waits[0].revents & POLLIN) {
        int available = 0;
        if (ioctl(STDIN_FILENO, FIONREAD, &available) != 0 || available == 0) return false;
        return true;
    }
    return !(waits[0].revents & POLLHUP);
}

}  // namespace

namespace terminal {

const char* unusableReason() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return "korvane: braucht ein Terminal als Standardeingabe und -ausgabe";
    struct winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col != 0 &&
        (size.ws_col < 80 || size.ws_row < 25))
        return "korvane: braucht ein Terminal von mindestens 80 x 25 Zeichen";
    // The screen is drawn by placing the cursor: a terminal type without
    // cursor addressing (dumb) or one without a description cannot show it.
    if (const char* reason = terminalOutput::unusableTerminal()) return reason;
    return nullptr;
}

void installSignalHandlers() {
    if (::pipe2(wakeUp, O_NONBLOCK | O_CLOEXEC) != 0) wakeUp[0] = wakeUp[1] = -1;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    sigemptyset(&action.sa_mask);
    // Every signal that would end the process is the break: the terminal is
    // restored and the program ends with 255, saving nothing.
    action.sa_handler = onBreakSignal;
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO,
                  SIGPWR, SIGSTKFLT, SIGXCPU})
        sigaction(s, &action, nullptr);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigaction(s, &action, nullptr);
    // The faults the process may cause itself.
    action.sa_handler = nullptr;
    action.sa_sigaction = onFaultSignal;
    action.sa_flags = SA_SIGINFO;
    for (int s : {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS}) sigaction(s, &action, nullptr);
    // A stopped job gives the terminal back to the shell; a resumed one
    // takes it again and shows its screen. Installed before curses starts,
    // so that curses leaves these two to the program.
    action.sa_flags = 0;
    action.sa_sigaction = nullptr;
    action.sa_handler = onStopSignal;
    sigaction(SIGTSTP, &action, nullptr);
    action.sa_handler = onContinueSignal;
    sigaction(SIGCONT, &action, nullptr);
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
    haveOriginalModes = tcgetattr(STDIN_FILENO, &originalModes) == 0;
    initscr();
    started = true;
    // What a fault signal writes before it ends the process: normal
    // attributes, the cursor shown, the normal screen back.
    emergencyRestoreLength = 0;
    for (const char* cap : {"sgr0", "cnorm", "rmcup"}) {
        const char* seq = tigetstr(cap);
        if (!seq || seq == reinterpret_cast<const char*>(-1)) continue;
        int n = static_cast<int>(std::strlen(seq));
        if (emergencyRestoreLength + n > static_cast<int>(sizeof emergencyRestore)) continue;
        std::memcpy(emergencyRestore + emergencyRestoreLength, seq, static_cast<std::size_t>(n));
        emergencyRestoreLength += n;
    }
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
    emergencyRestoreLength = 0;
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
    // What was typed while the program worked (a printout, say): a break
    // key among it is seen now, not only at the next wait.
    readTypeAhead();
}

int nextKey() {
    for (;;) {
        serviceTerminal();
        readTypeAhead();
        if (resizePending) continue;
        if (breakSignal) return breakKey;
        if (terminalGone) return endOfInput;
        if (!tooSmall && typeAheadCount > 0) {
            int key = typeAhead[typeAheadFirst];
            typeAheadFirst = (typeAheadFirst + 1) % typeAheadCapacity;
            --typeAheadCount;
            return key;
        }
        // Nothing typed: wait for the terminal or a signal.
        if (!waitForInput(-1)) return endOfInput;
    }
}

// The pause reads the keyboard too: typed keys wait in the type-ahead, and
// the break key or a break signal ends the pause at once.
void sleepMilliseconds(int milliseconds) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    long long end = now.tv_sec * 1000LL + now.tv_nsec / 1000000 + milliseconds;
    for (;;) {
        serviceTerminal();
        readTypeAhead();
        if (breakSignal || terminalGone) return;
        clock_gettime(CLOCK_MONOTONIC, &now);
        long long left = end - (now.tv_sec * 1000LL + now.tv_nsec / 1000000);
        if (left <= 0) return;
        if (!waitForInput(static_cast<int>(left))) terminalGone = true;
    }
}

bool waitWritable(int fd) {
    for (;;) {
        serviceTerminal();
        readTypeAhead();
        if (breakSignal || terminalGone) return false;
        bool writable = false;
        if (!waitForInput(-1, fd, &writable)) terminalGone = true;
        if (writable) return true;
    }
}

void bell() { pendingBell = true; }

bool breakRequested() { return breakSignal != 0 || terminalGone; }

}  // namespace backend

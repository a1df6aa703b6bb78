// The real terminal, from its terminfo description read once: terminalModes
// takes it over and gives it back; the console's cells go out through
// terminalOutput as their Unicode glyphs in the 16 PC colours, every byte
// through terminalWriter, which never blocks; the keys are read here, as
// much as is waiting and there is room for in one read, and decoded with
// the key strings of the description. Typed UTF-8 arrives as CP437 codes,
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

#include "console/backend.h"
#include "ground/cp437.h"
#include "terminal/key_sequences.h"
#include "terminal/terminal.h"
#include "terminal/terminal_modes.h"
#include "terminal/terminal_output.h"
#include "terminal/terminal_writer.h"

// The names of the description's string capabilities, from terminfo
// (term.h, whose macros meet the names of this file, is left out).
extern "C" const char* const strnames[];

namespace {

volatile std::sig_atomic_t breakSignal = 0;
volatile std::sig_atomic_t stopSignal = 0;
volatile std::sig_atomic_t continued = 0;
volatile std::sig_atomic_t resized = 0;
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
// the program waits (for a key, in a pause, for a printer or a terminal
// that takes nothing), so that the break key Ctrl-\ acts the moment it is
// typed; the keys before it are dropped then. The other keys wait here in
// order. No key is ever dropped: once the type-ahead (two full input
// lines) and the bytes behind it are full, the keyboard is not read until
// the program has taken keys, and the rest of a long paste waits in the
// terminal's own queue.
constexpr int typeAheadCapacity = 256;
int typeAhead[typeAheadCapacity];
int typeAheadCount = 0, typeAheadFirst = 0;

// The key strings of the terminal's description, and the bytes read but
// not yet in the type-ahead: those that find no room there, and a key that
// has only partly arrived (an escape sequence cut between two reads),
// whose rest is waited for 25 ms (as curses would wait), then what came is
// taken as it is (a lone ESC is the Esc key).
keySequences::KeyTable keyTable;
unsigned char pendingInput[512];
int pendingLength = 0;
constexpr int escapeDelayMs = 25;

// When the keyboard was last read (monotonic milliseconds): the end of a
// showing looks at it only when the program has worked a while since.
long long lastKeyboardLook = 0;
constexpr int workedMs = 5;

// The terminal as the program found it, and what puts it back, for the one
// way out that cannot go through terminalModes: a fault signal, which ends
// the process from the handler.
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
void onResizeSignal(int) {
    resized = 1;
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
        ssize_t ignored = ::write(terminalWriter::descriptor(), emergencyRestore,
                                  static_cast<std::size_t>(emergencyRestoreLength));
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

long long nowMs() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

const char* keyString(const char* name) {
    const char* s = tigetstr(name);
    return s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

bool typeAheadFull() { return typeAheadCount == typeAheadCapacity; }

// The keyboard is read while its bytes find room: in pendingInput, or in
// the type-ahead for the key that fills pendingInput.
bool roomForKeys() { return pendingLength < static_cast<int>(sizeof pendingInput) || !typeAheadFull(); }

// The break key Ctrl-\ is the break at once, and what was typed before it
// is dropped.
void takeBreakKey() {
    breakSignal = 1;
    typeAheadCount = 0;
}

// Decodes the bytes waiting in pendingInput into the type-ahead, as far as
// it has room; a key cut off at their end stays there unless final. The
// bytes that find no room are still looked through for the break key.
void decodePending(bool final) {
    int done = 0;
    while (done < pendingLength && !typeAheadFull()) {
        int used = 0;
        int key = keySequences::decodeKey(keyTable, pendingInput + done, pendingLength - done, final, used);
        if (key == keySequences::incomplete) break;
        if (key == backend::breakKey) takeBreakKey();
        else if (key >= 0) typeAhead[(typeAheadFirst + typeAheadCount++) % typeAheadCapacity] = key;
        done += used > 0 ? used : 1;
    }
    for (int at = done; at < pendingLength;) {
        int used = 0;
        int key = keySequences::decodeKey(keyTable, pendingInput + at, pendingLength - at, final, used);
        if (key == keySequences::incomplete) break;
        if (key == backend::breakKey) {
            takeBreakKey();
            done = at + used;
            break;
        }
        at += used > 0 ? used : 1;
    }
    pendingLength -= done;
    std::memmove(pendingInput, pendingInput + done, static_cast<std::size_t>(pendingLength));
}

// Reads what the keyboard has sent, as much as there is room for, in one
// read (poll has said there is something, and its caller has noted the
// time of that look) into the type-ahead.
void readKeyboard() {
    // Bytes that filled pendingInput while the type-ahead was full go into
    // it as far as it now has room; a single key as long as pendingInput is
    // taken as it came.
    auto full = [] { return pendingLength == static_cast<int>(sizeof pendingInput); };
    if (full()) decodePending(false);
    if (full() && !typeAheadFull()) decodePending(true);
    if (full()) return;
    ssize_t n = ::read(STDIN_FILENO, pendingInput + pendingLength, sizeof pendingInput - static_cast<std::size_t>(pendingLength));
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
        terminalGone = true;  // the end of input: the terminal went away
        return;
    }
    if (n < 0) return;
    pendingLength += static_cast<int>(n);
    decodePending(false);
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
    struct winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return;
    tooSmall = size.ws_row < console::screenRows || size.ws_col < console::screenColumns;
}

// The whole screen goes out again: the terminal or the shell has changed
// what it shows (after a resize, after the job was stopped and resumed).
void repaintWhole() {
    terminalModes::clear();
    terminalOutput::forget();
    shownValid = false;
    if (lastScreen) backend::present(*lastScreen, lastColumn, lastRow);
}

// What signals and the terminal asked for since the last look: a stop of
// the job (the terminal is handed back to the shell until it goes on), a
// resumed job or a resized terminal (the whole screen is shown again).
void serviceTerminal() {
    if (!started) return;
    if (stopSignal) {
        stopSignal = 0;
        terminalModes::handBack();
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
        terminalModes::resume();
        checkSize();
        terminalOutput::forget();
        shownValid = false;
        if (lastScreen) backend::present(*lastScreen, lastColumn, lastRow);
    }
    if (resized) {
        resized = 0;
        resizePending = true;
    }
    if (resizePending) {
        resizePending = false;
        checkSize();
        repaintWhole();
    }
}

// Waits for the keyboard (or for fd to take data, when it is not -1) at
// most timeoutMs (-1: no limit), or until a signal comes, and reads what
// the keyboard sent; a key cut off is waited for at most escapeDelayMs and
// then taken as it came.
void waitForInput(int timeoutMs, int fd = -1, bool* writable = nullptr) {
    bool room = roomForKeys();
    if (pendingLength > 0 && !typeAheadFull() && (timeoutMs < 0 || timeoutMs > escapeDelayMs))
        timeoutMs = escapeDelayMs;
    // Without room for keys the keyboard is left alone (poll passes over a
    // negative descriptor): they wait in the terminal's queue.
    struct pollfd waits[3] = {{room ? STDIN_FILENO : -1, POLLIN, 0}, {wakeUp[0], POLLIN, 0}, {fd, POLLOUT, 0}};
    int n = poll(waits, fd >= 0 ? 3 : 2, timeoutMs);
    lastKeyboardLook = nowMs();  // the wait has looked at the keyboard, whether a key came or not
    if (writable) *writable = false;
    if (n < 0) {
        if (errno != EINTR) terminalGone = true;
        return;
    }
    if (n == 0) {
        if (pendingLength > 0) decodePending(true);
        return;
    }
    if (waits[1].revents & POLLIN) {
        char drained[64];
        while (::read(wakeUp[0], drained, sizeof drained) > 0) {
        }
    }
    if (writable) *writable = fd >= 0 && (waits[2].revents & (POLLOUT | POLLERR | POLLHUP));
    if (waits[0].revents & (POLLERR | POLLNVAL)) terminalGone = true;
    else if (waits[0].revents & (POLLIN | POLLHUP)) readKeyboard();
}

// The terminal has no room for the screen: the keyboard is read while
// the program waits for it (the break key among it), and a signal ends the
// wait. Stops, resumes and resizes wait until the screen is out.
bool waitForTerminalRoom(int fd) {
    for (;;) {
        if (breakSignal || terminalGone) return false;
        bool writable = false;
        waitForInput(-1, fd, &writable);
        if (writable) return true;
    }
}

// What was typed while the program worked (a printout, say), looked at
// without waiting: a break key among it is seen now, not only at the next
// wait.
void lookAtKeyboard() {
    if (!started || terminalGone || !roomForKeys()) return;
    struct pollfd keyboard = {STDIN_FILENO, POLLIN, 0};
    int ready = poll(&keyboard, 1, 0);
    lastKeyboardLook = nowMs();
    if (ready > 0) {
        if (keyboard.revents & (POLLERR | POLLNVAL)) terminalGone = true;
        else readKeyboard();
    }
}

}  // namespace

namespace terminal {

const char* unusableReason() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return "korvane: braucht ein Terminal als Standardeingabe und -ausgabe";
    struct winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col != 0 && (size.ws_col < 80 || size.ws_row < 25)) {
        // Two lines, each within the 80 columns of the usual 80 x 24. The
        // size to set keeps what is already large enough: a window of
        // 120 x 24 needs one row more, not 40 columns less.
        static char reason[200];
        std::snprintf(reason, sizeof reason,
                      "korvane: braucht ein Terminal von mindestens 80 x 25 Zeichen (dieses: %d x %d).\n"
                      "Das Fenster vergrößern oder mit resize -s %d %d umstellen.",
                      size.ws_col, size.ws_row, size.ws_row < 25 ? 25 : size.ws_row,
                      size.ws_col < 80 ? 80 : size.ws_col);
        return reason;
    }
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
    // takes it again and shows its screen.
    action.sa_flags = 0;
    action.sa_sigaction = nullptr;
    action.sa_handler = onStopSignal;
    sigaction(SIGTSTP, &action, nullptr);
    action.sa_handler = onContinueSignal;
    sigaction(SIGCONT, &action, nullptr);
    // A resized terminal is shown again.
    action.sa_handler = onResizeSignal;
    sigaction(SIGWINCH, &action, nullptr);
    // A write beyond a file-size limit or to a pipe without reader fails with
    // an error the program reports, instead of killing it.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace terminal

namespace backend {

unsigned char takeOverConsole() {
    // Only the character type matters: the program formats its numbers and
    // dates itself, and the terminal is written in UTF-8.
    if (!std::setlocale(LC_CTYPE, "") || !isUtf8Locale()) {
        if (!std::setlocale(LC_CTYPE, "C.UTF-8") || !isUtf8Locale()) std::setlocale(LC_CTYPE, "en_US.UTF-8");
    }
    haveOriginalModes = tcgetattr(STDIN_FILENO, &originalModes) == 0;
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
    terminalWriter::open(waitForTerminalRoom);
    terminalModes::takeOver();
    started = true;
    keySequences::describeKeys(keyTable, keyString, strnames);
    int colours = terminalModes::colourCount();
    terminalOutput::start(colours > 0, colours >= 16);
    shownValid = false;
    checkSize();
    return 0x07;  // light grey on black, the usual console colours
}

void restoreConsole(bool normalEnd) {
    if (!started) return;
    emergencyRestoreLength = 0;
    terminalOutput::finish();
    terminalModes::handBack();
    started = false;
    if (normalEnd) {
        // The program ends on a blank white-on-black screen, cursor top left.
        static const char blank[] = "\033[97;40m\033[2J\033[H\033[0m";
        terminalWriter::send(blank, sizeof blank - 1);
    }
    if (breakSignal || terminalGone) terminalWriter::spareStandardError();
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
    // A showing right after a key was read finds nothing new worth a
    // look; one after the program has worked a while looks.
    if (nowMs() - lastKeyboardLook >= workedMs) lookAtKeyboard();
}

int nextKey() {
    for (;;) {
        serviceTerminal();
        if (resizePending) continue;
        if (breakSignal) return breakKey;
        if (terminalGone) return endOfInput;
        if (!tooSmall && typeAheadCount > 0) {
            int key = typeAhead[typeAheadFirst];
            typeAheadFirst = (typeAheadFirst + 1) % typeAheadCapacity;
            --typeAheadCount;
            // The room it leaves is for the bytes read behind the type-ahead.
            if (pendingLength > 0) decodePending(false);
            return key;
        }
        // Nothing typed: wait for the terminal or a signal.
        waitForInput(-1);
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
        if (breakSignal || terminalGone) return;
        clock_gettime(CLOCK_MONOTONIC, &now);
        long long left = end - (now.tv_sec * 1000LL + now.tv_nsec / 1000000);
        if (left <= 0) return;
        waitForInput(static_cast<int>(left));
    }
}

bool waitWritable(int fd) {
    for (;;) {
        serviceTerminal();
        if (breakSignal || terminalGone) return false;
        bool writable = false;
        waitForInput(-1, fd, &writable);
        if (writable) return true;
    }
}

void bell() { pendingBell = true; }

bool breakRequested() { return breakSignal != 0 || terminalGone; }

}  // namespace backend

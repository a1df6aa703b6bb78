// The peers of the terminal measurement, run in the same pseudo-terminal:
//
//   korvane_plain_curses SCREENS   draws the screens the screen model saw
//                                  (korvane_screen_model replay KEYS
//                                  SCREENS) with plain ncurses: the ones
//                                  before the first key, the first of them
//                                  followed by the program's pause of a
//                                  second, then at every key read those
//                                  shown after it, each cell with
//                                  mvadd_wch in a colour pair and one
//                                  refresh per screen; ends at the last.
//   korvane_plain_curses --bytes CHUNKS
//                                  the floor: puts the terminal in raw
//                                  mode and at every key (one poll, one
//                                  read) writes the next chunk of the
//                                  file in one write: per chunk its length
//                                  (4 bytes, little-endian), then the
//                                  bytes. The first chunk goes out at once.
//
// Nothing of the program is linked (the CP437 table is a header), nor the
// C++ library: the peer is what a small C program would be.
#include <curses.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/console_cells.h"
#include "ground/cp437.h"

namespace {

struct Shown {
    int keysRead;
    int column, row;
    console::Screen screen;
};

struct Bytes {
    unsigned char* data;
    std::size_t size;
};

Bytes readAll(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        std::perror(path);
        std::exit(2);
    }
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    Bytes bytes{static_cast<unsigned char*>(std::malloc(size > 0 ? static_cast<std::size_t>(size) : 1)),
                static_cast<std::size_t>(size > 0 ? size : 0)};
    if (!bytes.data || std::fread(bytes.data, 1, bytes.size, f) != bytes.size) std::exit(2);
    std::fclose(f);
    return bytes;
}

// PC colour numbers to curses ones: red and blue swap.
int cursesColour(int pc) { return (pc & 8) | ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2); }

short pairs[256];
short pairCount = 0;

short pairOf(unsigned char colour) {
    if (pairs[colour] == 0) {
        ++pairCount;
        init_pair(pairCount, static_cast<short>(cursesColour(colour & 0x0F)),
                  static_cast<short>(cursesColour((colour >> 4) & 0x07)));
        pairs[colour] = pairCount;
    }
    return pairs[colour];
}

void draw(const Shown& s) {
    for (int r = 0; r < console::screenRows; ++r)
        for (int c = 0; c < console::screenColumns; ++c) {
            const console::Cell& cell = s.screen[r][c];
            wchar_t text[2] = {static_cast<wchar_t>(codepage::table[cell.character]), 0};
            cchar_t glyph;
            setcchar(&glyph, text, A_NORMAL, pairOf(cell.colour), nullptr);
            mvadd_wch(r, c, &glyph);
        }
    move(s.row - 1, s.column - 1);
    refresh();
}

Shown next;

// The next screen of the file, read when it is drawn: the memory of the
// peer stays that of one screen however long the run.
bool nextScreen(FILE* f, Shown& s) {
    unsigned char head[6];
    if (std::fread(head, 1, sizeof head, f) != sizeof head) return false;
    s.keysRead = head[0] | head[1] << 8 | head[2] << 16 | head[3] << 24;
    s.column = head[4];
    s.row = head[5];
    return std::fread(&s.screen, 1, sizeof s.screen, f) == sizeof s.screen;
}

int drawScreens(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        std::perror(path);
        return 2;
    }
    bool more = nextScreen(f, next);
    std::setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    start_color();
    for (int key = 0; more; ++key) {
        wint_t typed;
        if (key > 0 && get_wch(&typed) == ERR) break;
        bool first = true;
        while (more && next.keysRead == key) {
            if (key == 0 && !first) napms(1000);  // the program's pause after its first screen
            draw(next);
            more = nextScreen(f, next);
            first = false;
        }
    }
    endwin();
    std::fclose(f);
    return 0;
}

int writeChunks(const char* path) {
    Bytes bytes = readAll(path);
    struct termios modes, raw;
    tcgetattr(STDIN_FILENO, &modes);
    raw = modes;
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    std::size_t at = 0;
    bool first = true;
    while (at + 4 <= bytes.size) {
        if (!first) {
            struct pollfd keyboard = {STDIN_FILENO, POLLIN, 0};
            if (poll(&keyboard, 1, -1) < 0) break;
            char key[512];
            if (::read(STDIN_FILENO, key, sizeof key) <= 0) break;
        }
        first = false;
        const unsigned char* p = bytes.data + at;
        std::size_t length = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::size_t>(p[3]) << 24;
        at += 4;
        if (length > 0 && ::write(STDOUT_FILENO, bytes.data + at, length) < 0) break;
        at += length;
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) return drawScreens(argv[1]);
    if (argc == 3 && std::strcmp(argv[1], "--bytes") == 0) return writeChunks(argv[2]);
    std::fprintf(stderr, "usage: korvane_plain_curses SCREENS | --bytes CHUNKS\n");
    return 2;
}

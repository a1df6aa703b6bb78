// The peer of `korvane-tool journal verify`: the hashing a replay of the
// change journal cannot do without, and nothing else. It reads the journal
// line by line and takes the SHA-256 of each line without its line end
// (what the next line's PREVIOUS holds) and of a year file of the line's
// DAYS records (what its AFTER holds; the bytes are not the real state,
// the work is the same), then of the year file once. A small program
// written like C, linking nettle and the C library only.
//
//   korvane_plain_hashes JOURNAL YEARFILE
#include <fcntl.h>
#include <nettle/sha2.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int recordSize = 59;
constexpr int dayCapacity = 365;

unsigned char state[dayCapacity * recordSize];
// Room for several of the longest lines (every day changed: some 87 KB).
char buffer[1 << 20];

void hash(const void* data, std::size_t size, unsigned char* digest) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, size, static_cast<const unsigned char*>(data));
    sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
}

// DAYS, the fifth field, as a number; 0 when the line has fewer fields.
int daysOf(const char* line, const char* end) {
    int bars = 0;
    const char* p = line;
    while (p < end && bars < 4)
        if (*p++ == '|') ++bars;
    int days = 0;
    while (p < end && *p >= '0' && *p <= '9') days = days * 10 + (*p++ - '0');
    return days > dayCapacity ? dayCapacity : days;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    int journal = open(argv[1], O_RDONLY);
    if (journal < 0) return 1;
    unsigned char digest[SHA256_DIGEST_SIZE] = {}, folded = 0;
    long lines = 0;
    std::size_t fill = 0;
    for (;;) {
        ssize_t n = read(journal, buffer + fill, sizeof buffer - fill);
        if (n < 0) return 1;
        fill += static_cast<std::size_t>(n);
        char* start = buffer;
        char* end = buffer + fill;
        while (char* lineEnd = static_cast<char*>(std::memchr(start, '\n', static_cast<std::size_t>(end - start)))) {
            hash(start, static_cast<std::size_t>(lineEnd - start), digest);
            folded ^= digest[0];
            hash(state, static_cast<std::size_t>(daysOf(start, lineEnd)) * recordSize, digest);
            folded ^= digest[0];
            ++lines;
            start = lineEnd + 1;
        }
        fill = static_cast<std::size_t>(end - start);
        std::memmove(buffer, start, fill);
        if (n == 0) break;
    }
    close(journal);

    int yearFile = open(argv[2], O_RDONLY);
    if (yearFile < 0) return 1;
    ssize_t size = read(yearFile, state, sizeof state);
    close(yearFile);
    if (size < 0) return 1;
    hash(state, static_cast<std::size_t>(size), digest);
    std::printf("%ld lines, %02x\n", lines, folded ^ digest[0]);
    return 0;
}

// The lines of a change journal one after another, read from its open file
// or from bytes in memory, in memory bounded by the longest entry there can
// be (travel::journal::lineCapacity), however large the journal is and
// whatever it holds: a line longer than any entry is passed on by its start
// alone, and its digest is taken as it is read again. So no journal has a
// size limit for its readers, as none has for the program that appends.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "ground/sha256.h"

namespace tool {

class JournalLines {
public:
    struct Line {
        long long number = 0;  // 1 for the first line
        // Without the line end; of a line longer than any entry, its first
        // lineCapacity bytes. Valid until the next call of next.
        std::string_view text;
        bool cut = false;      // the last line, ending without a line end
        bool tooLong = false;  // longer than any entry can be
        long long begin = 0, end = 0;  // its bytes in the journal, without the line end
    };

    explicit JournalLines(std::string_view bytes);
    // The first length bytes of the open file fd (the caller's; it stays
    // open); name for the error line when a read fails.
    JournalLines(int fd, long long length, std::string name);

    // The next line; false after the last. A failed read fails with a
    // ToolError.
    bool next(Line& line);
    // The SHA-256 of the whole line, also of one longer than any entry.
    sha256::Digest digestOf(const Line& line);

private:
    // Makes the bytes from at on stand in the window, as many as wanted or
    // up to the end; how many stand there.
    std::size_t window(long long at, std::size_t wanted);
    std::size_t readAt(long long at, char* into, std::size_t size);

    std::string_view memory_;  // the journal in memory, or empty for a file
    int fd_ = -1;
    long long length_;
    std::string name_;
    std::size_t bufferRoom_ = 0;
    std::unique_ptr<char[]> buffer_;  // a file's bytes from bufferStart_, bufferFill_ of them
    long long bufferStart_ = 0;
    std::size_t bufferFill_ = 0;
    std::string longLineStart_;  // the start of a line longer than any entry
    long long next_ = 0;         // where the next line begins
    long long number_ = 0;
};

}  // namespace tool

#include "tool/journal/journal_lines.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "tool/system_cause.h"
#include "tool/tool_error.h"
#include "travel/journal_line.h"

namespace tool {

namespace {

using travel::journal::lineCapacity;

// Room for the longest line and more, so that most lines need no read of
// their own.
constexpr std::size_t bufferSize = 4 * lineCapacity;

}  // namespace

JournalLines::JournalLines(std::string_view bytes)
    : memory_(bytes), length_(static_cast<long long>(bytes.size())) {}

JournalLines::JournalLines(int fd, long long length, std::string name)
    : fd_(fd),
      length_(length),
      name_(std::move(name)),
      // A journal shorter than the room needs no more than itself; the
      // room is left as it is until read into, so no page of it is touched
      // for nothing.
      bufferRoom_(static_cast<std::size_t>(std::clamp<long long>(length, 1, static_cast<long long>(bufferSize)))),
      buffer_(std::make_unique_for_overwrite<char[]>(bufferRoom_)) {}

std::size_t JournalLines::readAt(long long at, char* into, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd_, into + done, size - done, static_cast<off_t>(at + static_cast<long long>(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(name_, "Lesefehler: " + systemCause(errno));
        if (n == 0) break;  // cut shorter since it was opened: its end is here
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::size_t JournalLines::window(long long at, std::size_t wanted) {
    wanted = static_cast<std::size_t>(std::min<long long>(static_cast<long long>(wanted), length_ - at));
    if (fd_ < 0) return wanted;
    long long bufferEnd = bufferStart_ + static_cast<long long>(bufferFill_);
    if (at >= bufferStart_ && at + static_cast<long long>(wanted) <= bufferEnd) return wanted;
    // Keep what is read already from at on, and read on behind it.
    std::size_t kept = 0;
    if (at >= bufferStart_ && at < bufferEnd) {
        kept = static_cast<std::size_t>(bufferEnd - at);
        std::memmove(buffer_.get(), buffer_.get() + (at - bufferStart_), kept);
    }
    bufferStart_ = at;
    std::size_t more = static_cast<std::size_t>(
        std::min<long long>(static_cast<long long>(bufferRoom_ - kept), length_ - at - static_cast<long long>(kept)));
    std::size_t got = readAt(at + static_cast<long long>(kept), buffer_.get() + kept, more);
    bufferFill_ = kept + got;
    if (got < more) length_ = at + static_cast<long long>(bufferFill_);
    return std::min(wanted, bufferFill_);
}

bool JournalLines::next(Line& line) {
    if (next_ >= length_) return false;
    line = Line{};
    line.number = ++number_;
    line.begin = next_;
    auto bytesAt = [this](long long at) {
        return fd_ < 0 ? memory_.data() + at : buffer_.get() + (at - bufferStart_);
    };
    std::size_t available = window(next_, lineCapacity + 1);
    const char* start = bytesAt(next_);
    if (const char* end = static_cast<const char*>(std::memchr(start, '\n', available))) {
        line.text = std::string_view(start, static_cast<std::size_t>(end - start));
        line.end = line.begin + static_cast<long long>(line.text.size());
        next_ = line.end + 1;
        return true;
    }
    // Fewer bytes than asked for: the journal ends in this line.
    if (available <= lineCapacity) {
        line.text = std::string_view(start, available);
        line.end = length_;
        line.cut = true;
        next_ = length_;
        return true;
    }
    // Longer than any entry: its start is kept where no further read moves
    // it, and the rest is passed over up to the line end.
    line.tooLong = true;
    if (fd_ < 0) {
        line.text = std::string_view(start, lineCapacity);
    } else {
        longLineStart_.assign(start, lineCapacity);
        line.text = longLineStart_;
    }
    long long at = next_ + static_cast<long long>(available);
    for (;;) {
        std::size_t n = window(at, bufferSize);
        if (n == 0) {
            line.end = length_;
            line.cut = true;
            next_ = length_;
            return true;
        }
        const char* piece = bytesAt(at);
        if (const char* end = static_cast<const char*>(std::memchr(piece, '\n', n))) {
            line.end = at + (end - piece);
            next_ = line.end + 1;
            return true;
        }
        at += static_cast<long long>(n);
    }
}

sha256::Digest JournalLines::digestOf(const Line& line) {
    if (!line.tooLong)
        return sha256::of(reinterpret_cast<const unsigned char*>(line.text.data()), line.text.size());
    std::size_t size = static_cast<std::size_t>(line.end - line.begin);
    if (fd_ < 0) return sha256::of(reinterpret_cast<const unsigned char*>(memory_.data() + line.begin), size);
    // Read again piece by piece; the window is not needed for it.
    sha256::Hasher hasher;
    std::string piece(bufferSize, '\0');
    for (long long at = line.begin; at < line.end;) {
        std::size_t n = readAt(at, piece.data(), static_cast<std::size_t>(std::min<long long>(
                                                      static_cast<long long>(piece.size()), line.end - at)));
        if (n == 0) break;
        hasher.add(reinterpret_cast<const unsigned char*>(piece.data()), n);
        at += static_cast<long long>(n);
    }
    return hasher.digest();
}

}  // namespace tool

#include "tool/print_mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>

#include "ground/cp437.h"
#include "ground/record_file.h"
#include "ground/runtime_error.h"
#include "tool/system_cause.h"
#include "tool/tool_error.h"

namespace tool {

namespace {

constexpr std::size_t largestMark = 256;

std::string markText(unsigned long long offset, std::uint64_t sum) {
    char text[largestMark];
    int length = std::snprintf(text, sizeof text, "korvane-tool print\noffset %llu\nfnv1a64 %016" PRIx64 "\n", offset,
                               sum);
    return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace

std::string markFileName(const std::string& printerFile) { return printerFile + ".gedruckt"; }

std::uint64_t checksum(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char b : bytes) {
        hash ^= b;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::optional<PrintMark> readMark(const std::string& markFile) {
    int fd = ::open(markFile.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        fail(markFile, systemCause(errno));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
        ::close(fd);
        fail(markFile, folder ? "ist ein Verzeichnis" : "ist keine gewöhnliche Datei");
    }
    char text[largestMark + 1];
    ssize_t n = ::read(fd, text, sizeof text);
    int err = errno;
    ::close(fd);
    if (n < 0) fail(markFile, "nicht lesbar: " + systemCause(err));
    std::string content(text, static_cast<std::size_t>(n));

    // Exactly the text that writeMark writes, nothing else.
    unsigned long long offset = 0;
    std::uint64_t sum = 0;
    if (std::sscanf(content.c_str(), "korvane-tool print\noffset %llu\nfnv1a64 %" SCNx64, &offset, &sum) != 2 ||
        content != markText(offset, sum))
        fail(markFile, "beschädigt; löschen, um alle Seiten als neu zu nehmen, oder --all angeben");
    return PrintMark{static_cast<std::size_t>(offset), sum};
}

void writeMark(const std::string& markFile, const PrintMark& mark) {
    std::string text = markText(mark.offset, mark.checksum);
    try {
        recordFile::replaceFile(markFile.c_str(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                "print");
    } catch (const ProgramExit&) {
        fail(markFile, "Druckstand nicht gespeichert, die Seiten gelten beim nächsten Lauf wieder als neu: " +
                           systemCause(errno));
    }
}

std::size_t handedOnUpTo(const std::optional<PrintMark>& mark, std::string_view printerFile) {
    if (!mark || mark->offset > printerFile.size() ||
        (mark->offset > 0 && printerFile[mark->offset - 1] != codepage::formFeed) ||
        checksum(printerFile.substr(0, mark->offset)) != mark->checksum)
        return 0;
    return mark->offset;
}

}  // namespace tool

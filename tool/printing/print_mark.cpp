#include "tool/printing/print_mark.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>

#include "ground/cp437.h"
#include "ground/record_file.h"
#include "ground/runtime_error.h"
#include "tool/file_bytes.h"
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
    FileReader file(markFile);
    switch (file.opened()) {
        case FileReader::notOpened:
            if (file.systemError() == ENOENT) return std::nullopt;
            fail(markFile, systemCause(file.systemError()));
        case FileReader::directory: fail(markFile, "ist ein Verzeichnis");
        case FileReader::notRegular: fail(markFile, "ist keine gewöhnliche Datei");
        default: break;
    }
    std::string content;
    FileReader::Outcome read = file.readAll(largestMark, content);
    if (read == FileReader::readFailed) fail(markFile, "nicht lesbar: " + systemCause(file.systemError()));

    // Exactly the text that writeMark writes, nothing else.
    unsigned long long offset = 0;
    std::uint64_t sum = 0;
    if (read == FileReader::tooLarge ||
        std::sscanf(content.c_str(), "korvane-tool print\noffset %llu\nfnv1a64 %" SCNx64, &offset, &sum) != 2 ||
        content != markText(offset, sum))
        fail(markFile, "beschädigt; löschen, um alle Seiten als neu zu nehmen, oder --all angeben");
    return PrintMark{static_cast<std::size_t>(offset), sum};
}

void writeMark(const std::string& markFile, const PrintMark& mark) {
    std::string text = markText(mark.offset, mark.checksum);
    try {
        // Flushed itself, but its new name left to the system: the pages
        // are on disk before the mark moves (the PDF is saved with its
        // folder first), and a crash that loses the move only offers the
        // same pages once more. It saves one of a print's four flushes.
        recordFile::replaceFile(markFile.c_str(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                "print", recordFile::NameSync::leftToTheSystem);
    } catch (const ProgramExit& e) {
        failWithSystemCause(markFile,
                            "Druckstand nicht gespeichert, die Seiten gelten beim nächsten Lauf wieder als neu", e);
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

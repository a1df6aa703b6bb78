// Arbitrary bytes as a change journal, checked against a year file of three
// days (first byte odd) or none: the check never crashes and always comes
// to a finding; a journal found in order ends at the year file's state or,
// after an interrupted save, at the state before its last entry. The same
// bytes read from a file, piece by piece, come to the same check. The
// history is made of every input too.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ground/sha256.h"
#include "tool/journal/journal_check.h"
#include "tool/journal/journal_history.h"
#include "tool/journal/journal_lines.h"
#include "travel/journal_line.h"

namespace {

// Three records, every byte set, with short texts.
std::vector<unsigned char> threeDays() {
    std::vector<unsigned char> bytes(3 * 59);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    for (int r = 0; r < 3; ++r) {
        bytes[r * 59] = 8;
        bytes[r * 59 + 11] = 5;
    }
    return bytes;
}

// The history of a journal in memory as far as it goes: up to the first
// line that is no entry.
std::vector<std::string> historyOf(std::string_view journal) {
    std::vector<std::string> out;
    tool::JournalLines lines(journal);
    tool::writeHistory(lines, std::numeric_limits<long long>::max(),
                       [&out](const std::string& line) { out.push_back(line); });
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 400000) return 0;
    std::optional<std::vector<unsigned char>> yearFile;
    if (data[0] & 1) yearFile = threeDays();
    std::string_view journal(reinterpret_cast<const char*>(data + 1), size - 1);

    tool::JournalCheck check = tool::checkJournal(journal, yearFile);
    if (check.finding.empty() || check.inOrder != (check.finding == "in Ordnung")) std::abort();
    if (check.inOrder) {
        std::size_t start = journal.rfind('\n', journal.size() - 2);
        start = start == std::string_view::npos ? 0 : start + 1;
        travel::journal::Entry last;
        if (journal.back() != '\n' ||
            travel::journal::parseEntry(journal.data() + start, journal.size() - 1 - start, last) != nullptr)
            std::abort();
        sha256::Digest file = yearFile ? sha256::of(yearFile->data(), yearFile->size()) : sha256::of(nullptr, 0);
        if (!(file == last.after) && !(file == last.before && check.notes.size() > 0)) std::abort();
    }
    if (check.checkedLines > check.entryCount) std::abort();

    int fd = ::memfd_create("journal", 0);
    if (fd >= 0 && ::write(fd, journal.data(), journal.size()) == static_cast<ssize_t>(journal.size())) {
        tool::JournalLines lines(fd, static_cast<long long>(journal.size()), "KORVA88.JRN");
        tool::JournalCheck fromFile = tool::checkJournal(lines, yearFile);
        if (fromFile.finding != check.finding || fromFile.entryCount != check.entryCount ||
            fromFile.lastEntryHash != check.lastEntryHash || fromFile.notes != check.notes)
            std::abort();
    }
    if (fd >= 0) ::close(fd);

    std::vector<std::string> history = historyOf(journal);
    if (!journal.empty() && history.empty()) std::abort();
    return 0;
}

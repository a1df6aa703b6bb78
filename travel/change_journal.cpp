#include "travel/change_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "ground/record_file.h"
#include "ground/runtime_error.h"

namespace travel::journal {

char journalFileName[12];

namespace {

char writerText[writerCapacity] = "korvane " KORVANE_VERSION;
int writerLength = static_cast<int>(std::strlen("korvane " KORVANE_VERSION));
EntryKind nextKind;
bool nextKindSet = false;

// The year file as it stands on the disk before a save.
TravelDayTable diskDays;
// The end of the journal, holding its last line and the line end before it.
char journalTail[lineCapacity + 1];
// The entry being appended.
char entryLine[lineCapacity];
// Where the journal ended before the last append, to take it back.
off_t lengthBeforeAppend;

struct LastEntry {
    Entry entry;
    sha256::Digest lineDigest;
    off_t journalLength;
};

bool nameExists(const char* name) {
    struct stat st;
    return ::lstat(name, &st) == 0 || errno != ENOENT;
}

// "saveYearFile: ..." as the place of a runtime error.
[[noreturn]] void fail(int code, const char* operation, const char* what, const char* file) {
    char place[100];
    std::snprintf(place, sizeof place, "%s: %s", operation, what);
    runtimeError(code, place, file);
}

// Reads the last line of the open journal; closes it and ends the program
// when the journal is empty, ends in the middle of a line, or its last
// line is no entry.
void readLastEntry(int fd, const char* operation, LastEntry& last) {
    off_t length = static_cast<off_t>(recordFile::fileLength(fd, journalFileName, operation));
    off_t window = length < static_cast<off_t>(sizeof journalTail) ? length : static_cast<off_t>(sizeof journalTail);
    const char* problem = nullptr;
    std::size_t start = 0;
    if (window == 0) {
        problem = "journal is empty";
    } else {
        if (::lseek(fd, length - window, SEEK_SET) < 0) {
            int err = errno;
            ::close(fd);
            runtimeError(errorNumberFromErrno(err, errorNumber::diskReadError), operation, journalFileName, err);
        }
        recordFile::readRecord(fd, reinterpret_cast<unsigned char*>(journalTail), static_cast<std::size_t>(window),
                               journalFileName, operation);
        std::size_t end = static_cast<std::size_t>(window) - 1;
        start = end;
        while (start > 0 && journalTail[start - 1] != '\n') --start;
        if (journalTail[end] != '\n') {
            problem = "last journal entry cut off";
        } else if (start == 0 && window < length) {
            problem = "last journal entry too long";
        } else if (parseEntry(journalTail + start, end - start, last.entry) != nullptr) {
            problem = "last journal entry unreadable";
        } else {
            last.lineDigest = sha256::of(reinterpret_cast<const unsigned char*>(journalTail + start), end - start);
        }
    }
    if (problem) {
        ::close(fd);
        fail(errorNumber::diskReadError, operation, problem, journalFileName);
    }
    last.journalLength = length;
}

void readJournal(const char* operation, LastEntry& last) {
    int fd = recordFile::openForReadWrite(journalFileName, operation);
    readLastEntry(fd, operation, last);
    recordFile::closeFile(fd, journalFileName, operation);
}

// The journal's state is the one after its last entry, or the one before
// it when that save never replaced the year file. The start entry is no
// save: the state before it (nothing) is none of the journal's.
bool isJournalState(const sha256::Digest& days, const LastEntry& last) {
    return days == last.entry.after || (last.entry.number > 1 && days == last.entry.before);
}

// Reads the year file as it stands into diskDays: its days, or -1 when it
// is no state of a journal (not whole records, or more than fit).
int readDiskDays(const char* operation) {
    const char* name = yearFileNameText();
    if (!nameExists(name)) return 0;  // not made yet: no days
    int fd = recordFile::openForReadWrite(name, operation);
    long long length = recordFile::fileLength(fd, name, operation);
    int count = -1;
    if (length % travelDaySize == 0 && length <= static_cast<long long>(travelDayCapacity) * travelDaySize) {
        count = static_cast<int>(length / travelDaySize);
        if (count > 0)
            recordFile::readRecord(fd, reinterpret_cast<unsigned char*>(&diskDays.day[1]),
                                   static_cast<std::size_t>(length), name, operation);
    }
    recordFile::closeFile(fd, name, operation);
    return count;
}

[[noreturn]] void failChangedOutside(const char* operation) {
    fail(errorNumber::dataCheckError, operation, "year file changed outside its journal", journalFileName);
}

Days tableDays() { return Days{&travelDays.day[1], dayCount}; }

Entry entryHead(std::int64_t number, EntryKind kind, const sha256::Digest& previous) {
    Entry head{};
    head.number = number;
    formatTime(std::time(nullptr), head.time);
    std::memcpy(head.writer, writerText, static_cast<std::size_t>(writerLength));
    head.writerLength = writerLength;
    head.kind = kind;
    head.previous = previous;
    return head;
}

// Writes the line behind the journal's last byte with one write call and
// flushes it; on any failure the journal is cut back to where it ended.
void writeEntry(std::size_t size, off_t at, const char* operation) {
    int fd = recordFile::openForReadWrite(journalFileName, operation);
    ssize_t written;
    do written = ::pwrite(fd, entryLine, size, at);
    while (written < 0 && errno == EINTR);
    bool ok = written == static_cast<ssize_t>(size) && ::fsync(fd) == 0;
    if (!ok) {
        // A short write sets no errno: the disk or the file size limit
        // was reached.
        int err = written < 0 || written == static_cast<ssize_t>(size) ? errno : ENOSPC;
        if (::ftruncate(fd, at) == 0) ::fsync(fd);
        ::close(fd);
        runtimeError(errorNumberFromErrno(err, errorNumber::diskWriteError), operation, journalFileName, err);
    }
    recordFile::closeFile(fd, journalFileName, operation);
}

}  // namespace

void buildJournalFileName() {
    const char* year = yearFileNameText();
    std::size_t stem = std::strlen(year) - 4;  // without ".DAT"
    std::memcpy(journalFileName, year, stem);
    std::memcpy(journalFileName + stem, ".JRN", 5);
}

bool journalExists() {
    buildJournalFileName();
    return nameExists(journalFileName);
}

void setWriter(const char* writer) {
    std::size_t n = std::strlen(writer);
    if (n > static_cast<std::size_t>(writerCapacity)) n = writerCapacity;
    std::memcpy(writerText, writer, n);
    writerLength = static_cast<int>(n);
}

void setNextEntryKind(EntryKind kind) {
    nextKind = kind;
    nextKindSet = true;
}

void checkLoadedDays() {
    const char* operation = "runTravelDayEditor";
    if (!journalExists()) return;
    LastEntry last;
    readJournal(operation, last);
    if (!isJournalState(digestOf(tableDays()), last)) failChangedOutside(operation);
}

bool appendEntry() {
    const char* operation = "saveYearFile";
    bool kindGiven = nextKindSet;
    nextKindSet = false;
    if (!journalExists()) return false;
    int diskCount = readDiskDays(operation);
    LastEntry last;
    readJournal(operation, last);
    Days before{&diskDays.day[1], diskCount};
    if (diskCount < 0 || !isJournalState(digestOf(before), last)) failChangedOutside(operation);
    EntryKind kind = kindGiven ? nextKind : kindOfSave(before, tableDays());
    Entry head = entryHead(last.entry.number + 1, kind, last.lineDigest);
    std::size_t size = formatEntry(entryLine, head, before, tableDays());
    writeEntry(size, last.journalLength, operation);
    lengthBeforeAppend = last.journalLength;
    return true;
}

void withdrawEntry() {
    int fd = ::open(journalFileName, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    if (::ftruncate(fd, lengthBeforeAppend) == 0) ::fsync(fd);
    ::close(fd);
}

bool startJournal() {
    buildYearFileName();
    if (journalExists()) return false;
    Entry head = entryHead(1, EntryKind::start, sha256::Digest{});
    std::size_t size = formatEntry(entryLine, head, Days{nullptr, 0}, tableDays());
    // Written whole to a new file and flushed, folder included, as every
    // data file is.
    recordFile::replaceFile(journalFileName, reinterpret_cast<const unsigned char*>(entryLine), size, "startJournal");
    return true;
}

}  // namespace travel::journal

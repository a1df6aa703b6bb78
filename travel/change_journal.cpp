#include "travel/change_journal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "ground/file_names.h"
#include "ground/record_file.h"
#include "ground/runtime_error.h"

namespace travel::journal {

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
// The journal of the last append, and where it ended before, to take it
// back.
JournalFileName appendedJournal;
long long lengthBeforeAppend;

struct LastEntry {
    Entry entry;
    sha256::Digest lineDigest;
    long long journalLength;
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
void readLastEntry(int fd, const char* name, const char* operation, LastEntry& last) {
    long long length = recordFile::fileLength(fd, name, operation);
    long long tail = static_cast<long long>(sizeof journalTail);
    long long window = length < tail ? length : tail;
    const char* problem = nullptr;
    std::size_t start = 0;
    if (window == 0) {
        problem = "journal is empty";
    } else {
        recordFile::seekTo(fd, length - window, name, operation);
        recordFile::readRecord(fd, reinterpret_cast<unsigned char*>(journalTail), static_cast<std::size_t>(window),
                               name, operation);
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
        fail(errorNumber::diskReadError, operation, problem, name);
    }
    last.journalLength = length;
}

void readJournal(const char* name, const char* operation, LastEntry& last) {
    int fd = recordFile::openForReadWrite(name, operation);
    readLastEntry(fd, name, operation, last);
    recordFile::closeFile(fd, name, operation);
}

// Reads the year file as it stands into diskDays: its days, or -1 when it
// is no state of a journal (not whole records, or more than fit).
int readDiskDays(const char* name, const char* operation) {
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

[[noreturn]] void failChangedOutside(const char* name, const char* operation) {
    fail(errorNumber::dataCheckError, operation, "year file changed outside its journal", name);
}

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

}  // namespace

JournalFileName journalFileNameOf(const char* yearFileName) {
    JournalFileName name;
    std::size_t length = std::strlen(yearFileName);
    // Without ".DAT"; a longer name than a year file's is cut to fit.
    std::size_t stem = length < 4 ? 0 : length - 4;
    if (stem > sizeof name.text - 5) stem = sizeof name.text - 5;
    std::memcpy(name.text, yearFileName, stem);
    std::memcpy(name.text + stem, ".JRN", 5);
    return name;
}

namespace {

// The journal beside that year file as the folder holds it (korva89.jrn
// from a DOS disk, say), for an operation that ends the program when the
// folder holds it in two spellings.
JournalFileName journalInFolder(const char* yearFileName, const char* operation) {
    fileNames::FolderName found = fileNames::nameToUse(journalFileNameOf(yearFileName).text, operation);
    // A spelling of the journal's name is as long as the name.
    JournalFileName name = journalFileNameOf(yearFileName);
    std::memcpy(name.text, found.name, std::strlen(name.text));
    return name;
}

}  // namespace

// Two spellings are there too: the operation that uses the journal
// refuses them.
bool journalExists(const char* yearFileName) {
    fileNames::FolderName found = fileNames::lookUp(journalFileNameOf(yearFileName).text);
    return found.twoSpellings || nameExists(found.name);
}
bool journalExists() { return journalExists(yearFileNameText()); }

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

void checkLoadedDays(const char* yearFileName, Days days) {
    const char* operation = "runTravelDayEditor";
    if (!journalExists(yearFileName)) return;
    JournalFileName name = journalInFolder(yearFileName, operation);
    LastEntry last;
    readJournal(name.text, operation, last);
    if (!isStateOf(digestOf(days), last.entry)) failChangedOutside(name.text, operation);
}

void checkLoadedDays() { checkLoadedDays(yearFileNameText(), tableDays()); }

bool appendEntry(recordFile::LogWriteLock& readersWait, const char* yearFileName, Days days) {
    const char* operation = "saveYearFile";
    bool kindGiven = nextKindSet;
    nextKindSet = false;
    if (!journalExists(yearFileName)) return false;
    JournalFileName name = journalInFolder(yearFileName, operation);
    readersWait.take(name.text, operation);
    int diskCount = readDiskDays(yearFileName, operation);
    LastEntry last;
    readJournal(name.text, operation, last);
    Days before{&diskDays.day[1], diskCount};
    if (diskCount < 0 || !isStateOf(digestOf(before), last.entry)) failChangedOutside(name.text, operation);
    EntryKind kind = kindGiven ? nextKind : kindOfSave(before, days);
    Entry head = entryHead(last.entry.number + 1, kind, last.lineDigest);
    std::size_t size = formatEntry(entryLine, head, before, days);
    recordFile::appendBytes(name.text, reinterpret_cast<const unsigned char*>(entryLine), size, last.journalLength,
                            operation, yearFileName);
    appendedJournal = name;
    lengthBeforeAppend = last.journalLength;
    return true;
}

void withdrawEntry() { recordFile::cutBack(appendedJournal.text, lengthBeforeAppend); }

bool startJournal(const char* yearFileName, Days days) {
    if (journalExists(yearFileName)) return false;
    Entry head = entryHead(1, EntryKind::start, sha256::Digest{});
    std::size_t size = formatEntry(entryLine, head, Days{nullptr, 0}, days);
    // Written whole to a new file and flushed, folder included, as every
    // data file is; it holds the year's days and so is as private as the
    // year file.
    recordFile::replaceFile(journalFileNameOf(yearFileName).text, reinterpret_cast<const unsigned char*>(entryLine),
                            size, "startJournal", recordFile::NameSync::flushed, yearFileName);
    return true;
}

bool startJournal() {
    buildYearFileName();
    return startJournal(yearFileNameText(), tableDays());
}

}  // namespace travel::journal

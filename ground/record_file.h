// Files of fixed-size records in the current folder, opened by bare name.
// Every failure ends the program with its runtime error, except in
// canOpenForReadWrite, the existence test, and cutBack, the undoing of an
// append, which only answer. A runtime error for a file that may be read
// but not written carries the German line of describeWriteProtection as
// its note.
#pragma once
#include <cstddef>

namespace recordFile {

// True when the file exists, is a regular file and may be opened for
// reading and writing. A file without any write permission bit counts as
// read-only even for the superuser, as on a disk with a read-only flag;
// one without any read bit counts as unreadable.
bool canOpenForReadWrite(const char* name);

// Opens an existing file for reading and writing.
int openForReadWrite(const char* name, const char* place);

// How a reader opens its file. The program opens its data files for
// reading and writing, the way it will save them; the companion's
// commands that only read open them for reading alone, so that a
// read-only file is read all the same. A file without any read bit counts
// as unreadable either way, as in openForReadWrite.
enum class Access { readWrite, readOnly };
int openToRead(const char* name, Access access, const char* place);

// What keeps a file that is there, and may be read, from being written:
// its mode (no write bit, or no write permission for this user, as after
// a copy from a CD or a floppy), or a file system mounted read-only.
enum class WriteProtection { none, byMode, byFileSystem };
WriteProtection writeProtectionOf(const char* name);
// The German line beside the runtime error for such a file ("KORVAPAR.DAT
// ist schreibgeschützt; Schreibrecht geben: chmod u+w
// KORVAPAR.DAT"); empty for none.
void describeWriteProtection(const char* name, WriteProtection protection, char* into, std::size_t size);
// The file's length in bytes.
long long fileLength(int fd, const char* name, const char* place);
// Reads exactly size bytes; a short read is the read error 100. A failed
// read or length query closes the file before the program ends.
void readRecord(int fd, unsigned char* into, std::size_t size, const char* name, const char* place);
// Moves to byte at for the next readRecord (the end of a log, say); a
// failure closes the file before the program ends with the read error.
void seekTo(int fd, long long at, const char* name, const char* place);
void closeFile(int fd, const char* name, const char* place);

// Whether a replaced file's new name is flushed to disk with its folder,
// so that the new contents survive a crash. Only a file whose last update
// may be lost without harm leaves the name to the system, which writes it
// out within seconds: it saves the folder's flush.
enum class NameSync { flushed, leftToTheSystem };

// Replaces the file with the given bytes so that a failure leaves the old
// file whole: the bytes go to a temporary file in the same folder, which is
// flushed to disk and renamed over the old one. A file that may not be
// read and written is not replaced (access denied). A new file made from
// another one (a journal from its year file) gets no permission that file
// lacks: privateAs names it; without it, or when it is not there, the
// umask alone decides.
void replaceFile(const char* name, const unsigned char* bytes, std::size_t size, const char* place,
                 NameSync nameSync = NameSync::flushed, const char* privateAs = nullptr);

// The mode for a new file made from the file source (its journal, its
// rescue, its backup): what the umask leaves of 0666, without any
// permission source lacks. The umask alone when source is not there.
unsigned modeMadeFrom(const char* source);

// A log that lies beside a data file and must hold one entry for every
// save of it and none for a save that did not happen (the change journal
// beside the year file). A save of the data file goes in three steps:
//
//   1. appendBytes(log, entry, size, at, place), where at is the log's
//      length as the caller read it just before; nothing else may write the
//      log in between (the folder lock sees to that). The entry is written
//      behind byte at with one write call and flushed to disk, so that a
//      reader finds it whole or not at all. When the log cannot be opened,
//      written or flushed, the program ends with the runtime error for
//      errno (ground/runtime_error.h): 5 for a log that may not be read and
//      written, 101 for a full disk (a short write sets no errno and counts
//      as ENOSPC), a file size limit (EFBIG) or any error without a number
//      of its own; a failed write or flush first cuts the log back to at.
//      The data file has not been touched then.
//   2. replaceFile(data file, ...), as for any save.
//   3. Only when step 2 ended the program: cutBack(log, at) while that
//      runtime error goes on to end it, so that the log holds nothing of
//      the failed save.
//
// cutBack never ends the program: it is called while another error is
// already on its way. False when the log could not be opened, cut and
// flushed; the entry then stays, and a reader of the log tells it, by the
// data file still holding the state before it, as a save that was
// interrupted between steps 1 and 2, the same as after a power failure.
// A log with a permission its data file privateAs lacks loses it then.
void appendBytes(const char* name, const unsigned char* bytes, std::size_t size, long long at, const char* place,
                 const char* privateAs = nullptr);
bool cutBack(const char* name, long long length);

// Readers of such a log (a verify, the seal of a printout) must never see
// a save halfway: the entry there and the data file not yet replaced, or
// the entry half written. So the writer holds a lock on the log from before
// it reads the log's end (step 1) until the data file is replaced or the
// entry cut back (step 3), and a reader holds the same lock shared while it
// reads the log and the data file. It is a flock(2) lock on the log itself:
// it ends with the process however that ends, a kill -9 included, and does
// not stop anyone who does not ask for it.
//
// The writer's side, held until the object goes: take opens the log for
// reading and writing (ending the program as openForReadWrite does) and
// waits until no reader holds it; readers hold it only while they read.
// A file system that has no such locks is written without one.
class LogWriteLock {
public:
    LogWriteLock() = default;
    ~LogWriteLock();
    LogWriteLock(const LogWriteLock&) = delete;
    LogWriteLock& operator=(const LogWriteLock&) = delete;
    void take(const char* name, const char* place);

private:
    int fd_ = -1;
};

// The reader's side on a log it has open: waits at most milliseconds for
// the shared lock, which then holds until the descriptor is closed or
// unlockLog is called. False when a save held the log all that time; true
// also on a file system without locks, where there is nothing to wait for.
bool lockLogForReading(int fd, int milliseconds);
void unlockLog(int fd);

// The same for a data file with or without a log: a reader must see one
// whole state of it, and a report its figures and its seal from that one
// state. The lock is a flock(2) lock on the data file the name stands for
// when the save begins; a save holds it from before it reads the log's end
// until the file is replaced (renamed over, or rewritten where it stands
// when it has a second name), and a reader holds it shared while it reads
// the file and its log. A reader that gets the lock on a file that has
// since been renamed over takes it again on the new one. Taken before the
// log's lock on both sides, so that neither waits for the other.
//
// The writer's side, held until the object goes; a file that is not there
// (a save that creates it) or cannot be opened is saved without it.
class SaveLock {
public:
    SaveLock() = default;
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    void take(const char* name);

private:
    int fd_ = -1;
};

// The reader's side, held until the object goes or release is called:
// take waits at most milliseconds and is false when saves held the file all
// that time; true with nothing held when there is no such file, when it
// cannot be opened (its reading says why) or on a file system without
// locks.
class ReadLock {
public:
    ReadLock() = default;
    ~ReadLock();
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;
    bool take(const char* name, int milliseconds);
    void release();

private:
    int fd_ = -1;
};

}  // namespace recordFile

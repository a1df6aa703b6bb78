// Files of fixed-size records in the current folder, opened by bare name.
// Every failure ends the program with its runtime error, except in
// canOpenForReadWrite, the existence test, which only answers.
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
// The file's length in bytes.
long long fileLength(int fd, const char* name, const char* place);
// Reads exactly size bytes; a short read is the read error 100. A failed
// read or length query closes the file before the program ends.
void readRecord(int fd, unsigned char* into, std::size_t size, const char* name, const char* place);
void closeFile(int fd, const char* name, const char* place);

// Replaces the file with the given bytes so that a failure leaves the old
// file whole: the bytes go to a temporary file in the same folder, which is
// flushed to disk and renamed over the old one. A file that may not be
// read and written is not replaced (access denied).
void replaceFile(const char* name, const unsigned char* bytes, std::size_t size, const char* place);

}  // namespace recordFile

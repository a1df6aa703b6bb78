// A whole file read into memory, for the jobs that read a file the program
// does not load itself.
#pragma once
#include <cstddef>
#include <string>

namespace tool {

// Far more than 365 records; a larger file is not a year file.
inline constexpr std::size_t yearFileBytesLimit = 1 << 20;

// The file's bytes; false with the cause (German) when it cannot be read,
// is no regular file (a named pipe is not waited for) or is larger than
// limit bytes.
bool readWholeFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& cause);

// The same steps for a job that says the causes in words of its own, or
// does more with the open file (print locks it): opened without waiting
// (a named pipe would otherwise hold the job until a writer came), taken
// only when it is a regular file, and closed when the reader goes.
class FileReader {
public:
    enum Outcome { good, notOpened, directory, notRegular, readFailed, tooLarge };

    explicit FileReader(const std::string& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // good, or why the file was not taken: notOpened, directory, notRegular.
    Outcome opened() const { return opened_; }
    // The open file, for a lock on it; -1 when it was not opened.
    int descriptor() const { return fd_; }
    // Everything from where reading stands into bytes: good, readFailed or
    // tooLarge (more than limit bytes).
    Outcome readAll(std::size_t limit, std::string& bytes);
    // The system's error (errno) of notOpened and readFailed.
    int systemError() const { return systemError_; }

private:
    int fd_ = -1;
    Outcome opened_ = good;
    int systemError_ = 0;
    long long size_ = 0;
};

}  // namespace tool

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

}  // namespace tool

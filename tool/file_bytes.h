// A whole file read into memory, for the jobs that read a file the program
// does not load itself.
#pragma once
#include <string>

namespace tool {

// The file's bytes; false with the cause (German) when it cannot be read or
// is larger than limit bytes.
bool readWholeFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& cause);

}  // namespace tool

// The folder korvane-tool runs from, as the kernel names it: the command
// may have been started through a symbolic link or by a relative name.
#pragma once
#include <optional>
#include <string>

namespace tool {

// None when /proc/self/exe cannot be read (a mount namespace without
// /proc, some containers): the current folder is no stand-in for it.
std::optional<std::string> executableFolder();

}  // namespace tool

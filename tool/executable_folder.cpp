#include "tool/executable_folder.h"

#include <unistd.h>

namespace tool {

std::optional<std::string> executableFolder() {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0 || path[0] != '/') return std::nullopt;
    std::string exe(path, static_cast<std::size_t>(length));
    std::size_t slash = exe.rfind('/');
    return exe.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace tool

// The cause of a failed system call in German, for the error line.
#pragma once
#include <string>

namespace tool {

std::string systemCause(int err);

}  // namespace tool

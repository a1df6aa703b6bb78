// A fault found in an import file, for the line "FILE:LINE: message".
#pragma once
#include <string>

namespace tool {

struct InputFault {
    int line;  // the line of a text file; 0 for a fault of the whole file
    std::string message;
    int day = 0;  // instead of a line: the number of a day in a JSON file
};

// "FILE:LINE: message", "FILE:Tag N: message" or "FILE: message", its
// control characters escaped.
std::string faultLine(const std::string& file, const InputFault& fault);

}  // namespace tool

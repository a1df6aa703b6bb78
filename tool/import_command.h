// The job of `korvane-tool import`, callable on its own for measurements.
#pragma once
#include <string>

namespace tool {

// Reads the day table in file, checks every day as the editor does and,
// when all are sound, saves them as the year file of the travel year
// selected before (selectTravelYear) the way the program saves. An
// existing year file is replaced only with replace, after it has been kept
// as NAME~.
// Returns the line that tells what was saved. Throws ToolError; nothing is
// written then.
std::string runImport(const std::string& file, bool replace);

}  // namespace tool

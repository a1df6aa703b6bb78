// The job of `korvane-tool import`, callable on its own for measurements.
#pragma once
#include <string>

namespace tool {

// Reads the day table in file ("-": standard input), checks every day as
// the editor does and, when all are sound, saves them as the year file of
// the travel year selected before (selectTravelYear) the way the program
// saves. An existing year file is replaced only with replace, after it has
// been kept as NAME~. Notes on the input and what check finds in the new
// file go to standard error. A dry run checks all the same and writes
// nothing.
// Returns the line that tells what was saved, or for a dry run what would
// change. Throws ToolError; nothing is written then.
std::string runImport(const std::string& file, bool replace, bool dryRun = false);

}  // namespace tool

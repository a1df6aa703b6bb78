// What a tax office would query in a year file, one German line per
// finding, its numbers with a decimal comma.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tool {

// The findings for the bytes of the year file named fileName, checked
// against its travel year (none when that is not four digits): the whole
// file first ("FILE: ..."), then the days in table order ("Tag N: ...").
std::vector<std::string> checkYearFile(const std::string& bytes, const std::string& fileName,
                                       std::optional<int> travelYear);

// "FILE: N Reisetage geprüft, M Befunde" (or "keine Befunde").
std::string checkSummary(const std::string& fileName, int days, int findings);

}  // namespace tool

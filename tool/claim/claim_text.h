// A claim as German text for standard output: a section each for the meal
// allowances, the cuts, the mileage, the refunds and the total, every
// figure under the label of its field in Anlage N; then the notes, the
// rules applied and that this is a calculation aid.
#pragma once
#include <string>

#include "tool/claim/claim.h"

namespace tool {

std::string claimText(const Claim& claim);

// The number of characters of a UTF-8 text (every one a column wide).
std::size_t textColumns(const std::string& utf8);

}  // namespace tool

// A claim as an A4 page laid out for today: proportional DejaVu Sans, the
// sections as tables, a bar chart of the kilometres per month, and at the
// foot the rules applied, the calculation-aid note and, while the year has
// a change journal, its seal line. Longer claims go on to further pages,
// each with the foot.
#pragma once
#include <string>

#include "tool/claim/claim.h"

namespace tool {

// The PDF as bytes; sealLine is drawn when not empty.
std::string renderClaimPdf(const Claim& claim, const std::string& sealLine);

}  // namespace tool

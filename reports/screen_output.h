// The screen version's report output: the console's current window.
#pragma once
#include "reports/report_output.h"

namespace reports {

extern const ReportOutput screenOutput;

}  // namespace reports

// Where a built report line goes: the console's current window for the
// screen version, the printer for the printed one.
#pragma once
#include "ground/cp437.h"
#include "reports/report_line.h"

namespace reports {

// The text without a line end: a screen row that the text fills wraps by
// itself, and a line end on a window's last row would scroll it.
void writeReportText(ReportVersion version, Text text);
// The line end alone: CR LF on the printer, the next row on the screen.
void endReportLine(ReportVersion version);
// The text and its line end.
void writeReportLine(ReportVersion version, Text line);

}  // namespace reports

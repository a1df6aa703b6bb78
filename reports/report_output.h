// Where the built lines of a report version go: the console's current
// window for the screen version (reports/screen_output.h), the printout
// for the printed one. A part that both versions write alike takes the
// output it writes to.
#pragma once
#include "ground/cp437.h"
#include "reports/report_line.h"

namespace reports {

struct ReportOutput {
    ReportVersion version;  // whose widths and texts the lines take
    void (*writeText)(Text text);
    void (*endLine)();
};

// The printed version, into the printout sink (reports/printout_sink.h).
extern const ReportOutput printedOutput;

// The text without a line end: a screen row that the text fills wraps by
// itself, and a line end on a window's last row would scroll it.
void writeReportText(const ReportOutput& output, Text text);
// The line end alone: CR LF on the printer, the next row on the screen.
void endReportLine(const ReportOutput& output);
// The text and its line end.
void writeReportLine(const ReportOutput& output, Text line);

}  // namespace reports

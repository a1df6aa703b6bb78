#include "reports/report_output.h"

#include "reports/printout_sink.h"

namespace reports {

namespace {

void printLine(Text text) { printText(text); }

}  // namespace

const ReportOutput printedOutput = {ReportVersion::printed, printLine, printLineEnd};

void writeReportText(const ReportOutput& output, Text text) { output.writeText(text); }

void endReportLine(const ReportOutput& output) { output.endLine(); }

void writeReportLine(const ReportOutput& output, Text line) {
    output.writeText(line);
    output.endLine();
}

}  // namespace reports

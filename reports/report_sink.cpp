#include "reports/report_sink.h"

#include "ground/console.h"
#include "reports/printer.h"

namespace reports {

void writeReportText(ReportVersion version, Text text) {
    if (version == ReportVersion::screen) console::writeText(text);
    else printText(text);
}

void endReportLine(ReportVersion version) {
    if (version == ReportVersion::screen) console::writeLineEnd();
    else printLineEnd();
}

void writeReportLine(ReportVersion version, Text line) {
    writeReportText(version, line);
    endReportLine(version);
}

}  // namespace reports

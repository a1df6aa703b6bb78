#include "reports/report_line.h"

#include "parameters/parameter_set.h"

namespace reports {

void appendRight(ReportLine& line, Text text, int width) {
    line.appendRepeated(' ', width - text.length);
    line.append(text);
}

ReportLine ruleLine(int indent, unsigned char lineCharacter, int count) {
    ReportLine line;
    line.appendRepeated(' ', indent);
    line.appendRepeated(lineCharacter, count);
    return line;
}

ReportLine reportTitleLine(const ReportTitle& title, const parameters::ParameterSet& parameters) {
    ReportLine line;
    line.append(title.title);
    appendRight(line, parameters.travelYear.text(), title.yearWidth);
    line.append(title.behindYear);
    return line;
}

ReportLine reportUserLine(const ReportTitle& title, const parameters::ParameterSet& parameters) {
    ReportLine line;
    line.append(title.userLabel);
    line.append(parameters.userName.text());
    return line;
}

ReportLine reportTitleLine(const ReportTitle& title) { return reportTitleLine(title, parameters::parameterSet); }
ReportLine reportUserLine(const ReportTitle& title) { return reportUserLine(title, parameters::parameterSet); }

}  // namespace reports

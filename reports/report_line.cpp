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

ReportLine reportTitleLine(const ReportTitle& title) {
    ReportLine line;
    line.append(title.title);
    appendRight(line, parameters::parameterSet.travelYear.text(), title.yearWidth);
    line.append(title.behindYear);
    return line;
}

ReportLine reportUserLine(const ReportTitle& title) {
    ReportLine line;
    line.append(title.userLabel);
    line.append(parameters::parameterSet.userName.text());
    return line;
}

}  // namespace reports

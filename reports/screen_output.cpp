#include "reports/screen_output.h"

#include "console/console.h"

namespace reports {

namespace {

void writeOnScreen(Text text) { console::writeText(text); }
void endScreenLine() { console::writeLineEnd(); }

}  // namespace

const ReportOutput screenOutput = {ReportVersion::screen, writeOnScreen, endScreenLine};

}  // namespace reports

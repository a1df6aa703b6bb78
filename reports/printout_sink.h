// The printed version of the reports as bytes: CP437 text, CR LF behind
// every line, a form feed behind every page. They go to a sink: the
// program points it at its printer LPT1 (reports/printer.h), the companion
// at a buffer that it makes a PDF of, so that both have the same bytes.
#pragma once
#include "ground/cp437.h"

namespace reports {

struct PrintoutSink {
    void (*write)(const unsigned char* bytes, int size);
    // Behind every form feed: the page is whole and may go out.
    void (*pageEnd)();
};

// Every printout from now on goes there.
void setPrintoutSink(const PrintoutSink& sink);

void printText(Text text, int width = 0);  // blanks to width in front
void printLineEnd();  // CR LF
void printFormFeed();

}  // namespace reports

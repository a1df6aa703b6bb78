#include "reports/printout_sink.h"

#include "ground/runtime_error.h"

namespace reports {

namespace {

PrintoutSink sink{};

void send(const unsigned char* bytes, int size) {
    // Only before a sink is set, which the program does at its start.
    if (!sink.write) runtimeError(errorNumber::fileNotOpen, "printout");
    if (size > 0) sink.write(bytes, size);
}

}  // namespace

void setPrintoutSink(const PrintoutSink& to) { sink = to; }

void printText(Text text, int width) {
    static const unsigned char blank = ' ';
    for (int i = text.length; i < width; ++i) send(&blank, 1);
    send(text.bytes, text.length);
}

void printLineEnd() {
    static const unsigned char crlf[2] = {codepage::carriageReturn, codepage::lineFeed};
    send(crlf, 2);
}

void printFormFeed() {
    send(&codepage::formFeed, 1);
    sink.pageEnd();
}

}  // namespace reports

// The keyboard side of the number text, apart from the conversions so that
// the companion can use those without a console.
#include "console/console.h"
#include "ground/number_text.h"

ReadNumber readNumber() {
    for (;;) {
        console::InputLine line = console::readLine();
        int i = 0;
        while (i < line.length && line.bytes[i] <= 32) ++i;
        if (i >= line.length) continue;  // Enter alone: the user types on
        int start = i;
        while (i < line.length && line.bytes[i] > 32) ++i;
        return parseNumberToken(Text{line.bytes + start, i - start});
    }
}

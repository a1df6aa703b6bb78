// What the entry point needs of the real terminal beyond the back end.
#pragma once

namespace terminal {

// Why the program cannot run here, or nullptr when it can.
const char* unusableReason();
// Ctrl-Break signals set a flag the console looks at; file-size and pipe
// signals are ignored so that the write fails with an error instead.
void installSignalHandlers();

}  // namespace terminal

// The back end of the benchmark binary: a device that shows nothing and has
// no keys, so that a benchmark measures the program's own work on its
// screen model and nothing of a terminal.
#include "shell/backend.h"

namespace backend {

unsigned char takeOverConsole() { return 0x07; }
void restoreConsole(bool) {}
void present(const console::Screen&, int, int) {}
int nextKey() { return endOfInput; }
void sleepMilliseconds(int) {}
void bell() {}
bool breakRequested() { return false; }
bool waitWritable(int) { return true; }

}  // namespace backend

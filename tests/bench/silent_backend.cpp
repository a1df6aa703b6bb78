// The console back end of the benchmarks, which run the program's own code
// and show nothing: no screen, no keyboard, no waiting.
#include "console/backend.h"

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

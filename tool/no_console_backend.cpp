// The console back end of korvane-tool. The companion shows no screen and
// reads no keys, but the program's code it reuses (the number conversions,
// the report files) lives beside console code that needs a back end to
// link: this one shows nothing and has no keyboard. The benchmarks of the
// program's own code, which show nothing either, link it too.
#include "ground/backend.h"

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

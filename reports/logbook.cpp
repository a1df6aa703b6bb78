#include "reports/logbook.h"

namespace reports {

// Not built yet: the menu key shows nothing of its own.
void showLogbook() {}
void printLogbook() {}

}  // namespace reports

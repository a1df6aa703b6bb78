#include "parameters/parameter_screen.h"

namespace parameters {

// Not built yet: the menu key shows nothing of its own.
void editParameters() {}

}  // namespace parameters

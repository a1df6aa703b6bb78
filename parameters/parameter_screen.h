// The parameter screen of menu key P, the only place where parameters change.
#pragma once

namespace parameters {

void editParameters();

}  // namespace parameters

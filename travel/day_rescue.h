// The days of the editor kept when its save is refused. A save at E can
// end the program with a runtime error (the year file or its journal was
// changed behind the program's back, a file became read-only, a disk
// failed); the evening's typed days would be gone with it. Before the
// program ends, they are written to a file of their own beside the year
// file, KORVAyy.DAT.gerettet (or .gerettet.2 to .gerettet.9 when earlier
// rescues are there), in the year file's form: 59-byte records without
// header. No program or companion file has such a name, and no earlier
// rescue is ever written over.
#pragma once

#include "ground/runtime_error.h"

namespace travel {

// Writes days 1 to dayCount of the table to a new rescue file and adds a
// German line naming it to the error's message. Leaves the message as it
// is when no rescue file could be written.
void rescueDays(ProgramExit& error);

}  // namespace travel

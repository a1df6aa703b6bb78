// The printer: the file LPT1 in the current folder, opened for appending
// (created when missing, never cut) when the program starts and kept open
// for the whole run, so earlier printouts stay in it. It may be a link to a
// printer device or a named pipe read by a print spooler; such a pipe must
// have its reader before the program starts. Every write is checked; a
// failure ends the program with the device write fault 160. A printer file
// that is there in other letter case (lpt1) is written under its own name;
// two spellings end the program (ground/file_names.h).
#pragma once
#include "ground/cp437.h"

namespace reports {

inline constexpr const char* printerName = "LPT1";

void openPrinter();
// Before each printout: a regular printer file that is no longer the one
// named LPT1 (deleted, replaced) is opened again under that name.
void checkPrinterFile();

}  // namespace reports

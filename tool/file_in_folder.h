// The name under which the current folder holds a file of the program's.
#pragma once
#include <string>

namespace tool {

// A file of the program's (KORVAPAR.DAT, a year file, its journal and its
// backup, LPT1) as the current folder holds it: under its own name, or
// under the name it has in other letter case when it is not there under
// its own, as on DOS (korva89.dat from a DOS disk); name when it is not
// there at all, for a new file. Fails with an error line naming both when
// the folder holds it in two spellings (ground/file_names.h).
std::string programFileInFolder(const std::string& name);

}  // namespace tool

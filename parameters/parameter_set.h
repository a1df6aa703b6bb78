// The parameter set: travel year, user name, the three meal allowances and
// the kilometre rate, kept in the 90-byte record of KORVAPAR.DAT.
#pragma once
#include "ground/real48.h"
#include "ground/record_file.h"
#include "ground/short_string.h"

namespace parameters {

struct ParameterSet {
    ShortString<4> travelYear;
    ShortString<60> userName;
    Real48 errandAllowance;
    Real48 oneDayTripAllowance;
    Real48 multiDayTripAllowance;
    Real48 kilometerRate;
};

// The working values that every function reads.
extern ParameterSet parameterSet;

// The file record: year (5 bytes), name (61), four reals (6 each).
constexpr int parameterRecordSize = 90;
extern unsigned char parameterRecord[parameterRecordSize];

// The name a new parameter file is made under. One that is there in other
// letter case (korvapar.dat) is used under its own name; two spellings
// are refused (ground/file_names.h).
inline constexpr const char* parameterFileName = "KORVAPAR.DAT";

// Creates the file with the defaults when it cannot be opened for reading
// and writing.
void ensureParameterFile();
// Reads KORVAPAR.DAT into the record and the set, opened as access says;
// a file that cannot be read whole ends the program with its runtime
// error.
void readParameterFile(unsigned char (&record)[parameterRecordSize], ParameterSet& into, recordFile::Access access);
// The same into a set of the caller's own.
ParameterSet readParameterFile(recordFile::Access access);
// Puts the set into the record, whose bytes behind the texts stay as they
// are, and writes the record as KORVAPAR.DAT, replaced whole.
void writeParameterFile(const ParameterSet& from, unsigned char (&record)[parameterRecordSize]);
// Reads it into parameterRecord and parameterSet.
void loadParameters();
// Writes parameterSet through parameterRecord.
void saveParameters();

// The defaults a new parameter file is created with.
ParameterSet defaultParameters();

}  // namespace parameters

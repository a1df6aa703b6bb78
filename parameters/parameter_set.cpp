#include "parameters/parameter_set.h"

#include <sys/stat.h>

#include <cstring>

#include "ground/file_names.h"
#include "ground/record_file.h"
#include "ground/runtime_error.h"

namespace parameters {

ParameterSet parameterSet;
// Never cleared: a save overwrites each field, and the bytes behind the
// texts keep what a load or an earlier save left there.
unsigned char parameterRecord[parameterRecordSize];

namespace {

constexpr int yearOffset = 0;
constexpr int nameOffset = 5;
constexpr int errandOffset = 66;
constexpr int oneDayOffset = 72;
constexpr int multiDayOffset = 78;
constexpr int rateOffset = 84;

Real48 realAt(const unsigned char* record, int offset) {
    Real48 r;
    std::memcpy(r.bytes, record + offset, 6);
    return r;
}

void putReal(unsigned char* record, int offset, const Real48& r) { std::memcpy(record + offset, r.bytes, 6); }

// A text field of the record is a short string: length byte, then the
// characters. Assignment cuts a stored length above the capacity.
template <int N>
void readText(const unsigned char* record, int offset, ShortString<N>& into) {
    int length = record[offset];
    if (length > N) length = N;
    into.assign(Text{record + offset + 1, length});
}

template <int N>
void putText(unsigned char* record, int offset, const ShortString<N>& from) {
    record[offset] = static_cast<unsigned char>(from.size());
    std::memcpy(record + offset + 1, from.chars, static_cast<std::size_t>(from.size()));
}

Real48 real(unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3, unsigned char b4,
            unsigned char b5) {
    return Real48{{b0, b1, b2, b3, b4, b5}};
}

}  // namespace

ParameterSet defaultParameters() {
    ParameterSet p;
    p.travelYear.assign(cp437("1988"));
    p.userName.assign(cp437("Kein Anwender gespeichert ! Bitte Parameter ändern !"));
    p.errandAllowance = real(0x82, 0, 0, 0, 0, 0x40);            // 3.00
    p.oneDayTripAllowance = real(0x86, 0, 0, 0, 0, 0x0C);        // 35.00
    p.multiDayTripAllowance = real(0x86, 0, 0, 0, 0, 0x38);      // 46.00
    p.kilometerRate = real(0x7F, 0xA4, 0x70, 0x3D, 0x0A, 0x57);  // 0.42
    return p;
}

// A parameter file in two spellings fails the test as any error does; the
// save that follows refuses it.
void ensureParameterFile() {
    fileNames::FolderName file = fileNames::lookUp(parameterFileName);
    if (!file.twoSpellings && recordFile::canOpenForReadWrite(file.name)) return;
    parameterSet = defaultParameters();
    saveParameters();
}

void readParameterFile(unsigned char (&record)[parameterRecordSize], ParameterSet& into, recordFile::Access access) {
    // KORVAPAR.DAT as the folder holds it, korvapar.dat from a DOS disk, say.
    const char* place = "loadParameters";
    const fileNames::FolderName file = fileNames::nameToUse(parameterFileName, place);
    const char* name = file.name;
    // Only a regular file is read, looked at before it is opened and again
    // once it is open: a named pipe in its place would hold the read until
    // a writer came, a device would read as a record it is not.
    struct stat st;
    if (::stat(name, &st) == 0 && !S_ISREG(st.st_mode))
        runtimeError(errorNumber::accessDenied, "loadParameters: not a regular file", name);
    int fd = recordFile::openToRead(name, access, place);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        recordFile::closeFile(fd, name, place);
        runtimeError(errorNumber::accessDenied, "loadParameters: not a regular file", name);
    }
    recordFile::readRecord(fd, record, parameterRecordSize, name, place);
    recordFile::closeFile(fd, name, place);
    readText(record, yearOffset, into.travelYear);
    readText(record, nameOffset, into.userName);
    into.errandAllowance = realAt(record, errandOffset);
    into.oneDayTripAllowance = realAt(record, oneDayOffset);
    into.multiDayTripAllowance = realAt(record, multiDayOffset);
    into.kilometerRate = realAt(record, rateOffset);
}

ParameterSet readParameterFile(recordFile::Access access) {
    unsigned char record[parameterRecordSize];
    ParameterSet parameters{};
    readParameterFile(record, parameters, access);
    return parameters;
}

void loadParameters() { readParameterFile(parameterRecord, parameterSet, recordFile::Access::readWrite); }

void writeParameterFile(const ParameterSet& from, unsigned char (&record)[parameterRecordSize]) {
    putText(record, yearOffset, from.travelYear);
    putText(record, nameOffset, from.userName);
    putReal(record, errandOffset, from.errandAllowance);
    putReal(record, oneDayOffset, from.oneDayTripAllowance);
    putReal(record, multiDayOffset, from.multiDayTripAllowance);
    putReal(record, rateOffset, from.kilometerRate);
    // Saved under the name the folder holds it by; a new file as
    // KORVAPAR.DAT.
    const fileNames::FolderName file = fileNames::nameToUse(parameterFileName, "saveParameters");
    recordFile::replaceFile(file.name, record, parameterRecordSize, "saveParameters");
}

void saveParameters() { writeParameterFile(parameterSet, parameterRecord); }

}  // namespace parameters

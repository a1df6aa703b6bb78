#include "travel/year_file.h"

#include <cstring>

#include "parameters/parameter_set.h"
#include "ground/record_file.h"
#include "ground/runtime_error.h"
#include "ground/text_buffer.h"

namespace travel {

TravelDayTable travelDays;
std::int16_t dayCount;
std::int16_t currentDay;
TravelDay workDay;
ShortString<11> yearFileName;

const char* yearFileNameText() {
    static char name[12];
    std::memcpy(name, yearFileName.chars, yearFileName.size());
    name[yearFileName.size()] = '\0';
    return name;
}

ShortString<11> yearFileNameOf(const ShortString<4>& year) {
    TextBuffer<11> name;
    name.append(cp437("KORVA"));
    // A character that cannot stand in a file name ("/" would lead into a
    // folder, 0 would end the name) is left out.
    for (int i = 2; i < 4 && i < year.size(); ++i)
        if (year.at(i) != '/' && year.at(i) != 0) name.append(year.at(i));
    name.append(cp437(".DAT"));
    ShortString<11> fileName{};
    fileName.assign(name.text());
    return fileName;
}

void buildYearFileName() { yearFileName = yearFileNameOf(parameters::parameterSet.travelYear); }

fileNames::FolderName yearFileInFolder() {
    buildYearFileName();
    return fileNames::lookUp(yearFileNameText());
}

YearFileState testYearFile() {
    fileNames::FolderName file = yearFileInFolder();
    if (file.twoSpellings) return YearFileState::twoSpellings;
    if (recordFile::canOpenForReadWrite(file.name)) return YearFileState::usable;
    if (recordFile::writeProtectionOf(file.name) != recordFile::WriteProtection::none)
        return YearFileState::writeProtected;
    return YearFileState::missing;
}

bool yearFileExists() { return testYearFile() == YearFileState::usable; }

void readYearFile(const char* name, TravelDayTable& table, std::int16_t& count, recordFile::Access access) {
    int fd = recordFile::openToRead(name, access, "loadYearFile");
    long long length = recordFile::fileLength(fd, name, "loadYearFile");
    // More records than the table holds are not loaded by halves: a later
    // save would drop the days that did not fit.
    if (length > static_cast<long long>(travelDayCapacity) * travelDaySize) {
        recordFile::closeFile(fd, name, "loadYearFile");
        runtimeError(errorNumber::diskReadError, "loadYearFile: more than 365 days", name);
    }
    // All whole records in one read; a final piece of fewer than 59 bytes
    // is read as a record of its own and fails with the read error.
    long long wholeRecords = length / travelDaySize;
    if (wholeRecords > 0)
        recordFile::readRecord(fd, reinterpret_cast<unsigned char*>(&table.day[1]),
                               static_cast<std::size_t>(wholeRecords) * travelDaySize, name, "loadYearFile");
    std::int16_t days = static_cast<std::int16_t>(wholeRecords);
    if (length % travelDaySize != 0) {
        ++days;
        recordFile::readRecord(fd, reinterpret_cast<unsigned char*>(&table.day[days]), travelDaySize, name,
                               "loadYearFile");
    }
    count = days;
    recordFile::closeFile(fd, name, "loadYearFile");
}

void loadYearFile() {
    buildYearFileName();
    const fileNames::FolderName file = fileNames::nameToUse(yearFileNameText(), "loadYearFile");
    readYearFile(file.name, travelDays, dayCount, recordFile::Access::readWrite);
    currentDay = dayCount;
}

TravelDay testDay() {
    TravelDay d{};
    d.date.assign(cp437("01.01.80"));
    d.dayKilometers = 0;
    d.destination.assign(cp437("Dateieröffnung"));
    d.tripKind = 'S';
    d.hoursAbsent = real48::fromInteger(1);
    return d;
}

}  // namespace travel

// Arbitrary bytes as a year file: it loads exactly when it is whole 59-byte
// records, at most 365 of them, and saving it again gives the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "parameters/parameter_set.h"
#include "ground/runtime_error.h"
#include "tests/fuzz/scratch_folder.h"
#include "travel/year_file.h"
#include "travel/year_file_save.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 366 * 59) return 0;
    fuzzing::enterScratchFolder();
    parameters::parameterSet = parameters::defaultParameters();
    fuzzing::writeAll("KORVA88.DAT", data, size);
    bool loadable = size % 59 == 0 && size <= 365 * 59;
    try {
        travel::loadYearFile();
    } catch (const ProgramExit& e) {
        if (loadable || e.code != 100) std::abort();
        if (fuzzing::readAll("KORVA88.DAT").size() != size) std::abort();  // untouched
        return 0;
    }
    if (!loadable || travel::dayCount != static_cast<int>(size / 59)) std::abort();
    if (travel::dayCount > 0 && travel::currentDay != travel::dayCount) std::abort();
    travel::saveYearFile();
    std::vector<unsigned char> saved = fuzzing::readAll("KORVA88.DAT");
    if (saved.size() != size) std::abort();
    for (std::size_t i = 0; i < size; ++i)
        if (saved[i] != data[i]) std::abort();
    return 0;
}

// Arbitrary bytes as the parameter file: a full record loads and saves
// back as the same 90 bytes (length bytes cut to the field capacity); a
// shorter file ends with the read error.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "parameters/parameter_set.h"
#include "ground/runtime_error.h"
#include "tests/fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 200) return 0;
    fuzzing::enterScratchFolder();
    fuzzing::writeAll(parameters::parameterFileName, data, size);
    try {
        parameters::loadParameters();
    } catch (const ProgramExit& e) {
        if (size >= 90 || e.code != 100) std::abort();
        return 0;
    }
    if (size < 90) std::abort();
    parameters::saveParameters();
    std::vector<unsigned char> saved = fuzzing::readAll(parameters::parameterFileName);
    if (saved.size() != 90) std::abort();
    for (std::size_t i = 0; i < 90; ++i) {
        unsigned char expected = data[i];
        if (i == 0 && expected > 4) expected = 4;
        if (i == 5 && expected > 60) expected = 60;
        if (saved[i] != expected) std::abort();
    }
    return 0;
}

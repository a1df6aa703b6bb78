// Arbitrary bytes as the parameter file: a full record loads and saves
// back as the same 90 bytes (length bytes cut to the field capacity); a
// shorter file ends with the read error.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "parameters/parameter_set.h"
#include "shell/runtime_error.h"

namespace {

void enterScratchFolder() {
    static bool done = false;
    if (done) return;
    char pattern[] = "/tmp/korvane-fuzz-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
    done = true;
}

std::vector<unsigned char> readAll(const char* name) {
    std::vector<unsigned char> out;
    FILE* f = std::fopen(name, "rb");
    if (!f) return out;
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 200) return 0;
    enterScratchFolder();
    FILE* f = std::fopen(parameters::parameterFileName, "wb");
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    try {
        parameters::loadParameters();
    } catch (const ProgramExit& e) {
        if (size >= 90 || e.code != 100) std::abort();
        return 0;
    }
    if (size < 90) std::abort();
    parameters::saveParameters();
    std::vector<unsigned char> saved = readAll(parameters::parameterFileName);
    if (saved.size() != 90) std::abort();
    for (std::size_t i = 0; i < 90; ++i) {
        unsigned char expected = data[i];
        if (i == 0 && expected > 4) expected = 4;
        if (i == 5 && expected > 60) expected = 60;
        if (saved[i] != expected) std::abort();
    }
    return 0;
}

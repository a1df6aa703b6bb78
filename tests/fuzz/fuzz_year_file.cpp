// Arbitrary bytes as a year file: it loads exactly when it is whole 59-byte
// records, at most 365 of them, and saving it again gives the same bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "parameters/parameter_set.h"
#include "shell/runtime_error.h"
#include "travel/year_file.h"

namespace {

void enterScratchFolder() {
    static bool done = false;
    if (done) return;
    char pattern[] = "/tmp/korvane-fuzz-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
    parameters::parameterSet = parameters::defaultParameters();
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
    if (size > 366 * 59) return 0;
    enterScratchFolder();
    FILE* f = std::fopen("KORVA88.DAT", "wb");
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    bool loadable = size % 59 == 0 && size <= 365 * 59;
    try {
        travel::loadYearFile();
    } catch (const ProgramExit& e) {
        if (loadable || e.code != 100) std::abort();
        if (readAll("KORVA88.DAT").size() != size) std::abort();  // untouched
        return 0;
    }
    if (!loadable || travel::dayCount != static_cast<int>(size / 59)) std::abort();
    if (travel::dayCount > 0 && travel::currentDay != travel::dayCount) std::abort();
    travel::saveYearFile();
    std::vector<unsigned char> saved = readAll("KORVA88.DAT");
    if (saved.size() != size) std::abort();
    for (std::size_t i = 0; i < size; ++i)
        if (saved[i] != data[i]) std::abort();
    return 0;
}

// The file fuzzers work in a scratch folder of their own.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace fuzzing {

inline void enterScratchFolder() {
    static bool done = false;
    if (done) return;
    char pattern[] = "/tmp/korvane-fuzz-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
    done = true;
}

inline void writeAll(const char* name, const unsigned char* data, std::size_t size) {
    FILE* f = std::fopen(name, "wb");
    if (!f) std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
}

inline std::vector<unsigned char> readAll(const char* name) {
    std::vector<unsigned char> out;
    FILE* f = std::fopen(name, "rb");
    if (!f) return out;
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    return out;
}

}  // namespace fuzzing

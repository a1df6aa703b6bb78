// Arbitrary bytes as a JSON day table for `korvane-tool import`: never a
// crash; refused with messages, or days that export as JSON and import
// back as the identical records, stored bytes and all.
#include <cstdint>

#include "tests/fuzz/import_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    fuzzing::checkImport(std::string_view(reinterpret_cast<const char*>(data), size), tool::daysJson);
    return 0;
}

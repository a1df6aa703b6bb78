// Arbitrary bytes as a CSV day table for `korvane-tool import`: never a
// crash; refused with messages, or days that export (in the dialect the
// input had) and import back unchanged.
#include <cstdint>

#include "tests/fuzz/import_round_trip.h"
#include "tool/exchange/csv_format.h"

namespace {

std::string_view input;

std::string exportInTheInputsDialect(travel::Days days, const parameters::ParameterSet&) {
    return tool::daysCsv(days, tool::detectCsvDialect(input));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    input = std::string_view(reinterpret_cast<const char*>(data), size);
    fuzzing::checkImport(input, exportInTheInputsDialect);
    return 0;
}

// The field parsers, six-byte real arithmetic and the number forms.
#include <benchmark/benchmark.h>

#include "ground/number_text.h"
#include "ground/real48.h"
#include "travel/day_checks.h"

namespace {

// Typical inputs and the refused ones, which stop early.
const Text integerTexts[] = {cp437("7"), cp437("365"), cp437("-32768"), cp437("12a"), cp437("")};
const Text numberTokens[] = {cp437("0.42"), cp437("35"), cp437("-1234.5678"), cp437("1.5E3"), cp437("x")};
const Text dateTexts[] = {cp437("14.7."), cp437("31.12.89"), cp437("1.1.1980"), cp437("14-07")};

void BM_ParseInteger(benchmark::State& state) {
    Text t = integerTexts[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(parseInteger(t));
    }
    state.SetLabel(std::string(reinterpret_cast<const char*>(t.bytes), static_cast<std::size_t>(t.length)));
}
BENCHMARK(BM_ParseInteger)->DenseRange(0, 4);

void BM_ParseNumberToken(benchmark::State& state) {
    Text t = numberTokens[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(parseNumberToken(t));
    }
    state.SetLabel(std::string(reinterpret_cast<const char*>(t.bytes), static_cast<std::size_t>(t.length)));
}
BENCHMARK(BM_ParseNumberToken)->DenseRange(0, 4);

void BM_ParseDate(benchmark::State& state) {
    Text t = dateTexts[state.range(0)];
    travel::DateParts parts{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(travel::parseDate(t, parts));
        benchmark::DoNotOptimize(parts);
    }
    state.SetLabel(std::string(reinterpret_cast<const char*>(t.bytes), static_cast<std::size_t>(t.length)));
}
BENCHMARK(BM_ParseDate)->DenseRange(0, 3);

void BM_IsValidDate(benchmark::State& state) {
    // A leap day, the last day of the range and a day that does not exist.
    const travel::DateParts dates[] = {{29, 2, 1988}, {31, 12, 2030}, {31, 4, 1989}};
    travel::DateParts d = dates[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(d);
        benchmark::DoNotOptimize(travel::isValidDate(d));
    }
}
BENCHMARK(BM_IsValidDate)->DenseRange(0, 2);

void BM_Real48Add(benchmark::State& state) {
    Real48 a = real48::fromLongDouble(1234.56L), b = real48::fromLongDouble(0.42L);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(real48::add(a, b));
    }
}
BENCHMARK(BM_Real48Add);

void BM_Real48Multiply(benchmark::State& state) {
    Real48 a = real48::fromInteger(12345), b = real48::fromLongDouble(0.42L);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(real48::multiply(a, b));
    }
}
BENCHMARK(BM_Real48Multiply);

// The hours of the editor (6 columns, 2 decimals) and an amount of the
// reports (12 columns, 2 decimals).
void BM_FormatReal(benchmark::State& state) {
    Real48 hours = real48::fromLongDouble(10.75L), amount = real48::fromLongDouble(5184.96L);
    bool editor = state.range(0) == 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hours);
        if (editor) benchmark::DoNotOptimize(formatReal(hours, 6, 2));
        else benchmark::DoNotOptimize(formatReal(amount, 12, 2));
    }
    state.SetLabel(editor ? "10.75 in 6" : "5184.96 in 12");
}
BENCHMARK(BM_FormatReal)->Arg(0)->Arg(1);

void BM_FormatInteger(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(formatInteger(365, 4));
}
BENCHMARK(BM_FormatInteger);

}  // namespace

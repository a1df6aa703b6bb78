// One full redraw of the editor screen into the console's screen model:
// the program's share of a paging key (V, Z) in the editor.
#include <benchmark/benchmark.h>

#include "console/console.h"
#include "tests/bench/bench_year.h"
#include "travel/travel_day_editor.h"
#include "travel/year_file.h"

namespace {

void BM_ShowCurrentDay(benchmark::State& state) {
    benchYear::fill();
    console::reset(0x07);
    travel::drawEditorCommands();
    int day = 1;
    for (auto _ : state) {
        travel::currentDay = static_cast<std::int16_t>(day);
        travel::showCurrentDay();
        benchmark::DoNotOptimize(console::screen);
        day = day % travel::dayCount + 1;
    }
}
BENCHMARK(BM_ShowCurrentDay);

}  // namespace

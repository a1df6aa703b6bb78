// The three report computations, the three printed reports and a page of
// the logbook on the screen, on a full year of 365 days.
#include <benchmark/benchmark.h>

#include "console/console.h"
#include "reports/logbook.h"
#include "reports/meal_rules.h"
#include "reports/meal_statement.h"
#include "reports/mileage_costs.h"
#include "reports/mileage_figures.h"
#include "reports/report_run.h"
#include "tests/bench/bench_scratch.h"
#include "tests/bench/bench_year.h"
#include "travel/year_file.h"

namespace {

void BM_SumMonthKilometers(benchmark::State& state) {
    benchYear::fill();
    for (auto _ : state) {
        reports::sumMonthKilometers();
        benchmark::DoNotOptimize(reports::yearKilometers);
    }
    state.SetItemsProcessed(state.iterations() * travel::dayCount);
}
BENCHMARK(BM_SumMonthKilometers);

void BM_ComputeErrandMeals(benchmark::State& state) {
    benchYear::fill();
    for (auto _ : state) benchmark::DoNotOptimize(reports::computeErrandMeals());
    state.SetItemsProcessed(state.iterations() * travel::dayCount);
}
BENCHMARK(BM_ComputeErrandMeals);

void BM_ComputeTripMeals(benchmark::State& state) {
    benchYear::fill();
    unsigned char kind = static_cast<unsigned char>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(reports::computeTripMeals(kind));
    state.SetItemsProcessed(state.iterations() * travel::dayCount);
}
BENCHMARK(BM_ComputeTripMeals)->Arg('R')->Arg('Z');

void BM_GrandTotal(benchmark::State& state) {
    benchYear::fill();
    reports::MealTotals totals{reports::computeErrandMeals().amount, reports::computeTripMeals('R').total,
                               reports::computeTripMeals('Z').total};
    for (auto _ : state) {
        benchmark::DoNotOptimize(totals);
        benchmark::DoNotOptimize(reports::grandTotal(totals));
    }
}
BENCHMARK(BM_GrandTotal);

// What the meal allowance statement computes in one run.
void BM_MealStatementFigures(benchmark::State& state) {
    benchYear::fill();
    for (auto _ : state) {
        reports::MealTotals totals{reports::computeErrandMeals().amount, reports::computeTripMeals('R').total,
                                   reports::computeTripMeals('Z').total};
        benchmark::DoNotOptimize(reports::grandTotal(totals));
    }
}
BENCHMARK(BM_MealStatementFigures);

// Every printed version loads the year file again first; this is that
// share of the three benchmarks below.
void BM_LoadYearFile(benchmark::State& state) {
    benchYear::fill();
    for (auto _ : state) {
        travel::loadYearFile();
        benchmark::DoNotOptimize(travel::dayCount);
    }
    state.SetBytesProcessed(state.iterations() * travel::dayCount * travel::travelDaySize);
}
BENCHMARK(BM_LoadYearFile);

void printed(benchmark::State& state, void (*print)(), long bytes) {
    benchYear::fill();
    for (auto _ : state) print();
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["printed_bytes"] = static_cast<double>(bytes);
}

void BM_PrintLogbook(benchmark::State& state) {
    printed(state, reports::printLogbook, benchScratch::logbookBytes);
}
BENCHMARK(BM_PrintLogbook);

void BM_PrintMileageCosts(benchmark::State& state) {
    printed(state, reports::printMileageCosts, benchScratch::mileageCostBytes);
}
BENCHMARK(BM_PrintMileageCosts);

void BM_PrintMealAllowanceStatement(benchmark::State& state) {
    printed(state, reports::printMealAllowanceStatement, benchScratch::mealStatementBytes);
}
BENCHMARK(BM_PrintMealAllowanceStatement);

// What a key on the logbook's page-continue prompt makes the program do
// in the console's screen: the next page (2 to 29 in turn) with its header
// and the prompt again; the screen writer's share is left out.
void BM_ShowLogbookPage(benchmark::State& state) {
    benchYear::fill();
    console::reset(0x07);
    int page = 2;
    for (auto _ : state) {
        reports::showLogbookPage(page);
        reports::showContinuePrompt();
        benchmark::DoNotOptimize(console::screen);
        page = page % 29 + 1 + (page == 29);
    }
}
BENCHMARK(BM_ShowLogbookPage);

}  // namespace

// korvane-tool export, import and check on the full year of 365 days,
// in-process: each one the job its subcommand does after the command line
// is read, without starting a process.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "parameters/parameter_set.h"
#include "tests/bench/bench_year.h"
#include "tool/commands/import.h"
#include "tool/days/year_check.h"
#include "tool/exchange/csv_format.h"
#include "tool/exchange/day_table.h"
#include "tool/exchange/export_format.h"
#include "tool/exchange/report_export.h"
#include "tool/file_bytes.h"
#include "tool/year_selection.h"
#include "travel/year_file.h"

namespace {

void writeFile(const char* name, const std::string& text) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << text;
}

// Load the year file, then write the days as the format gives them.
void BM_ExportDays(benchmark::State& state) {
    benchYear::fill();
    auto format = static_cast<tool::ExportFormat>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        travel::loadYearFile();
        travel::Days days = travel::tableDays();
        std::string text = format == tool::ExportFormat::json ? tool::daysJson(days, parameters::parameterSet)
                                                              : tool::daysCsv(days, tool::csvDialectOf(format));
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * travel::dayCount);
}
BENCHMARK(BM_ExportDays)
    ->Arg(static_cast<int>(tool::ExportFormat::germanCsv))
    ->Arg(static_cast<int>(tool::ExportFormat::plainCsv))
    ->Arg(static_cast<int>(tool::ExportFormat::json))
    ->Unit(benchmark::kMicrosecond);

void BM_ExportFigures(benchmark::State& state) {
    benchYear::fill();
    bool meals = state.range(0) != 0;
    for (auto _ : state) {
        travel::loadYearFile();
        const auto& p = parameters::parameterSet;
        std::string text = meals ? tool::mealsExport(travel::tableDays(), p, tool::ExportFormat::germanCsv)
                                 : tool::mileageExport(travel::tableDays(), p, tool::ExportFormat::germanCsv);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ExportFigures)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Read and check every day of an export, without saving.
void BM_ReadDayTable(benchmark::State& state) {
    benchYear::fill();
    bool json = state.range(0) != 0;
    std::string text = json ? tool::daysJson(travel::tableDays(), parameters::parameterSet)
                            : tool::daysCsv(travel::tableDays(), tool::germanCsv);
    for (auto _ : state) {
        tool::ReadDays read = tool::readDayTable(text);
        if (read.days.size() != 365) state.SkipWithError("the year did not read back");
        benchmark::DoNotOptimize(read.days.data());
    }
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK(BM_ReadDayTable)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole import job over the year file: read, check, lock, keep the old
// file as KORVA89.DAT~ and save; both writes are flushed to disk.
void BM_ImportJob(benchmark::State& state) {
    benchYear::fill();
    writeFile("days.json", tool::daysJson(travel::tableDays(), parameters::parameterSet));
    tool::selectTravelYear("1989");
    for (auto _ : state) benchmark::DoNotOptimize(tool::runImport("days.json", true));
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK(BM_ImportJob)->Unit(benchmark::kMicrosecond);

// Read the year file and list the findings (none: all 365 days are sound
// and in order).
void BM_CheckYear(benchmark::State& state) {
    benchYear::fill();
    for (auto _ : state) {
        std::string bytes, cause;
        if (!tool::readWholeFile("KORVA89.DAT", 1 << 20, bytes, cause)) state.SkipWithError("no year file");
        std::vector<std::string> findings = tool::checkYearFile(bytes, "KORVA89.DAT", 1989);
        benchmark::DoNotOptimize(findings.data());
    }
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK(BM_CheckYear)->Unit(benchmark::kMicrosecond);

}  // namespace

// The benchmark binary: sets up its scratch folder, runs the benchmarks,
// removes the folder again.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "console/console.h"
#include "reports/logbook.h"
#include "reports/meal_statement.h"
#include "reports/mileage_costs.h"
#include "reports/printer.h"
#include "tests/bench/bench_scratch.h"
#include "tests/bench/bench_year.h"

namespace benchScratch {

long logbookBytes;
long mileageCostBytes;
long mealStatementBytes;
const char* const yearPrintoutFile = "LPT1-year";

}  // namespace benchScratch

namespace {

long printerFileSize() {
    struct stat s;
    return ::stat(reports::printerName, &s) == 0 ? static_cast<long>(s.st_size) : -1;
}

// The bytes one printed report adds to the printer file.
long bytesPrinted(void (*print)()) {
    long before = printerFileSize();
    print();
    return printerFileSize() - before;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    char pattern[] = "/tmp/korvane-bench-XXXXXX";
    if (!::mkdtemp(pattern) || ::chdir(pattern) != 0) {
        std::perror("korvane_bench: scratch folder");
        return 1;
    }
    benchYear::writeFiles();
    console::reset(0x07);

    reports::openPrinter();  // a real file first, to count the bytes
    benchScratch::logbookBytes = bytesPrinted(reports::printLogbook);
    benchScratch::mileageCostBytes = bytesPrinted(reports::printMileageCosts);
    benchScratch::mealStatementBytes = bytesPrinted(reports::printMealAllowanceStatement);
    if (::rename(reports::printerName, benchScratch::yearPrintoutFile) != 0 ||
        ::symlink("/dev/null", reports::printerName) != 0) {
        std::perror("korvane_bench: LPT1 link");
        return 1;
    }
    reports::openPrinter();
    std::printf("scratch folder %s, LPT1 -> /dev/null; printed bytes: logbook %ld, mileage costs %ld, "
                "meal statement %ld\n",
                pattern, benchScratch::logbookBytes, benchScratch::mileageCostBytes,
                benchScratch::mealStatementBytes);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (::chdir("/") == 0) {
        std::error_code ignored;
        std::filesystem::remove_all(pattern, ignored);
    }
    return 0;
}

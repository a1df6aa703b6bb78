// korvane-tool print on the three printouts of a full year (365 days): the
// PDF made in-process, and the whole command as a user runs it, with its
// peak memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/bench/bench_scratch.h"
#include "tool/pdf/pdf_pages.h"
#include "tool/printing/printer_file.h"

extern char** environ;

namespace {

std::string yearPrintouts() {
    std::ifstream in(benchScratch::yearPrintoutFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What `print --all --pdf` does between reading the file and writing it:
// the pages split into lines and set as a PDF.
void BM_PdfOfAYearsPrintouts(benchmark::State& state) {
    std::string file = yearPrintouts();
    std::size_t pdfBytes = 0, pageCount = 0;
    for (auto _ : state) {
        std::vector<tool::PdfPage> pages;
        for (const tool::PrinterPage& page : tool::splitPages(file))
            pages.push_back({tool::pageLines(std::string_view(file).substr(page.begin, page.end - page.begin)), {}});
        std::string pdf = tool::renderPdf(pages, {"KORVANE LPT1", "korvane_bench"});
        pdfBytes = pdf.size();
        pageCount = pages.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(file.size()));
    state.counters["pages"] = static_cast<double>(pageCount);
    state.counters["pdf_bytes"] = static_cast<double>(pdfBytes);
}
BENCHMARK(BM_PdfOfAYearsPrintouts)->Unit(benchmark::kMillisecond);

// The real binary, from exec to exit, writing the PDF to the disk: font
// lookup, reading the printer file, the PDF, the file and the mark saved
// with their flushes. Its peak memory is measured by measure_tool.py: a
// child spawned from here would count this process's resident size from
// before its exec.
void BM_PrintCommandOfAYear(benchmark::State& state) {
    char tool[] = KORVANE_TOOL_BINARY;
    char print[] = "print", all[] = "--all", pdfOption[] = "--pdf", pdf[] = "year.pdf";
    std::string printerFile = benchScratch::yearPrintoutFile;
    char* argv[] = {tool, print, all, pdfOption, pdf, printerFile.data(), nullptr};
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t child;
        if (posix_spawn(&child, tool, &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("korvane-tool could not be started");
            break;
        }
        posix_spawn_file_actions_destroy(&actions);
        int status;
        waitpid(child, &status, 0);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("korvane-tool print failed");
            break;
        }
    }
}
BENCHMARK(BM_PrintCommandOfAYear)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

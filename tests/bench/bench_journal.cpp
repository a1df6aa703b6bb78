// The change journal: the editor's save of a full year with one day
// changed, without a journal and with its entry appended; and verify of a
// journal of ten years' daily saves, beside the hashing it must do. Each works in a folder of its own
// inside the scratch folder, so that no other benchmark saves into a
// journal.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ground/sha256.h"
#include "tests/bench/bench_year.h"
#include "tool/journal/journal_check.h"
#include "tool/year_selection.h"
#include "travel/change_journal.h"
#include "travel/year_file.h"
#include "travel/year_file_save.h"

namespace {

namespace journal = travel::journal;

class InFolder {
public:
    explicit InFolder(const char* name) {
        ::mkdir(name, 0755);
        if (::chdir(name) != 0) std::perror(name);
    }
    ~InFolder() {
        if (::chdir("..") != 0) std::perror("..");
    }
};

// E in the editor: the whole year saved with one day changed. With the
// journal, the save reads the year file and the journal's last line,
// hashes both states and appends one entry (a third fsync) before the
// year file is replaced with its two.
void BM_SaveYearFile(benchmark::State& state) {
    bool withJournal = state.range(0) != 0;
    InFolder folder(withJournal ? "save-with-journal" : "save-without-journal");
    benchYear::fill();
    travel::buildYearFileName();
    if (withJournal && !journal::journalExists()) {
        travel::saveYearFile();
        journal::startJournal();
    }
    travel::saveYearFile();
    int n = 0;
    for (auto _ : state) {
        travel::travelDays.day[200].dayKilometers = static_cast<std::int16_t>(1 + n++ % 400);
        travel::saveYearFile();
    }
    state.SetLabel(withJournal ? "with journal" : "without journal");
}
BENCHMARK(BM_SaveYearFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What `korvane-tool journal verify` does: read both files, replay every
// entry, compare the end with the year file.
void BM_VerifyTenYears(benchmark::State& state) {
    InFolder folder("verify");
    benchYear::writeJournal(10);
    tool::selectTravelYear("1989");
    long bytes = 0;
    for (auto _ : state) {
        tool::JournalFiles files;
        tool::JournalCheck check = tool::checkJournal(files);
        if (!check.inOrder) state.SkipWithError(check.finding.c_str());
        bytes = static_cast<long>(std::filesystem::file_size(files.journalName));
        benchmark::DoNotOptimize(check);
    }
    state.counters["entries"] = 3651;
    state.counters["journal_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_VerifyTenYears)->Unit(benchmark::kMillisecond);

// The hashing verify cannot do without, on the same journal, and nothing
// else: both files read, the digest of every line without its line end
// (the next line's PREVIOUS), of a year file of every line's DAYS records
// (its AFTER; other bytes, the same work) and of the year file once. What
// BM_VerifyTenYears takes beyond it is the replay's own.
void BM_HashTenYears(benchmark::State& state) {
    InFolder folder("verify");
    benchYear::writeJournal(10);
    travel::buildYearFileName();
    const std::string journalName = journal::journalFileNameOf(travel::yearFileNameText()).text;
    std::string text(std::filesystem::file_size(journalName), '\0');
    std::vector<unsigned char> days(travel::travelDayCapacity * travel::travelDaySize);
    for (auto _ : state) {
        FILE* f = std::fopen(journalName.c_str(), "rb");
        text.resize(std::fread(text.data(), 1, text.size(), f));
        std::fclose(f);
        f = std::fopen(travel::yearFileNameText(), "rb");
        std::size_t yearBytes = std::fread(days.data(), 1, days.size(), f);
        std::fclose(f);
        for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
            benchmark::DoNotOptimize(sha256::of(reinterpret_cast<const unsigned char*>(text.data() + at), end - at));
            std::size_t field = at;
            for (int bar = 0; bar < 4; ++bar) field = text.find('|', field) + 1;
            std::size_t count = static_cast<std::size_t>(std::atoi(text.c_str() + field));
            benchmark::DoNotOptimize(sha256::of(days.data(), count * travel::travelDaySize));
        }
        benchmark::DoNotOptimize(sha256::of(days.data(), yearBytes));
    }
    state.counters["entries"] = 3651;
}
BENCHMARK(BM_HashTenYears)->Unit(benchmark::kMillisecond);

}  // namespace

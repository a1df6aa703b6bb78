// The change journal: the editor's save of a full year with one day
// changed, without a journal and with its entry appended; and verify of a
// journal of ten years' daily saves. Each works in a folder of its own
// inside the scratch folder, so that no other benchmark saves into a
// journal.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/bench/bench_year.h"
#include "tool/journal_check.h"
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

// A journal begun on a full year, then 3650 daily saves each changing one
// day, written in one go with the program's own line format.
void writeTenYearJournal() {
    benchYear::fill();
    std::vector<travel::TravelDay> before, after(&travel::travelDays.day[1], &travel::travelDays.day[366]);
    std::string text, line(journal::lineCapacity, '\0');
    journal::Entry head{};
    std::memcpy(head.writer, "korvane 1.0.0", 13);
    head.writerLength = 13;
    for (int n = 1; n <= 3651; ++n) {
        head.number = n;
        head.kind = n == 1 ? journal::EntryKind::start : journal::EntryKind::changedDays;
        journal::formatTime(599616000 + 86400L * n, head.time);
        if (n > 1) {
            // One day a save, round the year: its kilometres always differ.
            before = after;
            travel::TravelDay& day = after[static_cast<std::size_t>(n % 365)];
            day.dayKilometers = static_cast<std::int16_t>(day.dayKilometers % 999 + 1);
        }
        std::size_t size = journal::formatEntry(line.data(), head, {before.data(), static_cast<int>(before.size())},
                                                {after.data(), static_cast<int>(after.size())});
        head.previous = sha256::of(reinterpret_cast<const unsigned char*>(line.data()), size - 1);
        text.append(line, 0, size);
    }
    for (std::size_t i = 0; i < after.size(); ++i) travel::travelDays.day[i + 1] = after[i];
    travel::buildYearFileName();
    FILE* f = std::fopen(journal::journalFileNameOf(travel::yearFileNameText()).text, "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    f = std::fopen(travel::yearFileNameText(), "wb");
    std::fwrite(&travel::travelDays.day[1], travel::travelDaySize, after.size(), f);
    std::fclose(f);
}

// What `korvane-tool journal verify` does: read both files, replay every
// entry, compare the end with the year file.
void BM_VerifyTenYears(benchmark::State& state) {
    InFolder folder("verify");
    writeTenYearJournal();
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

}  // namespace

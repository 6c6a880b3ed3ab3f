// An incremental rescan against a full scan of the same generated tree: the
// whole scan workflow (walk or patch, classification counts, per-app and
// folder totals) over a tree of folders of 100 files, after 0.1 %, 1 % and
// 10 % of its folders gained a file. The change history is scripted (the
// replay rate of the real journal is ChangeJournalReplayBenchmark's).
//
//   VELMORA_BENCH_FILES=<n>     files in the generated tree (default 1,000,000)
//   VELMORA_BENCH_TREE=<dir>    generate the tree there and keep it (reused
//                               when it already holds the tree)
//   VELMORA_BENCH_LOG=1         print each scan's log (the time of each phase)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "ScriptedFileEventHistory.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Watch/FSEventsJournalReading.hpp"
#include "Workflow/ScanWorkflowController.hpp"

namespace {

namespace fs = std::filesystem;
using namespace velmora;

constexpr int kFilesPerFolder = 100;
constexpr int kTopFolders = 16;

// Hands the scripted events of the folders changed since the last scan.
class ScriptedJournal final : public FSEventsJournalReading {
public:
    ScriptedJournal() : history_(std::make_shared<ScriptedFileEventHistory>()) {}
    JournalReplayReport replay(const std::vector<std::string>&, std::uint64_t, const JournalBudget&,
                               const Handler& handler) override {
        JournalReplayReport report;
        report.historyDone = true;
        for (const auto& event : events) {
            handler(event);
            report.eventsSeen += 1;
            report.lastEventId = event.eventId;
        }
        return report;
    }
    std::shared_ptr<FileEventHistory> history() const override { return history_; }
    ScriptedFileEventHistory& scripted() { return *history_; }

    std::vector<FSEvent> events;

private:
    std::shared_ptr<ScriptedFileEventHistory> history_;
};

struct Bench {
    fs::path tree;
    long long folders = 0;
    fs::path indexFolder;
    std::unique_ptr<IndexStore> store;
    std::shared_ptr<ScriptedJournal> journal = std::make_shared<ScriptedJournal>();
    std::vector<std::string> scans;  // made so far, oldest first
    int run = 0;
};

Bench& bench() {
    static Bench b;
    return b;
}

fs::path folderPath(const fs::path& tree, long long f) {
    return tree / fmt::format("top{}", f % kTopFolders) / fmt::format("dir{}", f);
}

void writeBytes(const fs::path& file, std::size_t size) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + file.string());
    static const std::string block(4096, 'v');
    if (size > 0 && ::write(fd, block.data(), size) != static_cast<ssize_t>(size)) {
        ::close(fd);
        throw std::runtime_error("cannot write " + file.string());
    }
    ::close(fd);
}

void generate(const fs::path& tree, long long files) {
    const fs::path done = tree / "generated.txt";
    if (fs::exists(done)) return;
    const long long folders = std::max<long long>(1, files / kFilesPerFolder);
    for (long long f = 0; f < folders; ++f) {
        const fs::path folder = folderPath(tree, f);
        fs::create_directories(folder);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            writeBytes(folder / fmt::format("file{}.dat", i), i % 8 == 0 ? 4096 : 0);
        }
    }
    writeBytes(done, 0);
}

std::string nextScanId() {
    return fmt::format("bench-{}", ++bench().run);
}

ScanWorkflowResult runScan(const std::string& id, ScanRequest request) {
    Bench& b = bench();
    IncrementalOptions options;
    options.enabled = true;
    ScanWorkflowController controller(*b.store, b.journal, ScanWalker::bulk, options,
                                      [](const std::string&) { return DevCacheDetectorList{}; }, ScanSkipList{},
                                      std::make_shared<FixedMountedVolumes>(),
                                      ScanWorkflowClassification::standard());
    std::mutex lock;
    std::vector<std::string> lines;
    auto result = controller.runFullPipeline(id, {b.tree.string()}, ScanParallelism::automatic(), std::nullopt,
                                             request, [&](const ScanWorkflowProgress& event) {
                                                 std::lock_guard guard(lock);
                                                 for (const auto& line : event.log) lines.push_back(line.text);
                                             });
    b.scans.push_back(id);
    // The scan log names the time of each phase.
    if (std::getenv("VELMORA_BENCH_LOG")) {
        for (const auto& line : lines) std::cerr << "  " << id << ": " << line << "\n";
    }
    return result;
}

// Keeps only the newest scan, so the index holds one base at a time.
void dropOlderScans() {
    Bench& b = bench();
    while (b.scans.size() > 1) {
        ScanRecordStore::deleteScan(*b.store, b.scans.front());
        ScanSummaryStore::deleteScanComplete(*b.store, b.scans.front());
        b.scans.erase(b.scans.begin());
    }
}

void BM_FullScan(benchmark::State& state) {
    ScanWorkflowResult result;
    for (auto _ : state) {
        result = runScan(nextScanId(), ScanRequest::fullRescan);
        state.PauseTiming();
        dropOlderScans();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(result.scanRecordCount);
}

// state.range(0): changed folders per 1000 folders.
void BM_IncrementalRescan(benchmark::State& state) {
    Bench& b = bench();
    const long long changed = std::max<long long>(1, b.folders * state.range(0) / 1000);
    ScanWorkflowResult result;
    for (auto _ : state) {
        state.PauseTiming();
        if (b.scans.empty()) runScan(nextScanId(), ScanRequest::fullRescan);
        b.journal->events.clear();
        const long long step = std::max<long long>(1, b.folders / changed);
        for (long long i = 0; i < changed; ++i) {
            const fs::path file = folderPath(b.tree, (i * step) % b.folders) / fmt::format("new{}.dat", b.run);
            writeBytes(file, 4096);
            b.journal->events.push_back(FSEvent{
                file.string(), FSEventFlags{FSEventFlags::itemCreated, FSEventFlags::itemIsFile},
                b.journal->scripted().current + 1});
        }
        b.journal->scripted().current += 1;
        state.ResumeTiming();
        result = runScan(nextScanId(), ScanRequest::automatic);
        state.PauseTiming();
        if (result.mode.kind != ScanMode::Kind::incremental) {
            state.SkipWithError(("the rescan walked everything: " +
                                 (result.mode.fallback ? result.mode.fallback->text() : std::string("?")))
                                    .c_str());
        }
        dropOlderScans();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(result.scanRecordCount);
    state.counters["changed_folders"] = static_cast<double>(changed);
}

BENCHMARK(BM_FullScan)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_IncrementalRescan)->Arg(1)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    Bench& b = bench();
    long long files = 1'000'000;
    if (const char* text = std::getenv("VELMORA_BENCH_FILES")) files = std::max(100LL, std::atoll(text));
    bool temporary = false;
    if (const char* tree = std::getenv("VELMORA_BENCH_TREE")) {
        b.tree = tree;
    } else {
        b.tree = fs::temp_directory_path() / fmt::format("velmora-incremental-bench-{}", ::getpid());
        temporary = true;
    }
    fs::create_directories(b.tree);
    b.tree = fs::canonical(b.tree);
    std::cerr << "generating " << files << " files in " << b.tree << "\n";
    generate(b.tree, files);
    b.folders = std::max<long long>(1, files / kFilesPerFolder);
    b.indexFolder = fs::temp_directory_path() / fmt::format("velmora-incremental-index-{}", ::getpid());
    fs::create_directories(b.indexFolder);
    b.store = std::make_unique<IndexStore>(b.indexFolder / "index.sqlite");
    b.journal->scripted().current = 1000;
    b.journal->scripted().historyIds = {{b.tree.string(), "bench-history"}};

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    b.store.reset();
    fs::remove_all(b.indexFolder);
    if (temporary) {
        fs::remove_all(b.tree);
    } else {
        // The files the rescans added stay apart from the generated tree.
        std::vector<fs::path> added;
        for (const auto& entry : fs::recursive_directory_iterator(b.tree)) {
            if (entry.path().filename().string().rfind("new", 0) == 0) added.push_back(entry.path());
        }
        for (const auto& path : added) fs::remove(path);
    }
    return 0;
}

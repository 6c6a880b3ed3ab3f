// The replay rate of the change journal: a journal file with recorded events
// below one watched root is replayed through the journal replay (file →
// stream → listener → replay → handler), as an incremental rescan reads it.
//
//   ChangeJournalReplayBenchmark [--events=N]     (default 1,000,000)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "ChangeJournal/ChangeJournal.hpp"
#include "ChangeJournal/ChangeJournalStore.hpp"
#include "ChangeJournal/FSEventsJournal.hpp"
#include "ChangeJournal/FileEventHistory.hpp"
#include "ChangeJournal/JournalFileEventHistory.hpp"
#include "Platform/JournalLock.hpp"

namespace {

namespace fs = std::filesystem;
using namespace velmora;

// The count sits in a function-local static so that main can change it before the fixture, which
// reads it while filling the journal, is first built.
long long& eventCount() {
    static long long count = 1'000'000;
    return count;
}

struct Fixture {
    fs::path folder;
    std::uint64_t since = 0;
    std::unique_ptr<JournalLock> lock;

    Fixture() {
        folder = fs::temp_directory_path() / fmt::format("velmora-journal-bench-{}", ::getpid());
        fs::create_directories(folder);
        auto store = ChangeJournalStore::openForWriting(ChangeJournalStore::fileIn(folder));
        store->setWatchedRoots({"/bench/root"});
        // Taken before the first append, so a replay from this id covers the whole recorded
        // history.
        since = store->lastEventId();
        std::vector<ChangeJournalStore::Change> changes;
        changes.reserve(100'000);
        for (long long i = 0; i < eventCount(); ++i) {
            // Three of four events below the root, one elsewhere.
            const std::string top = i % 4 == 3 ? "/bench/other" : "/bench/root";
            // Fifty consecutive numbers share a folder name: i = 123 has remainder 3 and gives
            // /bench/other/dir2/file23.txt. Paths repeat after 100,000 events, under the same top
            // folder, since 100,000 is a multiple of four.
            changes.push_back({fmt::format("{}/dir{}/file{}.txt", top, i / 50 % 2000, i % 50),
                               FileEventFlag::itemModified | FileEventFlag::itemIsFile});
            // clear() keeps the capacity, so the reserved block is reused and memory stays bounded
            // however many events are asked for.
            if (changes.size() == changes.capacity()) {
                store->append(changes);
                changes.clear();
            }
        }
        // Writes what the last full batch left over.
        store->append(changes);
        lock = std::make_unique<JournalLock>(ChangeJournal::lockFileIn(folder));
        lock->tryAcquire();
    }
    ~Fixture() {
        // The lock goes before the folder it was made for is deleted; the error code overload then
        // keeps a failed removal from throwing out of the destructor.
        lock.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_JournalReplay(benchmark::State& state) {
    // Fetched before the timed loop, so filling the journal is not measured.
    Fixture& f = fixture();
    auto history = std::make_shared<JournalFileEventHistory>(f.folder);
    long long handed = 0;
    long long stored = 0;
    for (auto _ : state) {
        FSEventsJournal journal(history);
        long long seen = 0;
        const auto report = journal.replay({"/bench/root"}, f.since, {2'000'000, 120},
                                           [&](const FSEvent& e) { seen += e.path.size() > 0; });
        if (!report.historyDone || report.budgetExhausted) state.SkipWithError("the replay did not finish");
        handed += seen;
        // Counts the whole journal, events outside the root included, so the two rates differ: by
        // default a pass reads 1,000,000 events, of which 750,000 lie below the root.
        stored += eventCount();
    }
    state.counters["handed_on_per_s"] =
        benchmark::Counter(static_cast<double>(handed), benchmark::Counter::kIsRate);
    state.counters["recorded_read_per_s"] =
        benchmark::Counter(static_cast<double>(stored), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_JournalReplay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The prefix is nine characters long, so the number starts at offset 9; text that is no
        // number gives 0 events.
        if (arg.starts_with("--events=")) eventCount() = std::atoll(arg.c_str() + 9);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

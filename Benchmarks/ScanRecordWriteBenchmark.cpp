// The batched inserts alone: 200,000 records shaped like a walk of the
// generated benchmark tree (16 top-level folders, folders of 500 files listed
// in directory order) written into a fresh index 1000 per transaction, from
// one thread and from eight threads that fill and commit their own batches
// as the scan coordinator's walking tasks do.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Platform/RandomUUID.hpp"

namespace {

namespace fs = std::filesystem;
using namespace velmora;

constexpr long long recordCount = 200'000;
constexpr std::size_t batchSize = 1000;

// Folder by folder, each folder's files in a shuffled order (directory order
// is not name order), folders numbered as the benchmark tree numbers them.
std::vector<ScanRecord> makeRecords(const std::string& scanId) {
    std::mt19937 random(7);
    std::vector<ScanRecord> records;
    records.reserve(recordCount);
    const Date when = Date{} + std::chrono::milliseconds(1'765'000'000'000);
    std::vector<int> order(500);
    for (long long folder = 0; static_cast<long long>(records.size()) < recordCount; ++folder) {
        const std::string dir = "/bench/tree/top" + std::to_string(folder % 16) + "/dir" + std::to_string(folder);
        ScanRecord d;
        d.path = dir;
        d.isDirectory = true;
        records.push_back(d);
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::shuffle(order.begin(), order.end(), random);
        for (int i : order) {
            if (static_cast<long long>(records.size()) >= recordCount) break;
            ScanRecord r;
            r.path = dir + "/file" + std::to_string(i) + ".dat";
            r.size = i % 8 == 0 ? 4096 : 0;
            r.allocSize = r.size;
            r.linkCount = 1;
            r.isRegularFile = true;
            records.push_back(std::move(r));
        }
    }
    std::uint64_t inode = 1000;
    for (auto& r : records) {
        r.scanId = scanId;
        r.fileResourceIdentifier.assign(16, 0);
        for (int b = 0; b < 8; ++b) r.fileResourceIdentifier[8 + b] = static_cast<std::uint8_t>(inode >> (8 * b));
        ++inode;
        r.modifiedAt = when;
        r.addedAt = when;
    }
    return records;
}

// Processor seconds of the whole process so far, every thread counted: the
// figure to trust on a busy machine.
double processSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct FreshIndex {
    fs::path folder;
    std::unique_ptr<IndexStore> store;

    FreshIndex() {
        folder = fs::temp_directory_path() / ("velmora-write-bench-" + randomUUIDText());
        fs::create_directories(folder);
        store = std::make_unique<IndexStore>(folder / "index.sqlite", IndexStore::MigrationPolicy::all);
    }
    ~FreshIndex() {
        store.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

void writeAll(IndexStore& store, const std::vector<ScanRecord>& records, std::size_t first, std::size_t step) {
    std::vector<ScanRecord> batch;
    batch.reserve(batchSize);
    for (std::size_t start = first * batchSize; start < records.size(); start += step * batchSize) {
        const auto end = std::min(records.size(), start + batchSize);
        batch.assign(records.begin() + static_cast<std::ptrdiff_t>(start),
                     records.begin() + static_cast<std::ptrdiff_t>(end));
        ScanRecordStore::write(store, batch);
    }
}

void BM_WriteBatches(benchmark::State& state) {
    const auto threads = static_cast<std::size_t>(state.range(0));
    const auto records = makeRecords(randomUUIDText());
    double processor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            FreshIndex index;
            const double before = processSeconds();
            state.ResumeTiming();
            std::vector<std::jthread> workers;
            for (std::size_t t = 0; t < threads; ++t) {
                workers.emplace_back([&, t] { writeAll(*index.store, records, t, threads); });
            }
            workers.clear();
            index.store.reset();  // closing checkpoints the write-ahead log, as the command's exit does
            state.PauseTiming();
            processor += processSeconds() - before;
        }
        state.ResumeTiming();
    }
    state.counters["processor_s"] = processor / static_cast<double>(state.iterations());
    state.counters["rows_per_second"] = benchmark::Counter(
        static_cast<double>(records.size()) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_WriteBatches)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();

// The walk alone: the scan engine over a folder tree with a sink that writes
// nothing, in parallel (8 tasks) and sequentially, with either walker.
//
//   ScanWalkBenchmark --generate <folder> <entries>       makes a flat test tree
//   ScanWalkBenchmark --generate-deep <folder> <entries>  makes one six folders deep
//   ScanWalkBenchmark --walk <folder>                     walks it once, in
//                                                         parallel, and prints the entries
//   ScanWalkBenchmark --scan <folder> <index> [--sequential]
//                                                         the engine's scan alone: walks
//                                                         it once into the index (made
//                                                         when missing) as the scan
//                                                         command's coordinator does, and
//                                                         prints the records written
//   ScanWalkBenchmark --empty-index <index>               makes a new index with every
//                                                         migration applied and no scan
//   VELMORA_BENCH_TREE=<folder> ScanWalkBenchmark          times walks of it
//
// Without VELMORA_BENCH_TREE a small tree is generated in a temporary folder.
// Benchmarks/compare-walk.sh runs it beside du, ncdu, gdu and duc.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "IndexStore/IndexStore.hpp"
#include "Platform/RandomUUID.hpp"
#include "ScanEngine/ScanCoordinator.hpp"
#include "ScanEngine/ScanEngine.hpp"

namespace {

namespace fs = std::filesystem;
using namespace velmora;

std::string& treeRoot() {
    static std::string root;
    return root;
}

// About `entries` entries: 16 top-level folders, each with folders of 500
// files; every 8th file holds 4 KiB so that sizes are not all zero.
void generate(const fs::path& root, long long entries) {
    const int top = 16;
    const int filesPerFolder = 500;
    const long long folders = std::max<long long>(1, entries / (filesPerFolder + 1));
    const std::string block(4096, 'v');
    long long made = 0;
    for (long long f = 0; f < folders; ++f) {
        const fs::path folder = root / ("top" + std::to_string(f % top)) / ("dir" + std::to_string(f));
        fs::create_directories(folder);
        for (int i = 0; i < filesPerFolder && made < entries; ++i, ++made) {
            const fs::path file = folder / ("file" + std::to_string(i) + ".dat");
            const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0) throw std::runtime_error("cannot create " + file.string());
            if (i % 8 == 0 && write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) {
                close(fd);
                throw std::runtime_error("cannot write " + file.string());
            }
            close(fd);
        }
    }
}

// About `entries` entries six folders deep: every folder above the sixth
// level holds four folders, each of the 4,096 folders at the sixth holds
// files; every 8th file holds 4 KiB.
void generateDeep(const fs::path& root, long long entries) {
    const int fanOut = 4;
    const int depth = 6;
    long long folders = 0;
    long long leaves = 1;
    for (int level = 1; level <= depth; ++level) {
        leaves *= fanOut;
        folders += leaves;
    }
    const long long filesPerLeaf = std::max<long long>(1, (entries - folders + leaves / 2) / leaves);
    const std::string block(4096, 'v');
    for (long long leaf = 0; leaf < leaves; ++leaf) {
        fs::path folder = root;
        for (long long rest = leaf, level = 0; level < depth; ++level, rest /= fanOut)
            folder /= "d" + std::to_string(rest % fanOut);
        fs::create_directories(folder);
        for (long long i = 0; i < filesPerLeaf; ++i) {
            const fs::path file = folder / ("file" + std::to_string(i) + ".dat");
            const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0) throw std::runtime_error("cannot create " + file.string());
            const bool written =
                i % 8 != 0 || write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size());
            close(fd);
            if (!written) throw std::runtime_error("cannot write " + file.string());
        }
    }
}

// The sink's count of records. The tasks call the sink side by side, one
// record after another: one shared counter would pass its cache line from
// processor to processor at every record, a cost of the sink, not of the
// walk. Each thread counts on a line of its own (two threads may share one:
// the count stays right).
class SeenCount {
public:
    void add() {
        static std::atomic<std::size_t> nextSlot{0};
        thread_local const std::size_t slot = nextSlot.fetch_add(1, std::memory_order_relaxed) % kSlots;
        slots_[slot].count.fetch_add(1, std::memory_order_relaxed);
    }
    long long total() const {
        long long sum = 0;
        for (const auto& slot : slots_) sum += slot.count.load(std::memory_order_relaxed);
        return sum;
    }

private:
    static constexpr std::size_t kSlots = 16;
    struct alignas(64) Slot {
        std::atomic<long long> count{0};
    };
    std::array<Slot, kSlots> slots_{};
};

// One walk with a sink that writes nothing: the number of entries seen.
long long walkOnce(const std::string& root, ScanParallelism parallelism = ScanParallelism::automatic(),
                   ScanWalker walker = ScanWalker::bulk) {
    SeenCount seen;
    const ScanEngine engine("bench", parallelism, walker, ScanSkipList{}, {});
    engine.scan(root, false, {}, {}, {}, [&](ScanRecord&&) { seen.add(); });
    return seen.total();
}

// One scan into the index by the scan coordinator alone, as the scan command
// runs it: no scan row, no completion mark, nothing printed but the records
// written. Sequential, the walk keeps one order from run to run (for
// instruction counts).
long long scanOnce(const std::string& root, const fs::path& index, ScanParallelism parallelism) {
    IndexStore store(index, IndexStore::MigrationPolicy::all);
    ScanCoordinator coordinator(store, 1000, nullptr, defaultScanWalker(), std::nullopt);
    return coordinator.runScan(randomUUIDText(), root, parallelism, false).recordsWritten;
}

void walk(benchmark::State& state, ScanParallelism parallelism, ScanWalker walker) {
    long long entries = 0;
    for (auto _ : state) entries = walkOnce(treeRoot(), parallelism, walker);
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["entries_per_second"] = benchmark::Counter(
        static_cast<double>(entries) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_WalkParallelBulk(benchmark::State& state) {
    walk(state, ScanParallelism::automatic(), ScanWalker::bulk);
}
void BM_WalkSequentialBulk(benchmark::State& state) {
    walk(state, ScanParallelism::sequential(), ScanWalker::bulk);
}
void BM_WalkParallelFileManager(benchmark::State& state) {
    walk(state, ScanParallelism::automatic(), ScanWalker::fileManager);
}

BENCHMARK(BM_WalkParallelBulk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WalkSequentialBulk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WalkParallelFileManager)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--generate") {
        generate(argv[2], std::stoll(argv[3]));
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--generate-deep") {
        generateDeep(argv[2], std::stoll(argv[3]));
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--empty-index") {
        IndexStore store(fs::absolute(argv[2]), IndexStore::MigrationPolicy::all);
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--walk") {
        std::cout << walkOnce(fs::canonical(argv[2]).string()) << "\n";
        return 0;
    }
    if ((argc == 4 || (argc == 5 && std::string(argv[4]) == "--sequential")) &&
        std::string(argv[1]) == "--scan") {
        const auto parallelism = argc == 5 ? ScanParallelism::sequential() : ScanParallelism::automatic();
        std::cout << scanOnce(fs::canonical(argv[2]).string(), fs::absolute(argv[3]), parallelism) << "\n";
        return 0;
    }
    std::optional<fs::path> temporary;
    if (const char* tree = std::getenv("VELMORA_BENCH_TREE")) {
        treeRoot() = fs::canonical(tree).string();
    } else {
        temporary = fs::temp_directory_path() / ("velmora-walk-bench-" + std::to_string(getpid()));
        generate(*temporary, 20000);
        treeRoot() = fs::canonical(*temporary).string();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (temporary) fs::remove_all(*temporary);
    return 0;
}

// The bounded folder sizer side by side with `du -sx` over a 200,000-entry
// tree (both warm), and bucketing two million change events.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "BenchFolder.hpp"
#include "DiskWatch/BoundedSizer.hpp"
#include "DiskWatch/GrowthAttributor.hpp"
#include "Platform/ChildProcess.hpp"

namespace velmora {
namespace {

// 400 folders of 499 small files each: 200,000 entries with the folders.
// Built in the run's own folder, or, when VELMORA_GROWTH_BENCH_TREE names a
// folder, there and kept, so that repeated runs skip the 200,000 writes (a
// finished tree has the file "<its name>.complete" beside it).
const std::filesystem::path& tree() {
    static const std::filesystem::path root = [] {
        const char* kept = std::getenv("VELMORA_GROWTH_BENCH_TREE");
        const auto path = kept != nullptr && kept[0] == '/'
                              ? std::filesystem::path(kept)
                              : bench::benchFolder("growth-attribution") / "tree";
        const auto marker = path.parent_path() / (path.filename().string() + ".complete");
        if (std::filesystem::exists(marker)) return path;
        for (int d = 0; d < 400; ++d) {
            const auto folder = path / fmt::format("d{:03}", d);
            std::filesystem::create_directories(folder);
            for (int f = 0; f < 499; ++f) std::ofstream(folder / fmt::format("f{:03}", f)) << "x";
        }
        std::ofstream{marker};
        return path;
    }();
    return root;
}

double seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double sizedByDu() {
    ChildProcess::Request request{
        "/usr/bin/du", {"-sx", tree().string()},      ChildProcess::currentEnvironment(),
        std::nullopt,  ChildProcess::Output::discard, ChildProcess::Output::discard};
    const auto start = std::chrono::steady_clock::now();
    ChildProcess child(request);
    if (child.reap() != 0) return -1;
    return seconds(start);
}

// Each iteration runs both, one right after the other; the iteration time is
// the sizer's, and the counter "du/ours" is the ratio of their totals.
void BM_SizerSideBySideWithDu(benchmark::State& state) {
    const BoundedSizer sizer(256);
    const Date farFuture{std::chrono::seconds{4'000'000'000LL}};
    sizer.size(tree().string(), farFuture, {});  // warm the caches
    sizedByDu();
    double ours = 0, du = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(sizer.size(tree().string(), farFuture, {}));
        const double us = seconds(start);
        const double them = sizedByDu();
        if (them < 0) state.SkipWithError("du failed");
        state.SetIterationTime(us);
        ours += us;
        du += them;
    }
    state.counters["du/ours"] = ours > 0 ? du / ours : 0;
}
BENCHMARK(BM_SizerSideBySideWithDu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BucketTwoMillionEvents(benchmark::State& state) {
    const std::vector<std::string> excluded = {"/home/u/.velmora", "/home/u/.Trash"};
    std::vector<std::string> paths;
    for (int i = 0; i < 1000; ++i) {
        paths.push_back(fmt::format("/home/u/Library/Caches/app{}/data/blob/{}.bin", i % 50, i));
        paths.push_back(fmt::format("/usr/local/lib/pkg{}/file{}", i % 20, i));
    }
    for (auto _ : state) {
        std::size_t counted = 0;
        for (int i = 0; i < 2'000'000; ++i) {
            if (GrowthAttributor::bucket(paths[static_cast<std::size_t>(i) % paths.size()], true, "/home/u",
                                         excluded)) {
                ++counted;
            }
        }
        benchmark::DoNotOptimize(counted);
    }
}
BENCHMARK(BM_BucketTwoMillionEvents)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();

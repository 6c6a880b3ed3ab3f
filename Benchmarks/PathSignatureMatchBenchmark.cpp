// Matching one path against the whole path signature table, with an injected
// marker probe (no disk access). Before the timed runs, the table's first use
// from many threads at once is checked to compile it exactly once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "PathSignatures/PathSignatures.hpp"
#include "Platform/PlatformPathRules.hpp"

using velmora::PathSignatures;
using velmora::PlatformPathRules;

namespace {

const std::string home = "/Users/me";

// A spread of paths: deep ones that fall back to a broad row, project
// folders whose rows probe markers, and paths no row covers.
const std::vector<std::string> paths = {
    "/Users/me/Library/Developer/Xcode/DerivedData/App-abcdef/Build/Intermediates.noindex/App.build",
    "/Users/me/Library/Caches/com.spotify.client/Data/0a/0a1b2c3d",
    "/Users/me/code/web/node_modules/react/cjs/react.development.js",
    "/Users/me/code/rust/target/debug/deps/libfoo-1234.rlib",
    "/Users/me/code/app/.gradle/8.5/executionHistory",
    "/Users/me/Documents/Projects/2024/report/final/report.pdf",
    "/Users/me/Library/Application Support/Google/Chrome/Default/Service Worker/CacheStorage",
    "/Applications/Xcode.app/Contents/Developer/Platforms",
    "/var/folders/ab/cdefgh/T/com.apple.something",
    "/opt/local/share/doc/package/readme.txt",
};

bool probe(const std::string& path) { return path.ends_with("/Cargo.toml"); }

void BM_MatchOnePath(benchmark::State& state) {
    const auto& rules = PlatformPathRules::macOS();
    PathSignatures::match(paths[0], home, probe, rules);  // compile outside the timed loop
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PathSignatures::match(paths[i], home, probe, rules));
        i = (i + 1) % paths.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatchOnePath);
BENCHMARK(BM_MatchOnePath)->Threads(8)->UseRealTime();

void BM_MatchEachPath(benchmark::State& state) {
    const auto& path = paths[static_cast<size_t>(state.range(0))];
    const auto& rules = PlatformPathRules::macOS();
    for (auto _ : state) benchmark::DoNotOptimize(PathSignatures::match(path, home, probe, rules));
    state.SetLabel(path.substr(0, 60));
}
BENCHMARK(BM_MatchEachPath)->DenseRange(0, static_cast<int>(paths.size()) - 1);

void checkConcurrentFirstUse() {
    constexpr int threads = 16;
    const std::string freshHome = "/home/first-use";
    const auto before = PathSignatures::compilationCount();
    std::latch start(threads);
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                start.arrive_and_wait();
                benchmark::DoNotOptimize(PathSignatures::match(freshHome + "/.npm/_cacache", freshHome, probe));
            });
        }
    }
    std::printf("table compilations after first use from %d threads at once: %llu\n", threads,
                static_cast<unsigned long long>(PathSignatures::compilationCount() - before));
}

}  // namespace

int main(int argc, char** argv) {
    checkConcurrentFirstUse();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

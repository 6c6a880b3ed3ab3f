// Costs of the per-folder skip test during a walk and of protection verdicts
// for plan items and page rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Protection/ProtectionList.hpp"
#include "Protection/ScanSkipList.hpp"

using namespace velmora;

namespace {

// A count of 0 gives an empty list, which is the Arg(0) case of the skip benchmark below.
std::vector<std::string> folders(int count, const std::string& base) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(base + "/folder" + std::to_string(i));
    return out;
}

void BM_SkipListCoversDeepPath(benchmark::State& state) {
    const ScanSkipList list(folders(static_cast<int>(state.range(0)), "/home/me/skipped"));
    // The path lies outside every listed folder, so each call is a miss and no match can end the
    // search early.
    const std::string path = "/home/me/Projects/app/node_modules/pkg/lib/deep/er/file.js";
    for (auto _ : state) benchmark::DoNotOptimize(list.covers(path));
}
BENCHMARK(BM_SkipListCoversDeepPath)->Arg(0)->Arg(10)->Arg(100);

void BM_VerdictAsciiPath(benchmark::State& state) {
    ProtectionList list;
    for (const auto& f : folders(static_cast<int>(state.range(0)), "/home/me/Protected"))
        list.protected_.push_back({f, {}});
    // The first component differs from that of the protected folders, so none of the entries added
    // above contains this path.
    const std::string path = "/nonexistent-root/me/Library/Caches/SomeApp/cache.db";
    for (auto _ : state) benchmark::DoNotOptimize(list.verdict(path));
}
BENCHMARK(BM_VerdictAsciiPath)->Arg(1)->Arg(10)->Arg(50);

void BM_KeyNonAscii(benchmark::State& state) {
    // One accent is a separate combining mark (e, then U+0301) and the others are single
    // characters (U+00E9), so key meets both Unicode spellings in one path.
    const std::string path = "/Users/Me/Documents/Cafe\xcc\x81/R\xc3\xa9sum\xc3\xa9 Final.pdf";
    for (auto _ : state) benchmark::DoNotOptimize(ProtectionList::key(path));
}
BENCHMARK(BM_KeyNonAscii);

}  // namespace

BENCHMARK_MAIN();

// The unused rule over 100,000 candidates of every kind (three to six signals
// each, a mix of passing, vetoed, one-family and media paths), as the engine
// runs it once per candidate. Target: under 50 ms for all of them.
#include <benchmark/benchmark.h>

#include <vector>

#include <fmt/format.h>

#include "Unused/UnusedRule.hpp"

namespace {

using namespace velmora;
using K = UnusedSignalKind;
using V = UnusedVerdict;

// Measures UnusedRule::evaluate over a fixed set of generated candidates, one call for each on a
// single thread. The candidates are built before the timed loop and only read inside it, so every
// iteration does the same work and ends with the same accepted count.
constexpr int candidateCount = 100'000;

std::vector<UnusedCandidate> makeCandidates() {
    const char* folders[] = {"/home/ana/Downloads", "/home/ana/Videos/Trip", "/home/ana/src/app/node_modules",
                             "/home/ana/Pictures/Lib.photoslibrary/originals", "/home/ana/Documents/reports"};
    const char* extensions[] = {"dmg", "MOV", "js", "heic", "pdf"};
    std::vector<UnusedCandidate> candidates;
    candidates.reserve(candidateCount);
    for (int i = 0; i < candidateCount; ++i) {
        UnusedCandidate c;
        // Dividing by 5 before the second remainder moves the extension on only after all five
        // folders have had it, so 25 candidates in a row cover every pair. Candidate 7 takes
        // folder 2 and extension 1: /home/ana/src/app/node_modules/item-7.MOV.
        c.path = fmt::format("{}/item-{}.{}", folders[i % 5], i, extensions[(i / 5) % 5]);
        c.title = fmt::format("item-{}", i);
        c.allocSize = 1'000'000 + i;
        c.kind = allUnusedKinds()[static_cast<std::size_t>(i) % unusedKindCount];
        const auto s = [](K kind, V verdict, bool strong) {
            return UnusedSignal{kind,     verdict, std::nullopt, "A short detail",
                                "source", strong,  std::nullopt};
        };
        // Every candidate has these three; the first is strong only for even counters.
        c.signals = {s(K::spotlightLastUsed, V::unused, i % 2 == 0), s(K::dateAdded, V::unused, false),
                     s(K::whereFrom, V::context, false)};
        // The periods 3, 7, 11 and 4 share no factor, so the extra signals meet in every
        // combination. Candidate 12 gets the merged and the container signal, five in all;
        // candidate 7 gets just the blocker.
        if (i % 3 == 0) c.signals.push_back(s(K::worktreeMergedAncestor, V::unused, true));
        if (i % 7 == 0) c.signals.push_back(s(K::worktreeChanges, V::blocker, false));
        if (i % 11 == 0) c.signals.push_back(s(K::appRunning, V::active, false));
        if (i % 4 == 0) c.signals.push_back(s(K::dockerContainerReferences, V::unused, false));
        c.action = UnusedAction::trash(c.path);
        candidates.push_back(std::move(c));
    }
    return candidates;
}

void BM_EvaluateCandidates(benchmark::State& state) {
    const auto candidates = makeCandidates();
    std::size_t accepted = 0;
    for (auto _ : state) {
        // Reset per iteration, so the counter reports one pass and not the sum of all.
        accepted = 0;
        for (const auto& candidate : candidates) {
            auto item = UnusedRule::evaluate(candidate);
            accepted += item.has_value();
            benchmark::DoNotOptimize(item);
        }
    }
    state.counters["accepted"] = static_cast<double>(accepted);
    state.SetItemsProcessed(state.iterations() * candidateCount);
}
BENCHMARK(BM_EvaluateCandidates)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

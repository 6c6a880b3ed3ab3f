// Classifying Ask questions into built-in intents, as the Ask router does for
// every question before anything else: a question that ends at the overview
// rule, one that reaches the application-name expressions, one with a path,
// and one that no rule covers (every rule tried). The target is well under
// 20 microseconds per question in a Release build.
#include <benchmark/benchmark.h>

#include <string>

#include "Ask/AskIntentClassifier.hpp"

using velmora::AskIntentClassifier;

namespace {

void classify(benchmark::State& state, const std::string& question) {
    (void)AskIntentClassifier::classify(question);  // tables and expressions built once
    for (auto _ : state) benchmark::DoNotOptimize(AskIntentClassifier::classify(question));
}

void Overview(benchmark::State& state) { classify(state, "What is using the most space?"); }
void AppQuestion(benchmark::State& state) { classify(state, "How much storage does Final Cut Pro use?"); }
void PathQuestion(benchmark::State& state) { classify(state, "Is ~/Library/Caches/ safe to delete?"); }
void NoIntent(benchmark::State& state) {
    classify(state, "what did I download last spring that I might want to look at again before the trip");
}

}  // namespace

BENCHMARK(Overview);
BENCHMARK(AppQuestion);
BENCHMARK(PathQuestion);
BENCHMARK(NoIntent);
BENCHMARK_MAIN();

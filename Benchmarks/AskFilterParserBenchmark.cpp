// Parsing Ask questions into filter chips, as the Ask view does on every
// keystroke: the example question and a 300-character one, each call timed
// on its own so that the median (p50) and the 99th percentile are reported.
// The first call of the process builds the word tables and compiles the
// tokenizer patterns; it is timed apart, before the benchmarks run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Ask/AskFilterParser.hpp"

using velmora::AskFilterParser;
using velmora::Calendar;
using velmora::Date;

namespace {

const std::string example = "Videos over 1 GB in Downloads I haven't opened in 6 months";

std::string longQuestion() {
    std::string text =
        "show me all the videos and photos over 1.5 GB or more in my downloads folder that I haven't opened in "
        "the last 6 months, also archives and disk images between 200 MB and 2 GB from the past year, nothing "
        "in \"~/Library/Caches\", excluding screen recordings, and only .mov files changed since march 2024";
    text.resize(300, ' ');
    return text;
}

Date now() { return Date{std::chrono::seconds{1'750'251'600}}; }  // 2025-06-18 13:00 UTC

const Calendar& berlin() {
    static const Calendar calendar("Europe/Berlin", 2);
    return calendar;
}

void timeEachCall(benchmark::State& state, const std::string& question) {
    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(AskFilterParser::parse(question, now(), berlin()));
        const auto end = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        // Averaged over the threads of a multi-threaded run, not summed.
        state.counters["p50_us"] = benchmark::Counter(micros[micros.size() / 2], benchmark::Counter::kAvgThreads);
        state.counters["p99_us"] =
            benchmark::Counter(micros[micros.size() * 99 / 100], benchmark::Counter::kAvgThreads);
    }
    state.SetLabel(std::to_string(question.size()) + " characters");
}

void BM_ParseExampleQuestion(benchmark::State& state) { timeEachCall(state, example); }
BENCHMARK(BM_ParseExampleQuestion);

void BM_Parse300Characters(benchmark::State& state) { timeEachCall(state, longQuestion()); }
BENCHMARK(BM_Parse300Characters);

void BM_ParseExampleQuestionEightThreads(benchmark::State& state) { timeEachCall(state, example); }
BENCHMARK(BM_ParseExampleQuestionEightThreads)->Threads(8)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    berlin();  // the calendar is the caller's, made before the first question
    const auto start = std::chrono::steady_clock::now();
    const auto first = AskFilterParser::parse(example, now(), berlin());
    const auto firstUse = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start);
    const auto second = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(AskFilterParser::parse(example, now(), berlin()));
    const auto warm = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - second);
    std::printf("first use (tables and patterns built): %.1f us; the same question again: %.1f us; %zu chips\n",
                firstUse.count(), warm.count(), first.chips.size());
    const auto long300 = AskFilterParser::parse(longQuestion(), now(), berlin());
    std::printf("the 300-character question reads into %zu chips:", long300.chips.size());
    for (const auto& chip : long300.chips) std::printf(" [%s]", chip.phrase.c_str());
    std::printf("\n");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

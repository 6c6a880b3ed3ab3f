// Our query and the sqlite3 tool's run of the same statements, one after the
// other, `pairs` times, so that neither side alone pays for cold pages or a
// busier moment: the medians of both in milliseconds and each pair's ratio.
// The tool's figure of a
// run is its own "Run Time" of the statements (its start-up left out, as our
// side has none); beside the wall figures, the processor figures of the same
// runs (this thread's time against the tool's user and system time), which a
// loaded machine does not tilt towards either side.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "BenchRow.hpp"
#include "SQLiteToolComparison.hpp"

namespace velmora {

struct AlternatedFigures {
    double ours = 0;  // medians, ms
    double tool = 0;
    int pairs = 0;
    std::vector<double> ratios;  // each pair's, ours over the tool's

    // The figures of alternated runs, the i-th of each side one pair.
    static AlternatedFigures of(const std::vector<double>& ours, const std::vector<double>& tool) {
        return {benchMedian(ours), benchMedian(tool), static_cast<int>(ours.size()), pairRatios(ours, tool)};
    }
};

// Pairs from VELMORA_BENCH_PAIRS (as Benchmarks/run-all.sh sets it), 5 without it, at least 3.
inline int alternatedPairs() {
    const char* text = std::getenv("VELMORA_BENCH_PAIRS");
    const int pairs = text != nullptr ? std::atoi(text) : 5;
    return pairs < 3 ? 3 : pairs;
}

// Wall and processor figures of the same alternated runs.
struct AlternatedRuns {
    AlternatedFigures wall;
    AlternatedFigures processor;
};

// Nothing when the tool is missing or fails.
inline std::optional<AlternatedRuns> alternateRuns(
    int pairs, const std::function<void()>& ours, const std::filesystem::path& database,
    const std::vector<SQLiteToolComparison::Statement>& statements, const std::filesystem::path& scriptPath,
    const SQLiteToolComparison::Warmth& warmth = {}) {
    std::vector<double> oursMs;
    std::vector<double> toolMs;
    std::vector<double> oursCpuMs;
    std::vector<double> toolCpuMs;
    for (int i = 0; i < pairs; ++i) {
        const auto started = std::chrono::steady_clock::now();
        const double cpuStarted = SQLiteToolComparison::threadCpuSeconds();
        ours();
        oursCpuMs.push_back((SQLiteToolComparison::threadCpuSeconds() - cpuStarted) * 1000);
        oursMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        const auto tool = SQLiteToolComparison::toolFigures(database, statements, 1, scriptPath, warmth);
        if (!tool) return std::nullopt;
        toolMs.push_back(tool->p50);
        toolCpuMs.push_back(tool->cpuP50);
    }
    return AlternatedRuns{AlternatedFigures::of(oursMs, toolMs), AlternatedFigures::of(oursCpuMs, toolCpuMs)};
}

// The wall figures alone; nothing when the tool is missing or fails.
inline std::optional<AlternatedFigures> alternate(
    int pairs, const std::function<void()>& ours, const std::filesystem::path& database,
    const std::vector<SQLiteToolComparison::Statement>& statements, const std::filesystem::path& scriptPath) {
    auto runs = alternateRuns(pairs, ours, database, statements, scriptPath);
    if (!runs) return std::nullopt;
    return std::move(runs->wall);
}

}  // namespace velmora

// One row of Benchmarks/run-all.sh's table, printed by a benchmark program
// itself: "@row", then benchmark, ours, peer ("-" without one), unit, target
// ("<=N" or ">=N"), pairs or runs, and a note, separated by tabs. The format
// stands at the top of run-all.sh.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

#include <fmt/format.h>

namespace velmora::bench {

inline void printRow(std::string_view benchmark, double ours, std::optional<double> peer,
                     std::string_view unit, std::string_view target, int runs, std::string_view note = {}) {
    fmt::print("@row\t{}\t{:.4f}\t{}\t{}\t{}\t{}\t{}\n", benchmark, ours,
               peer ? fmt::format("{:.4f}", *peer) : "-", unit, target, runs, note);
    std::fflush(stdout);
}

}  // namespace velmora::bench

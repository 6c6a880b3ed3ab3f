// One row of Benchmarks/run-all.sh's table, printed on stdout in the format
// that script reads (its header describes the fields): what was measured
// against which peer, our figure, the peer's (none for an absolute target),
// the unit, the target ("<=1.10"), the alternated pairs behind the figures,
// and a note.
#pragma once

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace velmora {

inline void printBenchRow(const std::string& benchmark, double ours, std::optional<double> peer,
                          const std::string& unit, const std::string& target, int pairs,
                          const std::string& note = {}) {
    std::fflush(stdout);
    fmt::print("@row\t{}\t{:.4f}\t{}\t{}\t{}\t{}\t{}\n", benchmark, ours,
               peer ? fmt::format("{:.4f}", *peer) : "-", unit, target, pairs, note);
    std::fflush(stdout);
}

// The median of the figures (0 for none).
inline double benchMedian(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace velmora

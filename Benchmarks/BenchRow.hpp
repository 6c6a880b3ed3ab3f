// One row of Benchmarks/run-all.sh's table, printed on stdout in the format
// that script reads (its header describes the fields): what was measured
// against which peer, our figure, the peer's (none for an absolute target),
// the unit, the target ("<=1.10"), the alternated pairs behind the figures
// (the repetitions without a peer), a note, and each pair's own ratio.
#pragma once

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace velmora {

// The median of the figures (0 for none).
inline double benchMedian(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each pair's ratio ours[i] / peer[i]; the i-th runs of both sides are one
// alternated pair.
inline std::vector<double> pairRatios(const std::vector<double>& ours, const std::vector<double>& peer) {
    if (ours.size() != peer.size())
        throw std::invalid_argument("the two sides ran a different number of times");
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size(); ++i) ratios.push_back(peer[i] > 0 ? ours[i] / peer[i] : 0);
    return ratios;
}

inline void printBenchRow(const std::string& benchmark, double ours, std::optional<double> peer,
                          const std::string& unit, const std::string& target, int pairs,
                          const std::string& note = {}, const std::vector<double>& ratios = {}) {
    std::string ratioList;
    for (const double ratio : ratios)
        ratioList += fmt::format("{}{:.4f}", ratioList.empty() ? "" : ",", ratio);
    std::fflush(stdout);
    fmt::print("@row\t{}\t{:.4f}\t{}\t{}\t{}\t{}\t{}\t{}\n", benchmark, ours,
               peer ? fmt::format("{:.4f}", *peer) : "-", unit, target, pairs, note, ratioList);
    std::fflush(stdout);
}

// The row of alternated runs: the medians of both sides, the number of pairs
// and each pair's ratio.
inline void printPairRow(const std::string& benchmark, const std::vector<double>& ours,
                         const std::vector<double>& peer, const std::string& unit, const std::string& target,
                         const std::string& note = {}) {
    printBenchRow(benchmark, benchMedian(ours), benchMedian(peer), unit, target,
                  static_cast<int>(ours.size()), note, pairRatios(ours, peer));
}

// The row of a figure without a peer: the median of the repetitions, their
// count, and an absolute target ("<=16").
inline void printRepetitionRow(const std::string& benchmark, const std::vector<double>& times,
                               const std::string& unit, const std::string& target,
                               const std::string& note = {}) {
    printBenchRow(benchmark, benchMedian(times), std::nullopt, unit, target, static_cast<int>(times.size()),
                  note);
}

// A comparison that cannot run here, with the reason.
inline void printSkipRow(const std::string& benchmark, const std::string& reason) {
    std::fflush(stdout);
    fmt::print("@skip\t{}\t{}\n", benchmark, reason);
    std::fflush(stdout);
}

}  // namespace velmora

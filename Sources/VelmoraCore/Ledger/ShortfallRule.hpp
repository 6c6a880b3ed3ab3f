// When a reclaim run gave back clearly less free space than it removed: the
// gap must reach a fixed number of bytes and a share of what was expected.
// The shortfall explanation and the ledger entries judge by this one rule.
#pragma once

#include <cstdint>

namespace velmora {

struct ShortfallRule {
    // Decimal bytes: 500 MB, not 500 MiB.
    static constexpr std::int64_t minimumBytes = 500'000'000;
    static constexpr double minimumFraction = 0.2;

    // The gap `removed` minus `gain` is at least minimumBytes and at least
    // minimumFraction of `removed` (compared as doubles).
    static bool isShort(std::int64_t removed, std::int64_t gain) {
        const std::int64_t gap = removed - gain;
        return gap >= minimumBytes &&
               static_cast<double>(gap) >= minimumFraction * static_cast<double>(removed);
    }

    // The same test with what is still in the Trash taken out of what the run
    // could give back (a negative Trash figure counts as 0).
    static bool needsSystemCheck(std::int64_t removed, std::int64_t inTrash, std::int64_t gain) {
        const std::int64_t expected = removed - (inTrash > 0 ? inTrash : 0);
        return isShort(expected, gain);
    }
};

}  // namespace velmora

// When compacting the index is worth offering, and when to suggest it unasked.
#pragma once

#include <cstdint>

#include "IndexStore/IndexFileStats.hpp"

namespace velmora {

// Decides from an index's size figures whether compaction pays off. Free pages must reach both an
// absolute floor and a share of the file, and the hint needs a higher floor on top.
struct IndexCompactThresholds {
    std::int64_t minimumReclaimable = 1'000'000'000;
    double minimumShare = 0.1;
    std::int64_t hint = 2'000'000'000;

    bool operator==(const IndexCompactThresholds&) const = default;

    static IndexCompactThresholds standard() { return {}; }

    bool isWorthCompacting(const IndexFileStats& stats) const {
        // Sizes below 2 count as 1. With 20 GB of files, 1.5 GB free passes the floor but misses
        // the 2 GB share.
        const double divisor = stats.fileBytes() >= 2 ? static_cast<double>(stats.fileBytes()) : 1.0;
        return stats.reclaimableBytes() >= minimumReclaimable &&
               static_cast<double>(stats.reclaimableBytes()) >= minimumShare * divisor;
    }
    bool showsHint(const IndexFileStats& stats) const {
        return isWorthCompacting(stats) && stats.reclaimableBytes() >= hint;
    }
};

}  // namespace velmora

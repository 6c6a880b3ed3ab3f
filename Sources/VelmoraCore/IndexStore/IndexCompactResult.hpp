// The outcome of one compaction.
#pragma once

#include <algorithm>
#include <cstdint>

#include "IndexStore/IndexFileStats.hpp"

namespace velmora {

struct IndexCompactResult {
    IndexFileStats before;
    IndexFileStats after;  // equal to `before` when it could not be read
    double duration = 0;   // seconds
    bool walTruncated = false;

    bool operator==(const IndexCompactResult&) const = default;

    std::int64_t freedBytes() const {
        return std::max<std::int64_t>(before.fileBytes() - after.fileBytes(), 0);
    }
};

}  // namespace velmora

// The size figures of one index: its files, pages and free pages.
#pragma once

#include <algorithm>
#include <cstdint>

namespace velmora {

struct IndexFileStats {
    std::int64_t databaseBytes = 0;
    std::int64_t walBytes = 0;
    std::int64_t pageSize = 4096;
    std::int64_t pageCount = 0;
    std::int64_t freelistCount = 0;

    bool operator==(const IndexFileStats&) const = default;

    std::int64_t fileBytes() const { return databaseBytes + walBytes; }
    std::int64_t reclaimableBytes() const { return freelistCount * pageSize; }
    std::int64_t inUseBytes() const {
        return std::max<std::int64_t>(pageCount - freelistCount, 0) * pageSize;
    }
};

}  // namespace velmora

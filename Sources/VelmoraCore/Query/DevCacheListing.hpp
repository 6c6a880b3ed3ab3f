// Every developer-cache row of one scan as the cache lists show them: largest
// first (equal sizes by path), with the total of all rows and one total per
// stored safety tier. Tiers are ordered auto, confirm, destructive, then any
// other stored text by that text, so a row with an unknown tier is still
// counted and shown rather than dropped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Query/DevCacheTierTotal.hpp"

namespace velmora {

struct DevCacheListing {
    std::vector<DevCacheRecord> rows;
    std::int64_t totalBytes = 0;
    std::vector<DevCacheTierTotal> byTier;

    // The listing of rows already read.
    static DevCacheListing of(std::vector<DevCacheRecord> rows);
    // The listing of the scan's stored rows. Throws IndexStoreError::readFailed.
    static DevCacheListing forScan(IndexStore& store, const std::string& scanId);

    // 0 for "auto", 1 for "confirm", 2 for "destructive", 9 for any other text.
    static int tierOrder(std::string_view safety);

    bool operator==(const DevCacheListing&) const = default;
};

}  // namespace velmora

// What a reclaim patch of the index did, kept with the reclaim run so that
// an undo can put the patched rows back.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "IndexPatch/UnusedRowSnapshot.hpp"
#include "Model/AppRollup.hpp"
#include "Model/DevCacheRecord.hpp"

namespace velmora {

struct ReclaimIndexReceipt {
    std::string scanId;
    // Allocated bytes that left the index (negative when cleaned places grew).
    std::int64_t removedBytes = 0;
    // The scan's cached totals and folder tree were kept current (or nothing changed).
    bool cachesPatched = true;
    // Rows as they were before their first change, sorted by path.
    std::vector<DevCacheRecord> devCachesBefore;
    std::vector<UnusedRowSnapshot> unusedBefore;
    // Per-application rows the patch updated or deleted, as they were.
    std::vector<AppRollup> appRollupsBefore;
    // Normalised paths of removed edits that had index rows, in edit order.
    std::vector<std::string> indexedPaths;

    ReclaimIndexReceipt() = default;
    explicit ReclaimIndexReceipt(std::string scanId) : scanId(std::move(scanId)) {}

    bool operator==(const ReclaimIndexReceipt&) const = default;
};

}  // namespace velmora

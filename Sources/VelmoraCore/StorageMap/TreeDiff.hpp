// Which folders grew and which shrank between a scan and an earlier scan of
// the same roots, compared through both scans' rollup trees down to three
// levels below each root.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummary.hpp"
#include "Model/Date.hpp"

namespace velmora {

struct TreeDiffRow {
    std::string path;
    std::int64_t depth = 0;
    std::int64_t beforeBytes = 0;
    std::int64_t afterBytes = 0;
    std::int64_t beforeFiles = 0;
    std::int64_t afterFiles = 0;
    // Growth that is not the folder's own (bytes a reclaim moved into it).
    std::int64_t setAsideBytes = 0;

    const std::string& id() const { return path; }
    std::int64_t deltaBytes() const { return afterBytes - beforeBytes - setAsideBytes; }
    bool isNew() const { return beforeBytes == 0 && beforeFiles == 0 && afterBytes > 0; }
    bool isGone() const { return afterBytes == 0 && afterFiles == 0 && beforeBytes > 0; }
    bool operator==(const TreeDiffRow&) const = default;
};

struct TreeDiff {
    static constexpr std::int64_t maxDepth = 3;

    std::string scanId;
    std::optional<Date> nowDate;
    std::string thenScanId;
    std::optional<Date> thenDate;
    std::vector<std::string> roots;
    std::int64_t beforeBytes = 0;
    std::int64_t afterBytes = 0;
    std::vector<TreeDiffRow> grew;
    std::vector<TreeDiffRow> shrank;
    std::int64_t unlistedDeltaBytes = 0;
    // What the grown folders' rows set aside, named apart from the growth.
    std::int64_t setAsideBytes = 0;
    // What the roots as a whole set aside: bytes moved into them from outside.
    std::int64_t totalSetAsideBytes = 0;

    // The growth the rows and the unlisted rest add up to: what the rows
    // set aside, or the roots' own set-aside where that is more (bytes
    // moved into the roots' loose files, which no row holds).
    std::int64_t totalDeltaBytes() const {
        return afterBytes - beforeBytes - std::max(setAsideBytes, totalSetAsideBytes);
    }
    bool operator==(const TreeDiff&) const = default;
};

// The part of an area's growth (a folder, or the roots) between the two
// scans compared that is not growth of its own; at most the growth.
using GrowthSetAside = std::function<std::int64_t(const std::vector<std::string>& area, std::int64_t growth)>;
// Made for the two scans a diff compares, the earlier first.
using GrowthSetAsideFor = std::function<GrowthSetAside(const ScanSummary& then, const ScanSummary& now)>;

// The threshold the time-range page passes: 1 MiB.
inline constexpr std::int64_t treeDiffMinimumBytes = 1'048'576;

// None when no comparison can be made, also when the scan is incomplete (what
// it did not reach would read as shrinking). Throws readFailed.
std::optional<TreeDiff> treeDiff(IndexStore& store, const std::string& scanId,
                                 const std::optional<std::string>& against, std::int64_t minimumBytes,
                                 std::int64_t limit, const GrowthSetAsideFor& setAside = {});

// The complete, earlier scans of the same roots, most recent first.
std::vector<ScanSummary> treeDiffPeers(const ScanSummary& scan, const std::vector<ScanSummary>& scans);

}  // namespace velmora

// Which folders grew and which shrank between a scan and an earlier scan of
// the same roots, compared through both scans' rollup trees down to three
// levels below each root.
#pragma once

#include <cstdint>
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

    const std::string& id() const { return path; }
    std::int64_t deltaBytes() const { return afterBytes - beforeBytes; }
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

    std::int64_t totalDeltaBytes() const { return afterBytes - beforeBytes; }
    bool operator==(const TreeDiff&) const = default;
};

// The threshold the time-range page passes: 1 MiB.
inline constexpr std::int64_t treeDiffMinimumBytes = 1'048'576;

// None when no comparison can be made. Throws readFailed.
std::optional<TreeDiff> treeDiff(IndexStore& store, const std::string& scanId,
                                 const std::optional<std::string>& against, std::int64_t minimumBytes,
                                 std::int64_t limit);

// The complete, earlier scans of the same roots, most recent first.
std::vector<ScanSummary> treeDiffPeers(const ScanSummary& scan, const std::vector<ScanSummary>& scans);

}  // namespace velmora

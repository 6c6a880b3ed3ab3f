// A scan as a whole: the summary every front end shows for it, and the
// cached totals of its rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Model/Date.hpp"

namespace velmora {

struct ScanSummary {
    std::string scanId;
    std::optional<Date> createdAt;  // absent for a legacy scan without a `scans` row
    std::vector<std::string> rootPaths;
    std::int64_t recordCount = 0;
    std::int64_t totalAllocSize = 0;
    std::optional<Date> completedAt;

    // Completed, or a legacy scan (which has no start time).
    bool isComplete() const { return completedAt.has_value() || !createdAt.has_value(); }
    bool operator==(const ScanSummary&) const = default;
};

// The cached totals of one scan; valid while `lastRowId` is the scan's
// largest record id.
struct ScanStats {
    std::int64_t recordCount = 0;
    std::int64_t totalAllocSize = 0;
    std::int64_t firstRowId = 0;
    std::int64_t lastRowId = 0;

    bool operator==(const ScanStats&) const = default;
};

struct CategoryTotal {
    std::string category;
    std::int64_t bytes = 0;
    std::int64_t rows = 0;

    bool operator==(const CategoryTotal&) const = default;
};

}  // namespace velmora

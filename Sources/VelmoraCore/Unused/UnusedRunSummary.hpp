// The summary of one unused run: the scan, when the report was assembled and
// how long the run took, the item count (blocked items included), the bytes
// that count toward the reclaimable total, the sources' notes and the worktree
// check's census.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UnusedDate.hpp"
#include "Unused/UnusedSourceNote.hpp"
#include "Unused/WorktreeCensus.hpp"

namespace velmora {

struct UnusedRunSummary {
    std::string scanId;
    UnusedDate computedAt;
    double durationSeconds = 0;
    std::int64_t itemCount = 0;
    std::int64_t totalBytes = 0;
    std::vector<UnusedSourceNote> notes;
    std::optional<WorktreeCensus> worktreeCensus;

    bool operator==(const UnusedRunSummary&) const = default;
};

}  // namespace velmora

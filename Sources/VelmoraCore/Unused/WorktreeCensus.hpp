// The counts of one worktree check: worktrees and orphaned folders examined,
// distinct repositories seen, findings listed, and findings left out for being
// below the size floor. Stored as JSON with the unused run.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace velmora {

struct WorktreeCensus {
    std::int64_t checked = 0;
    std::int64_t repos = 0;
    std::int64_t listed = 0;
    std::int64_t hiddenSmall = 0;

    nlohmann::ordered_json toJSON() const;
    // Throws std::invalid_argument unless all four integer keys are present.
    static WorktreeCensus fromJSON(const nlohmann::json& json);

    bool operator==(const WorktreeCensus&) const = default;
};

}  // namespace velmora

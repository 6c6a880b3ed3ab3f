// What one collector returns: its candidates before the rule, in its own
// order; one note per source it could not read fully; and the worktree
// check's counts (only the worktree collector gives them).
#pragma once

#include <optional>
#include <vector>

#include "Unused/UnusedCandidate.hpp"
#include "Unused/UnusedSourceNote.hpp"
#include "Unused/WorktreeCensus.hpp"

namespace velmora {

struct UnusedCollection {
    std::vector<UnusedCandidate> candidates;
    std::vector<UnusedSourceNote> notes;
    std::optional<WorktreeCensus> worktreeCensus;

    bool operator==(const UnusedCollection&) const = default;
};

}  // namespace velmora

// What a collector proposes before the unused rule decides: the thing (a path
// or a pseudo-path such as "docker-image://…"), its size, kind, signals in the
// collector's order, the action that would reclaim it and its safety tier. A
// candidate is never stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Model/ReclaimSafety.hpp"
#include "UnusedValues/UnusedAction.hpp"
#include "UnusedValues/UnusedKind.hpp"
#include "UnusedValues/UnusedSignal.hpp"
#include "UnusedValues/WorktreeDetail.hpp"

namespace velmora {

struct UnusedCandidate {
    std::string path;
    std::string title;
    std::int64_t allocSize = 0;
    UnusedKind kind = UnusedKind::staleDocument;
    std::vector<UnusedSignal> signals;
    UnusedAction action;
    ReclaimSafety safety = ReclaimSafety::confirm;
    std::optional<WorktreeDetail> worktree;

    bool operator==(const UnusedCandidate&) const = default;
};

}  // namespace velmora

// One piece of evidence about whether an item is in use.
#pragma once

#include <optional>
#include <string>

#include "Platform/UnusedClock.hpp"

namespace velmora {

enum class UnusedVerdict { unused, active, context, blocker };

// Kinds of signals read by the clean-command re-checks so far; the collectors
// add theirs.
enum class UnusedSignalKind { worktreeLocked, worktreeUnverified };

struct UnusedSignal {
    UnusedSignalKind kind = UnusedSignalKind::worktreeUnverified;
    UnusedVerdict verdict = UnusedVerdict::context;
    std::optional<UnusedDate> date;
    std::string detail;  // a short sentence shown to the user

    bool operator==(const UnusedSignal&) const = default;
};

}  // namespace velmora

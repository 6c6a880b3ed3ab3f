// One worktree as `git worktree list --porcelain -z` lists it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

struct GitWorktreeEntry {
    std::string path;  // exactly as git printed it; never empty once parsed
    std::optional<std::string> head;
    std::optional<std::string> branchRef;  // full name, as in refs/heads/feature
    bool isBare = false;
    bool isDetached = false;
    std::optional<std::string> lockReason;      // present when locked; may be empty
    std::optional<std::string> prunableReason;  // present when git calls it prunable; may be empty

    bool isLocked() const { return lockReason.has_value(); }
    bool isPrunable() const { return prunableReason.has_value(); }
    // The branch without its leading "refs/heads/"; any other ref as it stands.
    std::optional<std::string> branch() const;
    // The process id the lock reason names with "pid" and blanks before the
    // digits (case-sensitive: "PID 4321" names none); nothing when the digits
    // are not ASCII or overflow a 32-bit id.
    std::optional<int32_t> lockPid() const;

    bool operator==(const GitWorktreeEntry&) const = default;
};

}  // namespace velmora

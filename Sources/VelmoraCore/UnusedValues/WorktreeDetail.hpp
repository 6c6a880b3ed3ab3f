// The git facts of one worktree finding (a linked worktree, an orphaned
// worktree folder, the build output or incremental caches inside one, or a
// repository's stale registrations). Stored as JSON with the unused item it
// describes; absent values leave their keys out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Platform/UnusedDate.hpp"
#include "UnusedValues/WorktreeAgent.hpp"

namespace velmora {

struct WorktreeDetail {
    // What the finding stands for; stored under the case name.
    enum class Role { worktree, orphan, buildOutput, incrementalCache, pruneEntries };

    Role role = Role::worktree;
    std::string repoPath;  // the repository's root folder
    std::optional<std::string> defaultBranch;
    std::string worktreePath;  // for pruneEntries the repository root
    std::optional<std::string> branch;
    std::optional<std::string> head;  // the commit HEAD names, as git reports it
    WorktreeAgent agent = WorktreeAgent::manual;
    std::int64_t totalBytes = 0;
    std::int64_t buildBytes = 0;  // the part of totalBytes in build output
    std::optional<UnusedDate> lastActivity;
    std::vector<std::string> worktreeStatus;  // labels of what keeps it
    bool lockPidDead = false;
    std::int64_t pruneCount = 0;

    // The last path component of the repository path.
    std::string repoName() const;
    // totalBytes minus buildBytes, never below 0.
    std::int64_t sourceBytes() const;
    // The git line that re-creates the worktree: by branch, else detached at
    // head; nothing when neither is known.
    std::optional<std::string> recreateCommand() const;

    nlohmann::ordered_json toJSON() const;
    // Throws std::invalid_argument when a required key is missing, a value has
    // the wrong type, or the role or agent is not a stored name.
    static WorktreeDetail fromJSON(const nlohmann::json& json);

    bool operator==(const WorktreeDetail&) const = default;
};

std::string_view rawValue(WorktreeDetail::Role role);
// Exact match of a stored name; any other text gives nothing.
std::optional<WorktreeDetail::Role> worktreeRoleFromRaw(std::string_view text);

}  // namespace velmora

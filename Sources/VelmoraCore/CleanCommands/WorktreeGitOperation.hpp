// The only three git commands the clean-command executor runs against a
// user's repository: remove one linked worktree, prune stale worktree
// entries, unlock a worktree. None ever carries a force option.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Model/CleanCommand.hpp"

namespace velmora {

struct WorktreeGitOperation {
    enum class Kind { remove, prune, unlock };

    Kind kind = Kind::prune;
    std::string repo;
    std::string path;  // remove and unlock: the worktree folder

    static WorktreeGitOperation remove(std::string repo, std::string path) {
        return {Kind::remove, std::move(repo), std::move(path)};
    }
    static WorktreeGitOperation prune(std::string repo) { return {Kind::prune, std::move(repo), {}}; }
    static WorktreeGitOperation unlock(std::string repo, std::string path) {
        return {Kind::unlock, std::move(repo), std::move(path)};
    }

    bool operator==(const WorktreeGitOperation&) const = default;

    // True when the executable's file name is exactly "git".
    static bool isGit(const std::string& executable);
    // One of the three forms, or nothing.
    static std::optional<WorktreeGitOperation> parse(const std::vector<std::string>& args);
    // Force options always; otherwise any worktree or branch command that is
    // not one of the three forms.
    static bool isForbidden(const std::vector<std::string>& args);

    // The git arguments, without the executable.
    std::vector<std::string> args() const;
    CleanCommand command(const std::string& git) const { return CleanCommand::shellCommand(git, args()); }
};

}  // namespace velmora

// Reading git worktrees through git and the file system, right before a
// worktree command runs. This build reads a repository's worktree list; the
// facts that would clear a worktree for removal (status, pushes, submodules,
// recent work, the tool that made it) are not gathered yet, so every
// worktree reports them as unverified, which blocks removal and unlocking.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Model/UnusedEnvironment.hpp"
#include "Model/UnusedSignal.hpp"
#include "Platform/GitClient.hpp"
#include "Worktrees/GitPorcelain.hpp"
#include "Worktrees/WorktreeLocation.hpp"
#include "Worktrees/WorktreeOrigin.hpp"

namespace velmora {

struct WorktreeRepo {
    std::string root;       // the top folder as git reports it
    std::string commonDir;  // the common git folder
    std::vector<GitWorktreeEntry> linked;
    std::optional<std::string> defaultBranch;
};

struct WorktreeFacts {
    GitWorktreeEntry entry;
    std::optional<GitStatusReport> status;
    bool verified = false;  // whether the facts below the entry were read
};

class WorktreeInspector {
public:
    GitClient git;
    std::shared_ptr<const UnusedFileSystem> fs;
    std::shared_ptr<const OpenFileReading> openFiles;
    bool allowsObjectWrites = false;

    // An inspector over the environment's services and the first git found in
    // the known places; nothing when there is no git.
    static std::optional<WorktreeInspector> make(const UnusedEnvironment& env, bool allowsObjectWrites);

    // The repository's top folder, common git folder and linked worktrees, or
    // nothing when git cannot read the folder as a repository.
    std::optional<WorktreeRepo> loadRepo(const std::string& root) const;
    WorktreeFacts inspect(const GitWorktreeEntry& entry, const WorktreeRepo& repo,
                          const std::optional<UnusedDate>& newestEdit) const;
    // The signals that forbid removing the worktree now; empty when none.
    std::vector<UnusedSignal> blockers(const WorktreeFacts& facts) const;

    // What is known of a worktree folder without git (see WorktreeLocation
    // and WorktreeOrigin): its git directory, whether it lies in a temporary
    // place, the tool that made it, its declared submodules and real path.
    static std::optional<std::string> gitDir(const std::string& worktree, const UnusedFileSystem& fs) {
        return WorktreeLocation::gitDir(worktree, fs);
    }
    static bool isTemporary(const std::string& path) { return WorktreeLocation::isTemporary(path); }
    static WorktreeOrigin agent(const std::string& path, const std::optional<std::string>& branch,
                                const std::optional<std::string>& gitDir, const std::string& home,
                                const UnusedFileSystem& fs) {
        return WorktreeOrigin::of(path, branch, gitDir, home, fs);
    }
    static std::vector<std::string> submodulePaths(const std::string& gitmodules) {
        return WorktreeLocation::submodulePaths(gitmodules);
    }
    static std::string realPath(const std::string& path) { return WorktreeLocation::realPath(path); }
};

}  // namespace velmora

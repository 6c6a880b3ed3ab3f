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

#include "Model/UnusedSignal.hpp"
#include "Unused/UnusedEnvironment.hpp"
#include "Unused/Worktrees/GitClient.hpp"

namespace velmora {

// One entry of git's worktree list.
struct GitWorktreeEntry {
    std::string path;
    std::optional<std::string> head;
    std::optional<std::string> branchRef;   // "refs/heads/…" for a local branch
    std::optional<std::string> lockReason;  // present when locked (may be empty)
    std::optional<int32_t> lockPid;         // the process the lock names, if any

    bool operator==(const GitWorktreeEntry&) const = default;
};

struct WorktreeRepo {
    std::string root;       // the top folder as git reports it
    std::string commonDir;  // the common git folder
    std::vector<GitWorktreeEntry> linked;
    std::optional<std::string> defaultBranch;
};

struct GitStatusReport {
    std::optional<std::string> head;
    std::optional<std::string> branch;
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

    // When the folder's ".git" entry is a file, the git folder its "gitdir:"
    // line names (a relative one taken from the folder); otherwise, or when it
    // cannot be read, nothing.
    static std::optional<std::string> gitDir(const std::string& worktree, const UnusedFileSystem& fs);

    // Parses `git worktree list --porcelain`: the first entry is the main worktree.
    static std::vector<GitWorktreeEntry> parseWorktreeList(const std::string& porcelain);
};

}  // namespace velmora

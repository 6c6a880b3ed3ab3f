// Reading git repositories and their linked worktrees through hardened git
// and the file system: everything needed before a worktree may be called
// unused or be removed, and the blocker and evidence signals drawn from it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/GitClient.hpp"
#include "UnusedServices/UnusedEnvironment.hpp"
#include "UnusedValues/UnusedSignal.hpp"
#include "UnusedValues/UnusedThresholds.hpp"
#include "UnusedValues/WorktreeAgent.hpp"
#include "Worktrees/GitPorcelain.hpp"
#include "Worktrees/WorktreeLocation.hpp"
#include "Worktrees/WorktreeMerge.hpp"
#include "Worktrees/WorktreeOrigin.hpp"

namespace velmora {

struct WorktreeRepo {
    std::string root;       // the main worktree's path as git lists it
    std::string commonDir;  // the common git folder
    bool isBare = false;
    std::optional<std::string> mainBranch;  // the main worktree's branch, "refs/heads/" removed
    std::vector<GitWorktreeEntry> linked;   // every entry after the main one, in git's order
    std::optional<std::string> defaultBranch;
    // The existing refs that stand for the default branch: "refs/heads/<b>",
    // then "refs/remotes/origin/<b>".
    std::vector<std::string> defaultRefs;
    std::optional<UnusedDate> remoteRefsFetchedAt;

    std::string name() const;  // the last path component of the root
    bool operator==(const WorktreeRepo&) const = default;
};

struct WorktreeFacts {
    GitWorktreeEntry entry;
    std::string repoRoot;
    std::optional<std::string> defaultBranch;
    WorktreeAgent agent = WorktreeAgent::manual;
    std::vector<std::string> provenance;
    bool isTemporary = false;
    std::optional<GitStatusReport> status;  // absent when git status failed or did not run
    std::vector<std::string> unpushedSubjects;
    std::optional<WorktreeMerge> merge;
    // Set only when the upstream looks gone but the remote refs are too old
    // to trust that: their age in whole days, or -1 when it is unknown.
    std::optional<int64_t> staleRefsDays;
    std::vector<std::string> populatedSubmodules;
    bool submodulesChecked = false;
    std::vector<OpenPathUse> processes;
    bool lockPidDead = false;
    std::optional<UnusedDate> lastActivity;
    // Why git must not run in this worktree; when not empty every fact that
    // comes from git stays empty.
    std::vector<std::string> unsafeConfig;

    const std::string& path() const { return entry.path; }
    std::optional<std::string> branch() const;
    bool operator==(const WorktreeFacts&) const = default;
};

// The detail of the temporary-location signal, also shown for orphan folders.
inline constexpr const char* worktreeTempLabel = "Temp folder";
// The source of the signals read from the newest reflog entry.
inline constexpr const char* worktreeReflogLabel = "git reflog";

class WorktreeInspector {
public:
    GitClient git;
    std::shared_ptr<const UnusedFileSystem> fs;
    UnusedDate now;
    UnusedThresholds thresholds;
    std::string home;
    std::shared_ptr<const OpenFileReading> openFiles;
    std::vector<OpenPathUse> openUses;  // one snapshot for the whole run
    bool allowsObjectWrites = false;

    // An inspector over the environment's services and the first git found in
    // the known places, with one clock reading and one open-files snapshot;
    // nothing when there is no git. A stop requested through `stop` ends the
    // git it is running.
    static std::optional<WorktreeInspector> make(const UnusedEnvironment& env, bool allowsObjectWrites,
                                                 std::stop_token stop = {});

    // The repository's main worktree, common git folder, default branch and
    // linked worktrees, or nothing when git cannot list its worktrees.
    std::optional<WorktreeRepo> loadRepo(const std::string& root) const;
    // Everything known of one linked worktree. Never fails: what cannot be
    // read stays empty. Runs no git at all in a worktree whose git folders
    // hold configuration that would make git start a program.
    WorktreeFacts inspect(const GitWorktreeEntry& entry, const WorktreeRepo& repo,
                          const std::optional<UnusedDate>& newestEdit) const;
    // The signals that forbid removing the worktree now, in a fixed order; empty when none.
    std::vector<UnusedSignal> blockers(const WorktreeFacts& facts) const;
    // The signs that the worktree is no longer needed, and the context of an
    // upstream that looked deleted but could not be trusted.
    std::vector<UnusedSignal> evidence(const WorktreeFacts& facts) const;
    // "today" for an age under one day (or in the future), otherwise "<days>d ago".
    static std::string shortAgo(UnusedDate date, UnusedDate now);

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

private:
    bool squashMerged(const std::string& head, const WorktreeRepo& repo) const;
    void readSubmodules(const std::string& path, WorktreeFacts& facts) const;
    std::optional<UnusedDate> lastActivity(const std::string& path, const std::optional<std::string>& gitDir,
                                           const std::optional<UnusedDate>& newestEdit) const;
};

}  // namespace velmora

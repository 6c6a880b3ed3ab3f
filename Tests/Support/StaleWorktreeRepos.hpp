// Real git repositories with stale worktrees, for the tests of the stale
// worktrees page and its details: under a GitRepoFixture's home, repository R
// with a merged clean worktree "merged", one with changes and an ignored
// build folder "dirty", and a merged one "locked" by a process that has
// ended; on request an unmerged "feat" worked on the day before the clock,
// with nested build folders and incremental caches. Every file dates from
// the commit time, and velmora-scan indexes the home into the given index.
// `environment()` is the unused engine's view of it: a clock a month after
// the commits, the locking pid dead, the home as home folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GitRepoFixture.hpp"
#include "Platform/UnusedDate.hpp"
#include "UnusedServices/UnusedEnvironment.hpp"

namespace velmora::test {

struct StaleWorktreeRepos {
    // 2023-06-01 10:00:00 UTC: every commit, reflog entry and file.
    static constexpr std::int64_t commitTime = 1'685'613'600;
    static constexpr std::int64_t day = 86'400;
    // The pid the locked worktree's lock names, dead in `environment()`.
    static constexpr std::int32_t deadPid = 999'999;

    struct Options {
        int dirtyFiles = 3;        // new files in the worktree with changes
        bool withFeature = false;  // also the unmerged "feat"
    };

    StaleWorktreeRepos(const Options& options, const std::filesystem::path& index, const std::string& scanId);

    static UnusedDate at(std::int64_t seconds);
    std::string tree(const std::string& name) const { return repo + "-wt/" + name; }
    UnusedEnvironment environment() const;
    // Sees nothing open and only the locking process ended.
    static std::shared_ptr<const OpenFileReading> openFiles();

    GitRepoFixture repos;
    std::string home;
    std::string repo;
    // Empty when the repositories and the scan were made; else what failed.
    std::string failure;

private:
    bool git(const std::vector<std::string>& args);
    void gitIn(const std::string& folder, std::vector<std::string> args);
    void addWorktree(const std::string& name);
    void commitIn(const std::string& name, const std::string& file, std::size_t bytes);
};

}  // namespace velmora::test

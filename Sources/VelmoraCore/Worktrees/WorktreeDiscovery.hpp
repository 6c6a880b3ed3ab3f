// Where to look for git repositories and the worktrees coding tools leave
// behind: the repositories the index's ".git" entries name, the agents'
// worktree folders in the home folder, their scratch folders below the
// temporary folder and the worktree folders kept inside a repository; and
// which worktree folders their repository no longer knows. Reads the file
// system only: it never runs git, never writes and never fails.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Platform/UnusedFileSystem.hpp"
#include "UnusedValues/UnusedIndexEntry.hpp"

namespace velmora {

class WorktreeDiscovery {
public:
    // Why a worktree folder counts as orphaned.
    static constexpr const char* repositoryGone = "Main repository gone";
    static constexpr const char* notRegistered = "Not registered in the repository";

    // What one folder turned out to be.
    struct Repository {
        std::string root;  // the folder itself
        bool operator==(const Repository&) const = default;
    };
    struct Linked {
        std::string root;  // the repository's root folder
        bool operator==(const Linked&) const = default;
    };
    struct Orphan {
        std::optional<std::string> root;  // absent when the repository is gone
        std::string reason;
        bool operator==(const Orphan&) const = default;
    };
    struct None {
        bool operator==(const None&) const = default;
    };
    using Resolution = std::variant<Repository, Linked, Orphan, None>;

    struct OrphanFolder {
        std::string path;
        std::optional<std::string> root;
        std::string reason;
        bool operator==(const OrphanFolder&) const = default;
    };
    struct Result {
        std::vector<std::string> repoRoots;  // each once, in the order found
        std::vector<OrphanFolder> orphans;   // in the order found, never limited
        bool operator==(const Result&) const = default;
    };

    std::shared_ptr<const UnusedFileSystem> fs;
    std::string home;         // without a trailing "/"
    std::string scratchRoot;  // where agents make their scratch folders

    WorktreeDiscovery(std::shared_ptr<const UnusedFileSystem> fs, std::string home, std::string scratchRoot);

    // The repositories (at most `limit`) and orphaned folders reached from the
    // index's ".git" entries (only their paths count) and the fixed places.
    Result discover(const std::vector<UnusedIndexEntry>& markers, std::int64_t limit) const;
    Resolution resolve(const std::string& folder) const;

    // The agents' worktree homes in the home folder, each with the depth of
    // the worktrees below it.
    std::vector<std::pair<std::string, int>> agentHomes() const;
    // The folders exactly `depth` levels below the folder, hidden names left
    // out; the folder itself for depth 0; none when it is no folder.
    std::vector<std::string> children(const std::string& of, int depth) const;
    // Every scratchRoot/claude-*/A/B/scratchpad/C folder, hidden names left out.
    std::vector<std::string> tmpScratchDirs() const;

    // True when the folder is outside the home folder (neither it nor below
    // it), or when a component below the home folder is "Library" or ".git",
    // ends in ".app", or names a build-output folder (the project build-folder
    // names and the worktree build-folder names). Exact, case-sensitive.
    static bool isExcluded(std::string_view path, std::string_view home);

private:
    std::vector<std::string> listing(const std::string& folder) const;
};

}  // namespace velmora

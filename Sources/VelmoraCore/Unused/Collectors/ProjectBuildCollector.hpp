// Proposes the build-output folders (node_modules, target, build …) of git
// repositories below the home folder that nobody has worked on for a while:
// the folders come from the scan's index, each must have its project marker
// beside it, belong to a repository that is not a linked worktree, and be
// ignored by git; the repository's last commit, its local git activity, its
// edited working files and the folder's own last change are the evidence.
// Reads only; every git run goes through the environment's runner with a
// fixed time-out and the run's stop token.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Unused/UnusedCollector.hpp"

namespace velmora {

class ProjectBuildCollector : public UnusedCollector {
public:
    // Where git is looked for, in this order.
    static const std::vector<std::string>& gitPaths();

    struct RepoActivity {
        std::string root;
        std::optional<UnusedDate> lastCommit;  // committer time of HEAD
        std::optional<UnusedDate>
            localActivity;  // newest of the git directory's index, HEAD, FETCH_HEAD, logs/HEAD
        std::optional<UnusedDate> workingTreeModified;  // newest indexed work file outside build folders
    };

    // Folder to the repository found for it, or to none.
    using RepoCache = std::map<std::string, std::optional<std::string>>;

    std::string name() const override { return "Project build folders"; }
    UnusedCollection collect(const UnusedContext& context) const override;

    static RepoActivity readActivity(const std::string& repo, const std::optional<std::string>& git,
                                     const UnusedContext& context);
    // The nearest folder at or above `from`, strictly below home, that holds
    // ".git"; the home folder itself is never tested.
    static std::optional<std::string> findRepo(const std::string& from, const std::string& home,
                                               const UnusedFileSystem& fs, RepoCache& cache);
    // The repository's git directory: ".git" itself, or where its "gitdir:" line points.
    static std::string resolveGitDir(const std::string& repo, const UnusedFileSystem& fs);
    // "node_modules in app", "dist in mono/packages/web".
    static std::string title(const std::string& folder, const std::string& repo);
};

}  // namespace velmora

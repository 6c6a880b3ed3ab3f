// The git checks of one code project: is its configuration safe to hand to
// git, what state is it in, when was its last commit, and which of its build
// folders git ignores, holds no tracked file in and no process holds open.
// Only read-only git queries run, and none in a repository whose
// configuration could make git start a program.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/GitClient.hpp"
#include "Platform/OpenFileReading.hpp"
#include "Platform/UnusedDate.hpp"
#include "Platform/UnusedFileSystem.hpp"
#include "Projects/ProjectBuildFolder.hpp"
#include "Projects/ProjectGitState.hpp"

namespace velmora {

class ProjectGitChecks {
public:
    // Folders handed to one ignore or tracked query.
    static constexpr size_t batchSize = 100;

    ProjectGitChecks(GitClient git, std::shared_ptr<const UnusedFileSystem> fs);

    // Empty when the repository's configuration is safe to read.
    std::vector<std::string> unsafeConfig(const std::string& root) const;
    ProjectGitState state(const std::string& root) const;
    std::optional<UnusedDate> lastCommit(const std::string& root) const;
    // The same folders in the same order, each with its new status.
    std::vector<ProjectBuildFolder> classify(std::vector<ProjectBuildFolder> folders, const std::string& root,
                                             const std::vector<OpenPathUse>& openUses) const;

    // Relative paths in, the subset git ignores (or that holds tracked files)
    // out; nothing when git could not answer.
    std::optional<std::set<std::string>> ignoredPaths(const std::vector<std::string>& relative,
                                                      const std::string& root) const;
    std::optional<std::set<std::string>> pathsHoldingTrackedFiles(const std::vector<std::string>& relative,
                                                                  const std::string& root) const;

    // The uses inside the folder, one per process, also under its real path.
    static std::vector<OpenPathUse> uses(const std::string& inside, const std::vector<OpenPathUse>& snapshot);

    const GitClient& git() const { return git_; }

private:
    GitClient git_;
    std::shared_ptr<const UnusedFileSystem> fs_;
};

}  // namespace velmora

// One git repository of the projects page: its size, its build folders and
// what git said of it. Lives in memory only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UnusedDate.hpp"
#include "Projects/ProjectBuildFolder.hpp"
#include "Projects/ProjectGitState.hpp"

namespace velmora {

struct ProjectRecord {
    // How far the scan got with the record, in order.
    enum class Phase { sizing, checking, ready };

    std::string root;  // the folder holding ".git", no trailing slash
    std::optional<std::int64_t> totalBytes;
    std::vector<ProjectBuildFolder> folders;  // largest first
    std::optional<UnusedDate> lastCommit;
    std::optional<ProjectGitState> git;
    bool sizeIsLowerBound = false;
    Phase phase = Phase::sizing;

    const std::string& id() const { return root; }
    std::string name() const;
    // Bytes of every folder git does not track.
    std::int64_t buildBytes() const;
    std::vector<ProjectBuildFolder> freeableFolders() const;
    std::int64_t freeableBytes() const;
    bool isSelectable() const;
    bool isUnverified() const { return git.has_value() && git->unverifiedReason.has_value(); }
    bool isInUse() const;
    // Names of the untracked folders, each once, in first-seen order.
    std::vector<std::string> folderNames() const;

    bool operator==(const ProjectRecord&) const = default;
};

}  // namespace velmora

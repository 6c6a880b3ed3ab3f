// The texts of a project row's details panel: the line of each build folder
// (status symbol and word, the path below the root, the size, whether it gets
// an explain button) and the key and value lines under them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Projects/ProjectRecord.hpp"

namespace velmora::ProjectDetails {

struct FolderLine {
    std::string path;      // the folder's own path, its identity
    std::string relative;  // below the record's root
    std::string symbol;
    std::string word;
    bool freeable = false;  // shown in the ok tone, with an explain button
    std::int64_t bytes = 0;
    bool operator==(const FolderLine&) const = default;
};

struct InfoLine {
    std::string key;  // already in the user's language
    std::string value;
    bool mono = false;
    std::string tone;  // a theme colour role: fg2 or warnText
    bool operator==(const InfoLine&) const = default;
};

// "main → origin/main", "main, no upstream", "detached, no remote".
std::string branchLine(const ProjectGitState& git);

FolderLine folderLine(const ProjectBuildFolder& folder, const std::string& root);
std::vector<FolderLine> folderLines(const ProjectRecord& record);

// Branch (or "Not checked" with the reason), Commit and "Goes to", each only
// when it applies. `shortDate` writes the commit's date.
std::vector<InfoLine> infoLines(const ProjectRecord& record, const std::function<std::string(UnusedDate)>& shortDate);

}  // namespace velmora::ProjectDetails

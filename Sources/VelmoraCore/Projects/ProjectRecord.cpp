// Derived values of a code project's record.
#include "Projects/ProjectRecord.hpp"

#include <algorithm>

namespace velmora {

using Kind = ProjectBuildFolder::Status::Kind;

// Derives a project's name, byte totals and selection flags from its fields. Nothing is cached, so
// the answers follow each status change a scan makes, at the price of a pass over the folders per
// call.
std::string ProjectRecord::name() const {
    const auto slash = root.rfind('/');
    // "/w/app" gives "app". A trailing slash would give an empty name, hence the rule on `root`.
    return slash == std::string::npos ? root : root.substr(slash + 1);
}

std::int64_t ProjectRecord::buildBytes() const {
    std::int64_t total = 0;
    for (const auto& folder : folders) {
        // Folders still pending or left unchecked count too; only tracked ones are left out.
        if (folder.status.kind != Kind::tracked) total += folder.bytes;
    }
    return total;
}

std::vector<ProjectBuildFolder> ProjectRecord::freeableFolders() const {
    std::vector<ProjectBuildFolder> result;
    for (const auto& folder : folders) {
        if (folder.isFreeable()) result.push_back(folder);
    }
    return result;
}

std::int64_t ProjectRecord::freeableBytes() const {
    std::int64_t total = 0;
    for (const auto& folder : folders) {
        if (folder.isFreeable()) total += folder.bytes;
    }
    return total;
}

bool ProjectRecord::isSelectable() const {
    return phase == Phase::ready && git.has_value() && !git->unverifiedReason.has_value() && freeableBytes() > 0;
}

bool ProjectRecord::isInUse() const {
    // `all_of` is true for an empty list, so a project without folders has to be ruled out first.
    return !folders.empty() && std::all_of(folders.begin(), folders.end(), [](const auto& folder) {
        return folder.status.kind == Kind::inUse;
    });
}

std::vector<std::string> ProjectRecord::folderNames() const {
    std::vector<std::string> names;
    for (const auto& folder : folders) {
        if (folder.status.kind == Kind::tracked) continue;
        auto name = folder.name();
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace velmora

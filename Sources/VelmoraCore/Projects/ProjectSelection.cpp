// Selection of code projects and the removal requests it yields.
#include "Projects/ProjectSelection.hpp"

#include <algorithm>

#include "Projects/ProjectCatalog.hpp"
#include "Projects/ProjectScanner.hpp"

namespace velmora {

// Erasing comes first, so a picked root can be dropped even after its record has stopped being
// selectable; only a new pick has to pass isSelectable().
void ProjectSelection::toggle(const ProjectRecord& record) {
    if (ids.erase(record.root) > 0) return;
    if (record.isSelectable()) ids.insert(record.root);
}

// Records that cannot be selected don't count, and a list with no selectable record gives false,
// so toggleAll then has nothing to clear.
bool ProjectSelection::allSelected(const std::vector<ProjectRecord>& records) const {
    bool any = false;
    for (const auto& record : records) {
        if (!record.isSelectable()) continue;
        any = true;
        if (!contains(record.root)) return false;
    }
    return any;
}

void ProjectSelection::toggleAll(const std::vector<ProjectRecord>& records) {
    // Read once before the loop, because each insert below could change the answer. With two of
    // three selectable records picked it is false and the third joins; the next call finds it true
    // and erases all three.
    const bool all = allSelected(records);
    for (const auto& record : records) {
        if (!record.isSelectable()) continue;
        if (all) {
            ids.erase(record.root);
        } else {
            ids.insert(record.root);
        }
    }
}

void ProjectSelection::selectIdle(const std::vector<ProjectRecord>& records, UnusedDate now, std::int64_t days) {
    const auto idle = ProjectCatalog::idleIDs(records, now, days);
    // Replaces the former picks instead of adding to them.
    ids = std::set<std::string>(idle.begin(), idle.end());
}

// Rebuilds the set from the given records, so a root that has left the list or is no longer
// selectable loses its pick.
void ProjectSelection::prune(const std::vector<ProjectRecord>& records) {
    std::set<std::string> kept;
    for (const auto& record : records) {
        if (record.isSelectable() && contains(record.root)) kept.insert(record.root);
    }
    ids = std::move(kept);
}

std::vector<ProjectRecord> ProjectSelection::selected(const std::vector<ProjectRecord>& records) const {
    std::vector<ProjectRecord> result;
    for (const auto& record : records) {
        if (contains(record.root) && record.isSelectable()) result.push_back(record);
    }
    return result;
}

std::vector<ProjectBuildRecheck::Request> ProjectSelection::planRequests(const std::vector<ProjectRecord>& records) const {
    std::vector<ProjectBuildRecheck::Request> requests;
    std::set<std::string> requested;
    for (const auto& record : selected(records)) {
        for (const auto& folder : record.freeableFolders()) {
            // A project's own root is never requested, nor a path that leaves the root or passes
            // through ".git".
            if (folder.path == record.root || !ProjectScanner::isInside(folder.path, record.root)) continue;
            // Nested projects may list one folder: the first record keeps it.
            if (!requested.insert(folder.path).second) continue;
            requests.push_back({record.root, folder.path});
        }
    }
    // Only the outermost folder is removed; the ones inside go along with it.
    std::vector<ProjectBuildRecheck::Request> outermost;
    // This needs the finished set, since an outer folder may be listed after an inner one. For
    // /h/p/build/x/out the walk tests /h/p/build/x, then /h/p/build; if either was requested, the
    // inner request is dropped.
    for (const auto& request : requests) {
        const auto& path = request.folder;
        bool nested = false;
        for (auto slash = path.rfind('/'); slash != std::string::npos && slash > 1 && !nested;
             slash = path.rfind('/', slash - 1)) {
            nested = requested.count(path.substr(0, slash)) > 0;
        }
        if (!nested) outermost.push_back(request);
    }
    return outermost;
}

ProjectSelection::Summary ProjectSelection::summary(const std::vector<ProjectRecord>& records) const {
    Summary summary;
    const auto requests = planRequests(records);
    summary.folders = static_cast<std::int64_t>(requests.size());
    summary.projects = static_cast<std::int64_t>(selected(records).size());
    for (const auto& request : requests) {
        // Several records may list the same folder with different sizes. The largest counts once,
        // and records outside the selection are looked at too.
        std::int64_t largest = 0;
        for (const auto& record : records) {
            for (const auto& folder : record.folders) {
                if (folder.path == request.folder) largest = std::max(largest, folder.bytes);
            }
        }
        summary.bytes += largest;
    }
    return summary;
}

}  // namespace velmora

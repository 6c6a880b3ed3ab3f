// The scanner's folder tests.
#include "Projects/ProjectScanner.hpp"

#include <algorithm>

namespace velmora {

bool ProjectScanner::isInside(const std::string& path, const std::string& root) {
    const std::string prefix = root + "/";
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return false;
    size_t start = prefix.size();
    while (true) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto piece = std::string_view(path).substr(start, end - start);
        if (piece.empty() || piece == "." || piece == ".." || piece == ".git") return false;
        if (end == path.size()) return true;
        start = end + 1;
    }
}

bool ProjectScanner::belongsToNestedRepo(const std::string& path, const std::string& root,
                                         const std::set<std::string>& repoRoots, const UnusedFileSystem& fs) {
    const std::string prefix = root + "/";
    std::string current = path;
    while (current.size() > root.size()) {
        if (current.compare(0, prefix.size(), prefix) != 0) return false;
        if (repoRoots.count(current) || fs.fileExists(current + "/.git")) return true;
        const auto slash = current.rfind('/');
        if (slash == std::string::npos) return false;
        current.resize(slash);
    }
    return false;
}

bool ProjectScanner::holdsRepo(const std::string& path, const std::vector<std::string>& markerDirs) {
    const std::string below = path + "/";
    for (auto it = std::lower_bound(markerDirs.begin(), markerDirs.end(), path); it != markerDirs.end(); ++it) {
        if (*it == path || it->compare(0, below.size(), below) == 0) return true;
        // Everything inside the path sorts between the path and its "/" form.
        if (*it > below) return false;
    }
    return false;
}

}  // namespace velmora

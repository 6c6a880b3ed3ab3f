// Folder listings of the query facade: the largest entries directly in one
// folder, read from the scan's folder tree one level deep.
#include "Query/IndexQuery.hpp"
#include "Query/QueryLimits.hpp"
#include "StorageMap/DirectoryTree.hpp"

namespace velmora {

namespace {

// The home folder when a root is it, "/" or one of its ancestors; else the
// first root; the home folder for a scan without roots.
std::string naturalTopFolder(const std::vector<std::string>& roots, const std::string& home) {
    for (const auto& root : roots) {
        if (root == home || root == "/" || home.starts_with(root + "/")) return home;
    }
    return roots.empty() ? home : roots.front();
}

FolderListing listing(const DirectoryNode& tree, int limit) {
    FolderListing result{tree.path, tree.allocSize, tree.fileCount, {}};
    for (const auto& child : tree.children) {
        if (child.isAggregateRemainder) continue;
        if (static_cast<int>(result.children.size()) == limit) break;
        result.children.push_back({child.path, child.name, child.allocSize, child.fileCount,
                                   child.isDirectory, child.dominantCategory});
    }
    return result;
}

}  // namespace

FolderListing IndexQuery::topFolders(const std::optional<std::string>& under,
                                     std::optional<std::int64_t> limit) const {
    const int rows = QueryLimits::clamp(limit);
    const std::string folder =
        under ? expand(*under) : naturalTopFolder(scanRootPaths(*store_, scanId_), homeDirectory_);
    DirectoryNode tree = directoryTree(*store_, scanId_, folder, 1, rows);
    if (!under && tree.allocSize == 0 && tree.fileCount == 0 && folder != "/")
        tree = directoryTree(*store_, scanId_, "/", 1, rows);
    return listing(tree, rows);
}

}  // namespace velmora

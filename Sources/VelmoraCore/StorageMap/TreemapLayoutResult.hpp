// The storage map of one folder at one canvas size: the folder's children as
// tiles, a child folder large enough on screen as a group with its own
// children laid out inside it, everything else as a leaf. Two levels only;
// the children of a group's children are never placed. A pure function of
// the tree and the size: the drawing and the pointer handling read it.
//
// The result keeps the laid-out tree (shared, as the storage-map store hands
// it out), and its tiles point into that tree; copies of a result share it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "StorageMap/DirectoryNode.hpp"
#include "StorageMap/TreemapTile.hpp"

namespace velmora {

struct TreemapSize {
    double width = 0;
    double height = 0;
    bool operator==(const TreemapSize&) const = default;
};

struct TreemapLayoutResult {
    TreemapSize size;
    std::string rootPath;
    // The group tiles, in the order of the folder's children.
    std::vector<TreemapTile> groups;
    // First-level leaves and the leaves inside groups, in child order.
    std::vector<TreemapTile> leaves;
    std::shared_ptr<const DirectoryNode> tree;

    // The canvas margin, and the cell a child folder needs to become a group.
    static constexpr double canvasInset = 3;
    static constexpr double groupMinWidth = 40;
    static constexpr double groupMinHeight = 34;
    // The strip at the top of a group: its 18-point header band and a 2-point gap.
    static constexpr double groupTopStrip = 20;

    // The layout of the folder's children in a canvas of that size; the
    // empty layout of that size for a null folder.
    static TreemapLayoutResult make(std::shared_ptr<const DirectoryNode> folder, TreemapSize size);
    // Size 0 by 0, no root path, no tiles.
    static const std::shared_ptr<const TreemapLayoutResult>& empty();

    // The tile under the point: the last leaf that contains it, else the last
    // group; null in the gaps and margins.
    const TreemapTile* hitTest(double x, double y) const;
    // The first leaf with that node path, else the first such group.
    const TreemapTile* tile(const std::string& path) const;
};

}  // namespace velmora

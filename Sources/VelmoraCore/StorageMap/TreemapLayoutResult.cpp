/*
 * Turns a folder tree into tiles: weigh collects the children with bytes, squarify places them,
 * and each usable cell becomes either a leaf or a group whose own children go through the same two
 * steps inside it. Tiles hold raw pointers into the tree, so the result takes ownership of the
 * folder before any tile is made. Lookups search leaves before groups, because a group's leaves
 * lie within its rectangle.
 */
#include "StorageMap/TreemapLayoutResult.hpp"

#include <algorithm>
#include <utility>

namespace velmora {

namespace {

// The children with bytes, and their sizes as weights.
struct Weighted {
    std::vector<const DirectoryNode*> nodes;
    std::vector<double> weights;
};

// Refills `out`, keeping its buffers: one buffer serves every group of a layout.
void weigh(const std::vector<DirectoryNode>& children, Weighted& out) {
    out.nodes.clear();
    out.weights.clear();
    out.nodes.reserve(children.size());
    out.weights.reserve(children.size());
    for (const auto& child : children) {
        // Skipping here keeps both vectors parallel, so index i names the same child in nodes,
        // weights and later the rectangles.
        if (child.allocSize <= 0) continue;
        out.nodes.push_back(&child);
        out.weights.push_back(static_cast<double>(child.allocSize));
    }
}

// The rectangle inset on each side, its sides raised to 0 when they would not be positive.
TreemapRect inset(const TreemapRect& r, double left, double top, double right, double bottom) {
    return {r.x + left, r.y + top, std::max(r.width - left - right, 0.0),
            std::max(r.height - top - bottom, 0.0)};
}

// The rectangle shrunk by 1 on every side, or the null rectangle when a side would become negative.
TreemapRect shrunk(const TreemapRect& r) {
    // A cell 1.5 wide has no room for the margin and gets the null rectangle, while one 2 wide
    // keeps a position with width 0.
    if (r.width - 2 < 0 || r.height - 2 < 0) return TreemapTile::nullRect();
    return {r.x + 1, r.y + 1, r.width - 2, r.height - 2};
}

bool becomesGroup(const DirectoryNode& node, const TreemapRect& cell) {
    // Both limits are exclusive: a cell of exactly 40 by 34 stays a leaf.
    return !node.children.empty() && !node.isAggregateRemainder &&
           cell.width > TreemapLayoutResult::groupMinWidth &&
           cell.height > TreemapLayoutResult::groupMinHeight;
}

void placeGroupContent(const DirectoryNode& group, const TreemapRect& cell, Weighted& inside,
                       std::vector<TreemapTile>& leaves) {
    weigh(group.children, inside);
    // The extra 1 matches the margin that shrunk takes from the group's own tile. A cell of 100 by
    // 80 at 0, 0 leaves 94 by 56 at 3, 21.
    const TreemapRect area =
        inset(cell, TreemapLayoutResult::canvasInset, TreemapLayoutResult::groupTopStrip + 1,
              TreemapLayoutResult::canvasInset, TreemapLayoutResult::canvasInset);
    const auto rects = TreemapLayout::squarify(inside.weights, area);
    const std::size_t count = std::min(inside.nodes.size(), rects.size());
    for (std::size_t i = 0; i < count; ++i) {
        const TreemapRect& r = rects[i];
        // Negated comparisons drop NaN sides as well as slivers of half a point or less.
        if (!(r.width > 0.5) || !(r.height > 0.5)) continue;
        leaves.push_back({inside.nodes[i], r, TreemapTile::Kind::leaf, &group.path});
    }
}

const TreemapTile* lastContaining(const std::vector<TreemapTile>& tiles, double x, double y) {
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        if (TreemapTile::contains(it->rect, x, y)) return &*it;
    }
    return nullptr;
}

const TreemapTile* firstWithPath(const std::vector<TreemapTile>& tiles, const std::string& path) {
    for (const auto& tile : tiles) {
        if (tile.node->path == path) return &tile;
    }
    return nullptr;
}

}  // namespace

TreemapLayoutResult TreemapLayoutResult::make(std::shared_ptr<const DirectoryNode> folder, TreemapSize size) {
    TreemapLayoutResult result;
    result.size = size;
    if (!folder) return result;
    result.rootPath = folder->path;
    // From here folder is empty, so the children are read through result.tree.
    result.tree = std::move(folder);

    Weighted children;
    weigh(result.tree->children, children);
    const TreemapRect canvas{0, 0, size.width, size.height};
    const TreemapRect content = inset(canvas, canvasInset, canvasInset, canvasInset, canvasInset);
    const auto cells = TreemapLayout::squarify(children.weights, content);
    const std::size_t count = std::min(children.nodes.size(), cells.size());
    // Room for every child and grandchild, so the leaves are never moved while placed.
    std::size_t most = count;
    // Counts grandchildren of children that stay leaves too, so this is an upper bound.
    for (std::size_t i = 0; i < count; ++i) most += children.nodes[i]->children.size();
    result.leaves.reserve(most);
    Weighted inside;
    for (std::size_t i = 0; i < count; ++i) {
        const DirectoryNode& child = *children.nodes[i];
        const TreemapRect& cell = cells[i];
        // A canvas 6 or less in either direction leaves no content area, so every cell ends here.
        if (!(cell.width > 0) || !(cell.height > 0)) continue;
        if (becomesGroup(child, cell)) {
            result.groups.push_back({&child, shrunk(cell), TreemapTile::Kind::group, nullptr});
            // Gets the full cell, not the shrunk one, since it takes its own margins.
            placeGroupContent(child, cell, inside, result.leaves);
        } else {
            result.leaves.push_back({&child, shrunk(cell), TreemapTile::Kind::leaf, nullptr});
        }
    }
    return result;
}

const std::shared_ptr<const TreemapLayoutResult>& TreemapLayoutResult::empty() {
    static const auto value = std::make_shared<const TreemapLayoutResult>();
    return value;
}

const TreemapTile* TreemapLayoutResult::hitTest(double x, double y) const {
    if (const TreemapTile* leaf = lastContaining(leaves, x, y)) return leaf;
    return lastContaining(groups, x, y);
}

const TreemapTile* TreemapLayoutResult::tile(const std::string& path) const {
    if (const TreemapTile* leaf = firstWithPath(leaves, path)) return leaf;
    return firstWithPath(groups, path);
}

}  // namespace velmora

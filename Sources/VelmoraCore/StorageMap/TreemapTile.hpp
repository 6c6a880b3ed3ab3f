// One rectangle of a laid-out storage map: the node it stands for, where it
// lies in the canvas (points, origin top left, y downwards, never snapped),
// whether it is a group (a folder drawn with its own children inside) or a
// leaf, and for a leaf inside a group that group's path. A tile points into
// the tree its layout keeps alive, so it never copies a node.
#pragma once

#include <string>

#include "StorageMap/DirectoryNode.hpp"
#include "StorageMap/TreemapLayout.hpp"

namespace velmora {

struct TreemapTile {
    enum class Kind { group, leaf };

    const DirectoryNode* node = nullptr;
    TreemapRect rect;
    Kind kind = Kind::leaf;
    // The group's path for a leaf placed inside a group; null for every tile
    // placed directly in the canvas.
    const std::string* parentPath = nullptr;

    // A tile is known by its node's path.
    const std::string& id() const { return node->path; }

    // The rectangle with no area and no position, given to a cell too small to
    // shrink: it contains no point and is never drawn.
    static TreemapRect nullRect();
    static bool isNull(const TreemapRect& rect);
    // Left and top edges inside, right and bottom edges outside.
    static bool contains(const TreemapRect& rect, double x, double y);
};

}  // namespace velmora

// The one layout a storage-map page keeps: asked again for the same tree at
// the same size, it hands out the layout it holds; anything else is laid out
// afresh and replaces it. A tree is known by its identity (the shared node
// the storage-map store hands out), not by its path, so another scan's
// folder with the same path and size is laid out again. The layout it holds
// keeps its tree alive, so an address is never mistaken for a later tree's.
// One per page, on the main thread; never cleared.
#pragma once

#include <memory>

#include "StorageMap/TreemapLayoutResult.hpp"

namespace velmora {

class TreemapLayoutCache {
public:
    // The layout of the folder at the size, computed at most once per
    // (tree, size) in a row. A null folder gives the empty layout of that size.
    std::shared_ptr<const TreemapLayoutResult> layout(const std::shared_ptr<const DirectoryNode>& folder,
                                                      TreemapSize size);

private:
    std::shared_ptr<const TreemapLayoutResult> value_ = TreemapLayoutResult::empty();
    bool keyed_ = false;
};

}  // namespace velmora

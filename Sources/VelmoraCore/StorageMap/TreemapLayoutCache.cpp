/*
 * Keeps one layout, matched by folder pointer and exact size; a replaced layout lives on while a
 * caller still holds it.
 */
#include "StorageMap/TreemapLayoutCache.hpp"

namespace velmora {

std::shared_ptr<const TreemapLayoutResult> TreemapLayoutCache::layout(
    const std::shared_ptr<const DirectoryNode>& folder, TreemapSize size) {
    if (keyed_ && value_->tree == folder && value_->size == size) return value_;
    value_ = std::make_shared<const TreemapLayoutResult>(TreemapLayoutResult::make(folder, size));
    keyed_ = true;
    return value_;
}

}  // namespace velmora

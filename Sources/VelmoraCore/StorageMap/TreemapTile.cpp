/*
 * Marks a missing rectangle by an infinite position with zero size, so the half-open containment
 * test rejects every point for it.
 */
#include "StorageMap/TreemapTile.hpp"

#include <cmath>
#include <limits>

namespace velmora {

TreemapRect TreemapTile::nullRect() {
    constexpr double far = std::numeric_limits<double>::infinity();
    return {far, far, 0, 0};
}

bool TreemapTile::isNull(const TreemapRect& rect) {
    return std::isinf(rect.x) || std::isinf(rect.y);
}

bool TreemapTile::contains(const TreemapRect& rect, double x, double y) {
    return rect.x <= x && x < rect.x + rect.width && rect.y <= y && y < rect.y + rect.height;
}

}  // namespace velmora

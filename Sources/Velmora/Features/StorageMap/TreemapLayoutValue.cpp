/*
 * Unwraps a shared layout from a QVariant and looks up tiles in it by point or path. Without a
 * layout, lookups give null.
 */
#include "Features/StorageMap/TreemapLayoutValue.hpp"

#include "Features/StorageMap/TreemapTileValue.hpp"
#include "Platform/QtPath.hpp"

namespace velmora {

std::shared_ptr<const TreemapLayoutResult> TreemapLayoutValue::from(const QVariant& value) {
    // Only the exact type is unwrapped, with no conversion tried; setLayoutResult() accepts the
    // null.
    if (value.metaType() != QMetaType::fromType<TreemapLayoutValue>()) return nullptr;
    return value.value<TreemapLayoutValue>().result();
}

QVariant TreemapLayoutValue::hitTest(double x, double y) const {
    return TreemapTileValue::variant(result_, result_ ? result_->hitTest(x, y) : nullptr);
}

QVariant TreemapLayoutValue::tile(const QString& path) const {
    return TreemapTileValue::variant(result_, result_ ? result_->tile(QtPath::bytes(path)) : nullptr);
}

}  // namespace velmora

/*
 * Reads a tile's facts through its raw pointer, which stays valid because the value also holds the
 * layout the tile belongs to. Without a tile the readers give empty text, zero or false, and
 * color() asks the theme for the colour of no category.
 */
#include "Features/StorageMap/TreemapTileValue.hpp"

#include "Design/Theme/Theme.hpp"
#include "Model/ByteUnits.hpp"
#include "Platform/QtPath.hpp"

namespace velmora {

// The tile must belong to the layout passed with it, as nothing else keeps it alive. Without a
// tile the layout is dropped too, so an empty value holds no memory.
TreemapTileValue::TreemapTileValue(std::shared_ptr<const TreemapLayoutResult> layout, const TreemapTile* tile)
    : layout_(tile ? std::move(layout) : nullptr), tile_(tile) {}

QVariant TreemapTileValue::variant(std::shared_ptr<const TreemapLayoutResult> layout,
                                   const TreemapTile* tile) {
    // A null pointer value reaches QML as null, whereas an invalid QVariant would be undefined.
    if (tile == nullptr) return QVariant::fromValue(nullptr);
    return QVariant::fromValue(TreemapTileValue(std::move(layout), tile));
}

QString TreemapTileValue::path() const {
    return tile_ ? QtPath::text(tile_->node->path) : QString();
}

QString TreemapTileValue::name() const {
    return tile_ ? QString::fromStdString(tile_->node->name) : QString();
}

QString TreemapTileValue::displayName() const {
    return tile_ ? QString::fromStdString(tile_->node->displayName()) : QString();
}

QString TreemapTileValue::sizeText() const {
    return tile_ ? QString::fromStdString(ByteUnits::format(tile_->node->allocSize, " ")) : QString();
}

double TreemapTileValue::allocSize() const {
    // A double holds whole numbers exactly up to 2^53.
    return tile_ ? static_cast<double>(tile_->node->allocSize) : 0;
}

bool TreemapTileValue::isGroup() const {
    return tile_ && tile_->kind == TreemapTile::Kind::group;
}

bool TreemapTileValue::isDirectory() const {
    return tile_ && tile_->node->isDirectory;
}

bool TreemapTileValue::isRemainder() const {
    return tile_ && tile_->node->isAggregateRemainder;
}

bool TreemapTileValue::opens() const {
    return isDirectory() && !isRemainder();
}

QString TreemapTileValue::parentPath() const {
    // Empty both without a tile and for a tile that has no parent path.
    return tile_ && tile_->parentPath ? QString::fromStdString(*tile_->parentPath) : QString();
}

QColor TreemapTileValue::color() const {
    return Theme::color(tile_ ? tile_->node->dominantCategory : std::nullopt);
}

// A null rectangle gives 0 for its position, while width() and height() pass its values on
// unchanged.
double TreemapTileValue::x() const {
    return tile_ && !isNullRect() ? tile_->rect.x : 0;
}

double TreemapTileValue::y() const {
    return tile_ && !isNullRect() ? tile_->rect.y : 0;
}

double TreemapTileValue::width() const {
    return tile_ ? tile_->rect.width : 0;
}

double TreemapTileValue::height() const {
    return tile_ ? tile_->rect.height : 0;
}

// True without a tile as well, so a caller can skip drawing on this one test.
bool TreemapTileValue::isNullRect() const {
    return !tile_ || TreemapTile::isNull(tile_->rect);
}

}  // namespace velmora

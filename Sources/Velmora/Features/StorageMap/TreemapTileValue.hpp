// One tile of a storage-map layout as the views hold it: the layout it
// belongs to (which keeps the tree alive) and the tile itself. QML reads its
// node's facts and its rectangle; the page keeps it as its pinned node. An
// empty value stands for no tile.
#pragma once

#include <memory>

#include <QColor>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

#include "StorageMap/TreemapLayoutResult.hpp"

namespace velmora {

class TreemapTileValue {
    Q_GADGET
    Q_PROPERTY(bool valid READ valid CONSTANT)
    Q_PROPERTY(QString path READ path CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    Q_PROPERTY(QString sizeText READ sizeText CONSTANT)
    Q_PROPERTY(double allocSize READ allocSize CONSTANT)
    Q_PROPERTY(bool isGroup READ isGroup CONSTANT)
    Q_PROPERTY(bool isDirectory READ isDirectory CONSTANT)
    Q_PROPERTY(bool isRemainder READ isRemainder CONSTANT)
    // A folder a double-click opens: a folder that is not the remainder.
    Q_PROPERTY(bool opens READ opens CONSTANT)
    Q_PROPERTY(QString parentPath READ parentPath CONSTANT)
    Q_PROPERTY(QColor color READ color CONSTANT)
    Q_PROPERTY(double x READ x CONSTANT)
    Q_PROPERTY(double y READ y CONSTANT)
    Q_PROPERTY(double width READ width CONSTANT)
    Q_PROPERTY(double height READ height CONSTANT)
    Q_PROPERTY(bool isNullRect READ isNullRect CONSTANT)

public:
    TreemapTileValue() = default;
    TreemapTileValue(std::shared_ptr<const TreemapLayoutResult> layout, const TreemapTile* tile);

    // The tile as a QML value, or null for none.
    static QVariant variant(std::shared_ptr<const TreemapLayoutResult> layout, const TreemapTile* tile);

    bool valid() const { return tile_ != nullptr; }
    const TreemapTile* tile() const { return tile_; }
    const DirectoryNode* node() const { return tile_ ? tile_->node : nullptr; }
    const std::shared_ptr<const TreemapLayoutResult>& layout() const { return layout_; }

    QString path() const;
    QString name() const;
    QString displayName() const;
    QString sizeText() const;
    double allocSize() const;
    bool isGroup() const;
    bool isDirectory() const;
    bool isRemainder() const;
    bool opens() const;
    QString parentPath() const;
    QColor color() const;
    double x() const;
    double y() const;
    double width() const;
    double height() const;
    bool isNullRect() const;

    // The same tile of the same layout.
    bool operator==(const TreemapTileValue& other) const { return tile_ == other.tile_; }

private:
    std::shared_ptr<const TreemapLayoutResult> layout_;
    const TreemapTile* tile_ = nullptr;
};

}  // namespace velmora

Q_DECLARE_METATYPE(velmora::TreemapTileValue)

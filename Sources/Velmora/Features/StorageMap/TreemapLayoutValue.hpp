// A storage-map layout as the views hold it: one shared, immutable layout
// result, known by its identity. The page's cache hands out the same result
// for the same tree and size, so a map that is given an equal value has
// nothing to redraw.
#pragma once

#include <memory>

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

#include "StorageMap/TreemapLayoutResult.hpp"

namespace velmora {

class TreemapLayoutValue {
    Q_GADGET
    Q_PROPERTY(double width READ width CONSTANT)
    Q_PROPERTY(double height READ height CONSTANT)
    Q_PROPERTY(QString rootPath READ rootPath CONSTANT)
    Q_PROPERTY(int groupCount READ groupCount CONSTANT)
    Q_PROPERTY(int leafCount READ leafCount CONSTANT)

public:
    TreemapLayoutValue() = default;
    explicit TreemapLayoutValue(std::shared_ptr<const TreemapLayoutResult> result)
        : result_(std::move(result)) {}

    // The layout held by a QML value; null for anything else.
    static std::shared_ptr<const TreemapLayoutResult> from(const QVariant& value);

    const std::shared_ptr<const TreemapLayoutResult>& result() const { return result_; }

    double width() const { return result_ ? result_->size.width : 0; }
    double height() const { return result_ ? result_->size.height : 0; }
    QString rootPath() const { return result_ ? QString::fromStdString(result_->rootPath) : QString(); }
    int groupCount() const { return result_ ? static_cast<int>(result_->groups.size()) : 0; }
    int leafCount() const { return result_ ? static_cast<int>(result_->leaves.size()) : 0; }

    // The tile under a point, or null.
    Q_INVOKABLE QVariant hitTest(double x, double y) const;
    // The first leaf, else the first group, with that path; null when none.
    Q_INVOKABLE QVariant tile(const QString& path) const;

    bool operator==(const TreemapLayoutValue& other) const { return result_ == other.result_; }

private:
    std::shared_ptr<const TreemapLayoutResult> result_;
};

}  // namespace velmora

Q_DECLARE_METATYPE(velmora::TreemapLayoutValue)

// Storage-map layouts for the QML tests and the gallery, made from plain
// descriptions: TreemapFixtures.layout({path, children: [...]}, width, height).
// A node is {path, name, size, files, dir, category, remainder, count,
// children}; the name defaults to the path's last component, a node with
// children is a folder, and a remainder folds `count` items. Registered as
// the "VelmoraFakes" singleton TreemapFixtures when the application starts.
#pragma once

#include <QObject>
#include <QVariant>
#include <QVariantMap>

#include "StorageMap/DirectoryNode.hpp"

namespace velmora::test {

class TreemapFixtures : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    static DirectoryNode node(const QVariantMap& description);
    Q_INVOKABLE QVariant layout(const QVariantMap& tree, double width, double height) const;
};

}  // namespace velmora::test

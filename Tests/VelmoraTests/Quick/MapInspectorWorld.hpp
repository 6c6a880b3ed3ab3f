// A real map inspector presenter for the inspector's views: its protected
// list in a file of the world's own temporary folder, the home folder
// /home/u (shortened to "~"), and the requests it made of the page, in order
// ("reveal <path>", "review", "open <path>", "clear", "drill <folder>"). The
// views give it a layout (TreemapFixtures.layout) and a pinned tile.
// Registered as "MapInspectorWorld".
#pragma once

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

Q_MOC_INCLUDE("Features/StorageMap/MapInspectorModel.hpp")

namespace velmora {
class MapInspectorModel;
class ProtectionModel;
}  // namespace velmora

namespace velmora::test {

class MapInspectorWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmora::MapInspectorModel* model READ model CONSTANT)
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)

public:
    explicit MapInspectorWorld(QObject* parent = nullptr);

    MapInspectorModel* model() const { return model_; }
    QStringList calls() const { return calls_; }

    Q_INVOKABLE void clearCalls();
    // Whether the protected list holds the path itself.
    Q_INVOKABLE bool isListed(const QString& path) const;
    // Puts the path on the protected list, as the Protected settings tab would.
    Q_INVOKABLE void protect(const QString& path);

Q_SIGNALS:
    void callsChanged();

private:
    void record(const QString& call);

    QTemporaryDir dir_;
    ProtectionModel* protection_;
    MapInspectorModel* model_;
    QStringList calls_;
};

}  // namespace velmora::test

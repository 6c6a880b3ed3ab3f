// The map inspector's world.
#include "MapInspectorWorld.hpp"

#include <filesystem>

#include "Features/StorageMap/MapInspectorModel.hpp"
#include "State/ProtectionModel.hpp"

namespace velmora::test {

namespace {

constexpr const char* home = "/home/u";

}  // namespace

// The list's path is taken from dir_ in the initialiser, which works because dir_ is declared
// before protection_. Both models are raw pointers owned through their QObject parent, and both
// get the same home, so they agree on which paths lie below it.
MapInspectorWorld::MapInspectorWorld(QObject* parent)
    : QObject(parent),
      protection_(new ProtectionModel(ProtectionStore(std::filesystem::path(dir_.path().toStdString()) /
                                                      ProtectionStore::fileName),
                                      this, home)),
      model_(new MapInspectorModel(this)) {
    model_->setProtection(protection_, home);
    // Each request signal is only turned into a line of text, its verb first and then the path if
    // there is one. Nothing is opened, revealed or drilled into, so a view's click can be checked
    // by reading calls.
    connect(model_, &MapInspectorModel::reveal, this, [this](const QString& path) {
        record(QStringLiteral("reveal ") + path);
    });
    connect(model_, &MapInspectorModel::review, this, [this] { record(QStringLiteral("review")); });
    connect(model_, &MapInspectorModel::openFolder, this, [this](const QString& path) {
        record(QStringLiteral("open ") + path);
    });
    connect(model_, &MapInspectorModel::clearSelection, this, [this] { record(QStringLiteral("clear")); });
    connect(model_, &MapInspectorModel::drill, this, [this](const QString& folder) {
        record(QStringLiteral("drill ") + folder);
    });
}

void MapInspectorWorld::clearCalls() {
    calls_.clear();
    Q_EMIT callsChanged();
}

bool MapInspectorWorld::isListed(const QString& path) const {
    return protection_->list().contains(path.toStdString(), ProtectionKind::protected_);
}

void MapInspectorWorld::protect(const QString& path) {
    protection_->add({path.toStdString()}, ProtectionKind::protected_);
}

// Appends before signalling, so a binding that rereads calls sees the new entry.
void MapInspectorWorld::record(const QString& call) {
    calls_.append(call);
    Q_EMIT callsChanged();
}

}  // namespace velmora::test

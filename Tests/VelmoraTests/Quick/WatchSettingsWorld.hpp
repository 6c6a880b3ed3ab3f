// The Disk watch settings tab over a real application state on a temporary
// index, with the disk watch made as the application makes it (never
// started: no samples), its login item in a temporary folder, the tray
// preference on the world's own defaults file and the tab's texts in
// English. Registered as "WatchSettingsWorld".
#pragma once

#include <memory>

#include <QObject>
#include <QTemporaryDir>
#include <QThreadPool>

namespace velmora {
class IndexStore;
class MenuBarPreference;
class VelmoraAppState;
}  // namespace velmora

namespace velmora::test {

class WatchSettingsWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* state READ stateObject CONSTANT)

public:
    explicit WatchSettingsWorld(QObject* parent = nullptr);
    ~WatchSettingsWorld() override;

    QObject* stateObject() const;
    // The tab's model on the world's preference and in English.
    Q_INVOKABLE void prepare(QObject* model);
    // Whether the login entry is in the autostart folder.
    Q_INVOKABLE bool registered() const;
    // A plain file where the autostart folder should be.
    Q_INVOKABLE void breakAutostart();
    // The stored flag (false when absent) and whether it is stored at all.
    Q_INVOKABLE bool flag(const QString& key) const;
    Q_INVOKABLE bool stored(const QString& key) const;
    // The watch's settings as they are now.
    Q_INVOKABLE bool notificationsEnabled() const;
    Q_INVOKABLE bool backgroundEnabled() const;
    Q_INVOKABLE double floorBytes() const;
    Q_INVOKABLE double growthBytes() const;

private:
    QTemporaryDir dir_;
    QThreadPool pool_;
    std::shared_ptr<IndexStore> store_;
    std::unique_ptr<VelmoraAppState> state_;
    std::unique_ptr<MenuBarPreference> preference_;
};

}  // namespace velmora::test

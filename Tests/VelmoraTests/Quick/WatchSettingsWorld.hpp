// The Disk watch settings tab over a real application state on a temporary
// index, with the disk watch made as the application makes it (never
// started: no samples) on a clock that stands at 1,765,000,000 s, its login
// item in a temporary folder, the tray preference on the world's own
// defaults file and the tab's texts in English. The state is made once the
// world's properties are set, with the watch rules it is given.
// Registered as "WatchSettingsWorld".
#pragma once

#include <memory>

#include <QObject>
#include <QQmlParserStatus>
#include <QTemporaryDir>
#include <QVariantList>

Q_MOC_INCLUDE("Features/Settings/WatchSettingsModel.hpp")
Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {
class MenuBarPreference;
class VelmoraAppState;
class WatchSettingsModel;
}  // namespace velmora

namespace velmora::test {

class WatchedState;

class WatchSettingsWorld : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(velmora::VelmoraAppState* state READ state NOTIFY stateChanged)
    // The watch rules the state starts with: {source, bytes}, with
    // {currentBytes, secondsAgo, origin ("scan" or "live")} when measured that
    // long before the clock's time.
    Q_PROPERTY(QVariantList rules MEMBER rules_)

public:
    explicit WatchSettingsWorld(QObject* parent = nullptr);
    ~WatchSettingsWorld() override;

    VelmoraAppState* state() const;
    void classBegin() override {}
    void componentComplete() override;

    // The tab's model on the world's preference and in English.
    Q_INVOKABLE void prepare(velmora::WatchSettingsModel* model);
    // Whether the login entry is in the autostart folder.
    Q_INVOKABLE bool registered() const;
    // A plain file where the autostart folder should be.
    Q_INVOKABLE void breakAutostart();
    // The login entry goes away behind the watch's back and the login item is read again.
    Q_INVOKABLE void removeEntry();
    // The stored flag (false when absent) and whether it is stored at all.
    Q_INVOKABLE bool flag(const QString& key) const;
    Q_INVOKABLE bool stored(const QString& key) const;
    // The watch's settings as they are now.
    Q_INVOKABLE bool notificationsEnabled() const;
    Q_INVOKABLE bool backgroundEnabled() const;
    Q_INVOKABLE double floorBytes() const;
    Q_INVOKABLE double growthBytes() const;

Q_SIGNALS:
    void stateChanged();

private:
    QTemporaryDir dir_;
    QVariantList rules_;
    std::unique_ptr<WatchedState> watched_;
    std::unique_ptr<MenuBarPreference> preference_;
};

}  // namespace velmora::test

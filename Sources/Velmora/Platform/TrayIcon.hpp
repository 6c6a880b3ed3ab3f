// The tray icon with its menu (Open Velmora, Settings…, Quit Velmora). It is
// shown while the tray preference is on or the application runs as an
// accessory, and only where the desktop has a tray.
#pragma once

#include <functional>
#include <memory>

#include <QObject>

class QMenu;
class QSystemTrayIcon;

namespace velmora {

class AppPresence;
class MenuBarPreference;

class TrayIcon : public QObject {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> openWindow;
        std::function<void()> openSettings;
        std::function<void()> quit;
    };

    TrayIcon(MenuBarPreference& preference, AppPresence& presence, Actions actions, QObject* parent = nullptr);
    ~TrayIcon() override;

    // Whether the desktop shows tray icons.
    static bool available();
    bool isShown() const;

private:
    void update();

    MenuBarPreference& preference_;
    AppPresence& presence_;
    Actions actions_;
    std::unique_ptr<QMenu> menu_;
    QSystemTrayIcon* icon_ = nullptr;
};

}  // namespace velmora

// The tray icon with its menu (Open Velmora, Welcome Guide…, Settings…, Quit
// Velmora), shown while the caller wants it and only where the desktop has a
// tray.
#pragma once

#include <functional>
#include <memory>

#include <QObject>

class QMenu;
class QSystemTrayIcon;

namespace velmora {

class TrayIcon : public QObject {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> openWindow;
        std::function<void()> welcomeGuide;
        std::function<void()> openSettings;
        std::function<void()> quit;
    };

    explicit TrayIcon(Actions actions, QObject* parent = nullptr);
    ~TrayIcon() override;

    // Whether the desktop shows tray icons.
    static bool available();
    // Shows or hides the icon; nothing shows without a tray.
    void setWanted(bool wanted);
    bool isShown() const;

private:
    Actions actions_;
    std::unique_ptr<QMenu> menu_;
    QSystemTrayIcon* icon_ = nullptr;
};

}  // namespace velmora

// The tray icon with its menu, shown while the caller wants it and only where
// the desktop has a tray. The menu's entries come from the caller (the
// application's command list), so the tray never keeps a second copy of them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QMenu;
class QSystemTrayIcon;

namespace velmora {

class TrayIcon : public QObject {
    Q_OBJECT

public:
    struct Entry {
        QString title;
        // Shown beside the title ("Ctrl+Q"); empty for none.
        QString key;
        bool enabled = true;
        bool separatorBefore = false;
        std::function<void()> action;
    };

    // `available` answers whether the desktop shows tray icons (the system's
    // answer unless a test injects one).
    explicit TrayIcon(std::function<bool()> available = &TrayIcon::available, QObject* parent = nullptr);
    ~TrayIcon() override;

    // Whether the desktop shows tray icons.
    static bool available();
    // Replaces the menu's entries.
    void setEntries(std::vector<Entry> entries);
    // What a click on the icon does (desktops that open the menu on a click never call it).
    void setOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }
    // The icon and its tooltip (kept for when the icon is made).
    void setLook(const QIcon& icon, const QString& toolTip);
    // Shows or hides the icon; nothing shows without a tray.
    void setWanted(bool wanted);
    bool isShown() const;
    // Where the icon sits on screen; invalid when the tray does not say.
    QRect geometry() const;
    // The menu, once the icon was wanted where a tray exists; null before.
    QMenu* menu() const { return menu_.get(); }
    // Where a menu of `menu`'s size opens beside an icon at `icon` on a
    // screen whose free area is `screen`: under the icon in the upper half of
    // the screen, over it in the lower half, from the icon's left edge, kept
    // on the screen, never over the icon.
    static QPoint menuPosition(const QRect& icon, const QSize& menu, const QRect& screen);

private:
    QIcon lookIcon_;
    QString lookToolTip_ = QStringLiteral("Velmora");
    void fillMenu();

    std::function<bool()> available_;
    std::function<void()> onClick_;
    std::vector<Entry> entries_;
    std::unique_ptr<QMenu> menu_;
    QSystemTrayIcon* icon_ = nullptr;
};

}  // namespace velmora

// The tray icon and its menu.
#include "Platform/TrayIcon.hpp"

#include <algorithm>

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>

namespace velmora {

TrayIcon::TrayIcon(std::function<bool()> available, QObject* parent)
    : QObject(parent), available_(std::move(available)) {}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::available() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayIcon::isShown() const {
    return icon_ != nullptr && icon_->isVisible();
}

QRect TrayIcon::geometry() const {
    return icon_ != nullptr ? icon_->geometry() : QRect();
}

QPoint TrayIcon::menuPosition(const QRect& icon, const QSize& menu, const QRect& screen) {
    const bool below = icon.center().y() < screen.center().y();
    const int y = below ? icon.bottom() + 1 : icon.top() - menu.height();
    const int x = std::max(screen.left(), std::min(icon.left(), screen.right() + 1 - menu.width()));
    return {x, std::clamp(y, screen.top(), std::max(screen.top(), screen.bottom() + 1 - menu.height()))};
}

void TrayIcon::setEntries(std::vector<Entry> entries) {
    entries_ = std::move(entries);
    if (menu_) fillMenu();
}

void TrayIcon::fillMenu() {
    // The old entries go once control returns to the event loop: an entry's
    // own action may change the list while its signal is still running.
    for (QAction* old : menu_->actions()) {
        menu_->removeAction(old);
        old->deleteLater();
    }
    for (const auto& entry : entries_) {
        if (entry.separatorBefore && !menu_->isEmpty()) menu_->addSeparator();
        QAction* action = menu_->addAction(entry.title);
        action->setEnabled(entry.enabled);
        if (!entry.key.isEmpty()) {
            // The key is shown as in the window's menu; the window's own
            // shortcuts carry it, so the menu's copy never fires on its own.
            action->setShortcut(QKeySequence(entry.key, QKeySequence::PortableText));
            action->setShortcutContext(Qt::WidgetShortcut);
            action->setShortcutVisibleInContextMenu(true);
        }
        connect(action, &QAction::triggered, this, [run = entry.action] {
            if (run) run();
        });
    }
}

void TrayIcon::setWanted(bool wanted) {
    if (!wanted || !available_()) {
        if (icon_ != nullptr) icon_->hide();
        return;
    }
    if (icon_ == nullptr) {
        menu_ = std::make_unique<QMenu>();
        // Where the application draws the menu itself (an XEmbed tray), the
        // style's separators and frame are shades of black that vanish on the
        // dark palette: both take its mid tone, as the window's menu draws its lines.
        menu_->setStyleSheet(
            QStringLiteral("QMenu { border: 1px solid palette(mid); }"
                           "QMenu::separator { height: 1px; background: palette(mid); margin: 4px 8px; }"));
        fillMenu();
        icon_ = new QSystemTrayIcon(
            lookIcon_.isNull() ? QIcon::fromTheme(QStringLiteral("drive-harddisk-symbolic")) : lookIcon_,
            this);
        icon_->setToolTip(lookToolTip_);
        icon_->setContextMenu(menu_.get());
        connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger && onClick_) onClick_();
            // In a tray where the application draws the menu itself (XEmbed),
            // Qt opens it at the pointer, over the icon: it moves beside it.
            // A tray that draws the menu itself never shows this one.
            const QRect at = icon_->geometry();
            if (reason == QSystemTrayIcon::Context && menu_->isVisible() && at.isValid()) {
                const QScreen* screen = menu_->screen();
                if (screen != nullptr)
                    menu_->move(menuPosition(at, menu_->size(), screen->availableGeometry()));
            }
        });
    }
    icon_->show();
}

void TrayIcon::setLook(const QIcon& icon, const QString& toolTip) {
    lookIcon_ = icon;
    lookToolTip_ = toolTip;
    if (icon_ == nullptr) return;
    icon_->setIcon(icon);
    icon_->setToolTip(toolTip);
}

}  // namespace velmora

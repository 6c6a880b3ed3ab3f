// The tray icon.
#include "Platform/TrayIcon.hpp"

#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

#include "MenuBar/MenuBarPreference.hpp"
#include "Watch/AppPresence.hpp"

namespace velmora {

TrayIcon::TrayIcon(MenuBarPreference& preference, AppPresence& presence, Actions actions, QObject* parent)
    : QObject(parent), preference_(preference), presence_(presence), actions_(std::move(actions)) {
    connect(&preference_, &MenuBarPreference::showChanged, this, &TrayIcon::update);
    connect(&presence_, &AppPresence::isAccessoryChanged, this, &TrayIcon::update);
    update();
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool TrayIcon::isShown() const { return icon_ != nullptr && icon_->isVisible(); }

void TrayIcon::update() {
    const bool wanted = available() && (preference_.show() || presence_.isAccessory());
    if (!wanted) {
        if (icon_ != nullptr) icon_->hide();
        return;
    }
    if (icon_ == nullptr) {
        menu_ = std::make_unique<QMenu>();
        menu_->addAction(tr("Open Velmora"), [this] { actions_.openWindow(); });
        menu_->addAction(tr("Settings…"), [this] { actions_.openSettings(); });
        menu_->addSeparator();
        menu_->addAction(tr("Quit Velmora"), [this] { actions_.quit(); });
        icon_ = new QSystemTrayIcon(QIcon::fromTheme(QStringLiteral("drive-harddisk-symbolic")), this);
        icon_->setToolTip(QStringLiteral("Velmora"));
        icon_->setContextMenu(menu_.get());
        connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger) actions_.openWindow();
        });
    }
    icon_->show();
}

}  // namespace velmora

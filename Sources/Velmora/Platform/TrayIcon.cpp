// The tray icon.
#include "Platform/TrayIcon.hpp"

#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

namespace velmora {

TrayIcon::TrayIcon(Actions actions, QObject* parent) : QObject(parent), actions_(std::move(actions)) {}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool TrayIcon::isShown() const { return icon_ != nullptr && icon_->isVisible(); }

void TrayIcon::setWanted(bool wanted) {
    if (!wanted || !available()) {
        if (icon_ != nullptr) icon_->hide();
        return;
    }
    if (icon_ == nullptr) {
        menu_ = std::make_unique<QMenu>();
        menu_->addAction(tr("Open Velmora"), [this] { actions_.openWindow(); });
        menu_->addAction(tr("Welcome Guide…"), [this] { actions_.welcomeGuide(); });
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

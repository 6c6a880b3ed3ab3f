#include "Shell/TrayPanel/TrayPanel.hpp"

#include <algorithm>
#include <utility>

#include <QCursor>
#include <QGuiApplication>
#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>

#include "Platform/AppLog.hpp"
#include "Shell/TrayPanel/MenuBarPanelWindow.hpp"

namespace velmora {

TrayPanel::Placement TrayPanel::Placement::system(std::function<QRect()> trayGeometry) {
    Placement placement;
    placement.trayGeometry = std::move(trayGeometry);
    placement.pointer = []() -> std::optional<QPoint> {
        // Wayland lets no window place itself.
        if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) return std::nullopt;
        return QCursor::pos();
    };
    return placement;
}

TrayPanel::TrayPanel(QQmlEngine& engine, Placement placement, QObject* parent)
    : TrayPanel(engine, std::move(placement), Clock(), parent) {}

TrayPanel::TrayPanel(QQmlEngine& engine, Placement placement, Clock now, QObject* parent)
    : QObject(parent), engine_(engine), placement_(std::move(placement)), now_(std::move(now)) {
    if (!now_) now_ = [] { return std::chrono::steady_clock::now(); };
}

TrayPanel::~TrayPanel() {
    if (window_ != nullptr) {
        MenuBarPanelWindow::set(nullptr);
        delete window_.data();
    }
}

void TrayPanel::setHost(QObject* host) {
    host_ = host;
    if (window_ != nullptr) window_->setProperty("host", QVariant::fromValue(host));
}

void TrayPanel::setApp(QObject* app) {
    app_ = app;
    if (window_ != nullptr) window_->setProperty("app", QVariant::fromValue(app));
}

void TrayPanel::open() {
    if (window_ == nullptr) {
        QQmlComponent component(&engine_,
                                QUrl(QStringLiteral("qrc:/Velmora/Shell/TrayPanel/TrayPanelWindow.qml")));
        QObject* made = component.create();
        window_ = qobject_cast<QQuickWindow*>(made);
        if (window_ == nullptr) {
            delete made;
            AppLog::error("The tray panel could not be loaded: " + component.errorString().toStdString());
            return;
        }
        window_->setProperty("host", QVariant::fromValue(host_.data()));
        window_->setProperty("app", QVariant::fromValue(app_.data()));
        connect(window_, &QWindow::activeChanged, this, [this] {
            if (window_ == nullptr) return;
            if (window_->isActive()) {
                refreshHost();
            } else if (window_->isVisible()) {
                // Clicking elsewhere closes the panel, as a tray popup does.
                window_->close();
                closedOnDeactivation_ = now_();
            }
        });
    }
    MenuBarPanelWindow::set(window_);
    place();
    const bool wasVisible = window_->isVisible();
    window_->show();
    window_->raise();
    window_->requestActivate();
    // Coming on screen is a refresh of its own; an activation adds another.
    if (!wasVisible) refreshHost();
}

void TrayPanel::toggle() {
    const auto closedAt = std::exchange(closedOnDeactivation_, std::nullopt);
    if (window_ != nullptr && window_->isVisible()) {
        window_->close();
        return;
    }
    if (closedAt && now_() - *closedAt < clickAfterClosing) return;
    open();
}

void TrayPanel::place() {
    const QRect tray = placement_.trayGeometry ? placement_.trayGeometry() : QRect();
    std::optional<QPoint> anchor;
    if (tray.isValid()) {
        anchor = QPoint(tray.center().x(), tray.bottom());
    } else if (placement_.pointer) {
        anchor = placement_.pointer();
    }
    if (!anchor) return;
    const int width = window_->width();
    const int height = window_->height();
    QPoint at(anchor->x() - width / 2, anchor->y() + 4);
    if (const QScreen* screen = QGuiApplication::screenAt(*anchor)) {
        const QRect area = screen->availableGeometry();
        // A tray at the foot of the screen opens the panel above it.
        if (at.y() + height > area.bottom())
            at.setY((tray.isValid() ? tray.top() : anchor->y()) - height - 4);
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width)));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - height)));
    }
    window_->setPosition(at);
}

void TrayPanel::refreshHost() {
    if (host_ != nullptr) QMetaObject::invokeMethod(host_, "refresh");
}

}  // namespace velmora

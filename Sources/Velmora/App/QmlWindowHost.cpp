// Loading and showing the QML windows.
#include "App/QmlWindowHost.hpp"

#include "App/HiddenWindowGuard.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

#include "Design/DesignRuntime.hpp"
#include "Design/Theme/WindowPalette.hpp"
#include "Platform/AppLog.hpp"
#include "Shell/TrayPanel/MenuBarPanelWindow.hpp"
#include "State/Boot/IndexBoot.hpp"

namespace velmora {

// Owns the QML engine and points at two of the windows it loads, main and settings, to show,
// raise, hide and query them. Either pointer may be null, so the methods test it before use. Close
// events reach eventFilter only once setOnTitledWindowClosing has installed it, and the tray panel
// is left to MenuBarPanelWindow.
QmlWindowHost::QmlWindowHost(IndexBoot* boot, QObject* app)
    : engine_(std::make_unique<QQmlApplicationEngine>()) {
    DesignRuntime::prepare(*engine_);
    // Load order matters, as main_ and settings_ are picked below by their position in
    // rootObjects().
    engine_->load(QUrl(QStringLiteral("qrc:/Velmora/Shell/Main.qml")));
    engine_->load(QUrl(QStringLiteral("qrc:/Velmora/Shell/SettingsWindow.qml")));
    // The one preview window, hidden until a page shows a file in it.
    engine_->load(QUrl(QStringLiteral("qrc:/Velmora/Features/QuickLook/QuickLookWindow.qml")));
    const auto roots = engine_->rootObjects();
    if (roots.size() >= 1) main_ = qobject_cast<QQuickWindow*>(roots.at(0));
    if (roots.size() >= 2) settings_ = qobject_cast<QQuickWindow*>(roots.at(1));
    for (auto* window : {main_, settings_}) {
        if (window == nullptr) continue;
        // Their folder dialogs draw with the window's palette.
        WindowPalette::apply(*window);
        // Set after the load, so bindings in the QML first run without boot and app.
        window->setProperty("boot", QVariant::fromValue(boot));
        window->setProperty("app", QVariant::fromValue(app));
    }
    if (main_ == nullptr) AppLog::error("The main window could not be loaded.");
}

// Uses windows made elsewhere: no engine is created, and palette, boot and app are not set here.
QmlWindowHost::QmlWindowHost(QQuickWindow* main, QQuickWindow* settings) : main_(main), settings_(settings) {}

QmlWindowHost::~QmlWindowHost() = default;

void QmlWindowHost::showMainWindow() {
    if (main_ == nullptr) return;
    // A minimised window comes back first.
    if ((main_->windowStates() & Qt::WindowMinimized) != 0) main_->showNormal();
    main_->show();
    main_->raise();
    main_->requestActivate();
    AppLog::info("main window shown");
}

void QmlWindowHost::hideAllWindows() {
    for (auto* window : {main_, settings_}) {
        if (window != nullptr) window->hide();
    }
}

void QmlWindowHost::closeTrayPanel() { MenuBarPanelWindow::close(); }

bool QmlWindowHost::isTrayPanelVisible() const { return MenuBarPanelWindow::isVisible(); }

void QmlWindowHost::showSettings() {
    if (settings_ == nullptr) return;
    settings_->show();
    settings_->raise();
    settings_->requestActivate();
}

namespace {

// Shown or minimised: a minimised window stays visible to Qt, while a hidden
// one keeps its minimised state until it shows again, so the state alone
// says nothing.
bool isShown(const QWindow* window) {
    return window != nullptr && window->isVisible();
}

}  // namespace

bool QmlWindowHost::hasVisibleMainWindow() const {
    return isShown(main_);
}

bool QmlWindowHost::isMainWindowFrontmost() const {
    if (QGuiApplication::applicationState() != Qt::ApplicationActive || main_ == nullptr) return false;
    return main_->isVisible() && (main_->windowStates() & Qt::WindowMinimized) == 0 && main_->isActive();
}

// Calling this again replaces the handler without doubling its calls, since Qt keeps a filter
// object only once per window.
void QmlWindowHost::setOnTitledWindowClosing(std::function<void(bool anotherShown)> handler) {
    closing_ = std::move(handler);
    for (auto* window : {main_, settings_}) {
        if (window != nullptr) window->installEventFilter(this);
    }
}

// Guards main_ only; each call adds a further guard beside the earlier ones.
void QmlWindowHost::keepMainWindowsHidden(std::function<bool()> hidden) {
    if (main_ != nullptr) HiddenWindowGuard::install(*main_, std::move(hidden));
}

bool QmlWindowHost::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && closing_) {
        bool anotherShown = false;
        for (auto* window : {main_, settings_}) {
            // The close event comes before the window hides, so the closing window would still
            // count as shown. Closing main with settings minimised gives true, with settings
            // hidden false.
            if (window == nullptr || window == watched) continue;
            anotherShown = anotherShown || isShown(window);
        }
        closing_(anotherShown);
    }
    // The base class answers false, so the close event still goes on to the window.
    return QObject::eventFilter(watched, event);
}

// Minimised windows count as visible here; the tray panel is not asked.
bool QmlWindowHost::anyVisible() const {
    return (main_ != nullptr && main_->isVisible()) || (settings_ != nullptr && settings_->isVisible());
}

}  // namespace velmora

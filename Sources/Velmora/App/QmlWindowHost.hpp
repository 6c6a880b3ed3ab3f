// The application's two windows, made from the QML module: the main window
// and the Settings window, each given the index boot and the application.
#pragma once

#include <memory>

#include <QObject>

#include "Services/Watch/WatchWindowing.hpp"

class QQmlApplicationEngine;
class QQuickWindow;

namespace velmora {

class IndexBoot;

class QmlWindowHost : public QObject, public WindowHost {
public:
    QmlWindowHost(IndexBoot* boot, QObject* app);
    // Windows the caller made and keeps (the tests' offscreen windows).
    QmlWindowHost(QQuickWindow* main, QQuickWindow* settings);
    ~QmlWindowHost() override;

    void showMainWindow() override;
    void hideAllWindows() override;
    void closeTrayPanel() override;
    bool hasVisibleMainWindow() const override;
    bool isMainWindowFrontmost() const override;
    // The tray's panel, once it was shown (MenuBarPanelWindow).
    bool isTrayPanelVisible() const override;
    void setOnTitledWindowClosing(std::function<void(bool anotherShown)> handler) override;
    void keepMainWindowsHidden(std::function<bool()> hidden) override;
    void showSettings();
    bool anyVisible() const;

    QQuickWindow* mainWindow() const { return main_; }
    // The engine of the windows it loaded; null for the tests' own windows.
    QQmlApplicationEngine* engine() const { return engine_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<QQmlApplicationEngine> engine_;
    std::function<void(bool)> closing_;
    QQuickWindow* main_ = nullptr;
    QQuickWindow* settings_ = nullptr;
};

}  // namespace velmora

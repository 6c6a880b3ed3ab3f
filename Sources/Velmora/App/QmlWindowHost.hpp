// The application's two windows, made from the QML module: the main window
// and the Settings window, each given the index boot and the application.
#pragma once

#include <memory>

#include <QObject>

#include "Services/Watch/WatchWindowing.hpp"

class QQmlApplicationEngine;
class QQuickWindow;

namespace velmora {

class QmlWindowHost : public WindowHost {
public:
    QmlWindowHost(QObject* boot, QObject* app);
    ~QmlWindowHost() override;

    void showMainWindow() override;
    void hideAllWindows() override;
    void closeTrayPanel() override {}
    bool hasVisibleMainWindow() const override;
    bool isMainWindowFrontmost() const override;
    // The tray's panel comes with its own window; none yet.
    bool isTrayPanelVisible() const override { return false; }
    void showSettings();
    bool anyVisible() const;

    QQuickWindow* mainWindow() const { return main_; }

private:
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QQuickWindow* main_ = nullptr;
    QQuickWindow* settings_ = nullptr;
};

}  // namespace velmora

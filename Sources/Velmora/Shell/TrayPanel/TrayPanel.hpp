// The tray panel's window: a frameless window 320 wide showing the panel,
// made on the first opening and held in MenuBarPanelWindow from then on.
// It opens at the tray icon when the tray says where that is, else at the
// pointer on X11, and where the compositor puts it on Wayland. Each showing
// and each activation of the panel's own window refreshes the host's
// figures; losing activation closes it. A click on the tray icon toggles it.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QQuickWindow>
#include <QRect>

class QQmlEngine;

namespace velmora {

class TrayPanel : public QObject {
    Q_OBJECT

public:
    struct Placement {
        // The tray icon's rectangle; invalid when the tray gives none.
        std::function<QRect()> trayGeometry;
        // The pointer, where the window system lets windows place themselves; none on Wayland.
        std::function<std::optional<QPoint>()> pointer;
        static Placement system(std::function<QRect()> trayGeometry);
    };

    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // A click that takes the activation from the panel closes it just before
    // the click itself arrives; a toggle this soon after that closing is
    // that click, and leaves the panel closed.
    static constexpr std::chrono::milliseconds clickAfterClosing{400};

    // `now` times the closings (the steady clock when absent).
    TrayPanel(QQmlEngine& engine, Placement placement, QObject* parent = nullptr);
    TrayPanel(QQmlEngine& engine, Placement placement, Clock now, QObject* parent = nullptr);
    ~TrayPanel() override;

    // The object the panel's QML reads (the panel host, with `data`, `live`
    // and a `refresh()` the window calls); null before the index opens.
    void setHost(QObject* host);
    QObject* host() const { return host_; }
    // The application the window reads: its command list (the keys) and the
    // boot panel's "Open Velmora" and "Quit Velmora".
    void setApp(QObject* app);
    // Shows the panel (making its window on the first call), raised and active.
    void open();
    // A click on the tray icon: closes the panel when it shows (or was
    // closed by that same click), else opens it.
    void toggle();
    QQuickWindow* window() const { return window_; }

private:
    void place();
    void refreshHost();

    QQmlEngine& engine_;
    Placement placement_;
    Clock now_;
    // When losing activation last closed the panel; none once a toggle used it.
    std::optional<std::chrono::steady_clock::time_point> closedOnDeactivation_;
    QPointer<QObject> host_;
    QPointer<QObject> app_;
    QPointer<QQuickWindow> window_;
};

}  // namespace velmora

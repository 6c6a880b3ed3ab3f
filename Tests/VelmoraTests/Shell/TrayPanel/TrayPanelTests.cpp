// The tray panel's window offscreen: 320 wide, held in MenuBarPanelWindow
// once shown, refreshed on showing and on its own activation only, closed
// when it loses activation, on Escape and when the application hides to the
// tray; clicks on the tray icon toggle it, also when the click itself took
// the activation away first.
#include <chrono>

#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include "App/QmlWindowHost.hpp"
#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Design/DesignRuntime.hpp"
#include "Services/Watch/AppPresence.hpp"
#include "Services/Watch/WatchWindowing.hpp"
#include "Shell/TrayPanel/MenuBarPanelWindow.hpp"
#include "Shell/TrayPanel/TrayPanel.hpp"

namespace velmora::test {

// A host whose refreshes the panel asks for, counted. The window's QML takes
// only the application's panel host, so over this one it shows the boot panel.
class CountingPanelHost : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void refresh() { ++refreshes; }
    int refreshes = 0;
};

class TrayPanelTests : public QObject {
    Q_OBJECT

    static TrayPanel::Placement nowhere() {
        TrayPanel::Placement placement;
        placement.trayGeometry = [] { return QRect(); };
        placement.pointer = [] { return std::optional<QPoint>(); };
        return placement;
    }

private Q_SLOTS:
    void theWindowRefreshesOnShowingAndItsOwnActivation() {
        QQmlEngine engine;
        DesignRuntime::prepare(engine);
        CountingPanelHost host;
        TrayPanel panel(engine, nowhere());
        panel.setHost(&host);
        QVERIFY(MenuBarPanelWindow::window() == nullptr);
        panel.open();
        auto* window = panel.window();
        QVERIFY(window != nullptr);
        QCOMPARE(window->width(), 320);
        QVERIFY(MenuBarPanelWindow::window() == window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(MenuBarPanelWindow::isVisible());
        // Shown once, active once.
        QCOMPARE(host.refreshes, 2);

        // Another window takes the activation: the panel closes, unrefreshed.
        QWindow other;
        other.resize(100, 100);
        other.show();
        other.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(host.refreshes, 2);
        // The same window again on the next opening.
        panel.open();
        QVERIFY(panel.window() == window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(host.refreshes, 4);
        other.close();
    }

    void escapeClosesThePanel() {
        QQmlEngine engine;
        DesignRuntime::prepare(engine);
        CountingPanelHost host;
        TrayPanel panel(engine, nowhere());
        panel.setHost(&host);
        panel.open();
        QVERIFY(QTest::qWaitForWindowActive(panel.window()));
        QTest::keyClick(panel.window(), Qt::Key_Escape);
        QTRY_VERIFY(!panel.window()->isVisible());
        QVERIFY(!MenuBarPanelWindow::isVisible());
    }

    void clicksOnTheIconToggleThePanel() {
        QQmlEngine engine;
        DesignRuntime::prepare(engine);
        CountingPanelHost host;
        auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
        TrayPanel panel(engine, nowhere(), [&now] { return now; });
        panel.setHost(&host);
        panel.toggle();
        auto* window = panel.window();
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The second click closes it, the third opens it again.
        panel.toggle();
        QVERIFY(!window->isVisible());
        panel.toggle();
        QVERIFY(QTest::qWaitForWindowActive(window));

        // Where the click on the icon takes the activation first, the panel
        // has closed by the time the click arrives: it stays closed.
        QWindow other;
        other.resize(100, 100);
        other.show();
        const auto takeActivation = [&] {
            other.requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QTRY_VERIFY(!window->isVisible());
        };
        takeActivation();
        now += std::chrono::milliseconds(50);
        panel.toggle();
        QVERIFY(!window->isVisible());
        // The next click opens it.
        now += std::chrono::milliseconds(50);
        panel.toggle();
        QVERIFY(QTest::qWaitForWindowActive(window));

        // A click long after the panel lost the activation opens it.
        takeActivation();
        now += TrayPanel::clickAfterClosing;
        panel.toggle();
        QVERIFY(QTest::qWaitForWindowActive(window));
        other.close();
    }

    void hidingToTheTrayClosesThePanel() {
        QQmlEngine engine;
        DesignRuntime::prepare(engine);
        CountingPanelHost host;
        TrayPanel panel(engine, nowhere());
        panel.setHost(&host);
        QQuickWindow main;
        QmlWindowHost windows(&main, nullptr);
        WatchWindowing::shared().setWindowHost(&windows);
        panel.open();
        QVERIFY(QTest::qWaitForWindowExposed(panel.window()));
        QVERIFY(WatchWindowing::shared().isTrayPanelVisible());
        WatchWindowing::shared().hideToMenuBar();
        QVERIFY(!panel.window()->isVisible());
        QVERIFY(!WatchWindowing::shared().isTrayPanelVisible());
        WatchWindowing::shared().setWindowHost(nullptr);
        AppPresence::shared().setActivationPolicy(AppPresence::Policy::regular);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("TrayPanel", velmora::test::TrayPanelTests)

#include "TrayPanelTests.moc"

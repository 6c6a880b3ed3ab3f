// The window host on real (offscreen) Qt Quick windows, through the windowing
// rules: a minimised main window comes back when the user asks for it, hiding
// to the tray hides Settings and minimised windows alike, a hidden launch keeps
// the main window hidden until it is asked for, and closing a window says
// whether another one stays.
#include <QQuickWindow>
#include <QTest>

#include "App/QmlWindowHost.hpp"
#include "AppTestRegistry.hpp"
#include "Services/Watch/AppPresence.hpp"
#include "Services/Watch/WatchWindowing.hpp"

namespace velmora::test {

namespace {

// Two windows with their host and a windowing of their own.
struct Windows {
    Windows() : host(&main, &settings), windowing(presence, host) {
        main.resize(320, 200);
        settings.resize(200, 120);
    }
    QQuickWindow main;
    QQuickWindow settings;
    QmlWindowHost host;
    AppPresence presence;
    WatchWindowing windowing;
};

bool minimised(const QWindow& window) {
    return (window.windowStates() & Qt::WindowMinimized) != 0;
}

}  // namespace

class QmlWindowHostTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aMinimisedMainWindowIsRestored() {
        Windows windows;
        windows.main.show();
        windows.main.setWindowStates(Qt::WindowMinimized);
        QVERIFY(windows.host.hasVisibleMainWindow());
        QVERIFY(!windows.host.isMainWindowFrontmost());
        windows.windowing.showMainWindow();
        QVERIFY(windows.main.isVisible());
        QVERIFY(!minimised(windows.main));
    }

    void hidingToTheTrayHidesSettingsAndMinimisedWindows() {
        Windows windows;
        windows.main.show();
        windows.main.setWindowStates(Qt::WindowMinimized);
        windows.settings.show();
        windows.windowing.hideToMenuBar();
        QVERIFY(windows.presence.isAccessory());
        QVERIFY(!windows.main.isVisible());
        QVERIFY(!windows.settings.isVisible());
        // A hidden window counts as gone, minimised or not.
        QVERIFY(!windows.host.hasVisibleMainWindow());
        // Asked for again, it comes back whole.
        windows.windowing.showMainWindow();
        QVERIFY(windows.main.isVisible());
        QVERIFY(!minimised(windows.main));
        QVERIFY(!windows.presence.isAccessory());
    }

    void aHiddenLaunchShowsTheMainWindowOnlyWhenAskedFor() {
        Windows windows;
        windows.windowing.hideMainWindowsAtLaunch();
        windows.windowing.hideMainWindowsAtLaunch();
        // QML asking for the window changes nothing.
        windows.main.setVisible(true);
        QVERIFY(!windows.main.isVisible());
        windows.main.show();
        QVERIFY(!windows.main.isVisible());
        QVERIFY(!windows.host.hasVisibleMainWindow());
        windows.windowing.showMainWindow();
        QVERIFY(windows.main.isVisible());
        // One guard: hiding and showing again goes through without a second hide.
        windows.main.hide();
        windows.main.show();
        QVERIFY(windows.main.isVisible());
    }

    void closingAWindowSaysWhetherAnotherStays() {
        struct Row {
            const char* name;
            bool mainMinimised;
            bool settingsShown;
            bool closeSettings;
            bool keeps;
            bool accessory;
        };
        const std::vector<Row> rows{
            {"Settings closes, the main window stays", false, true, true, true, false},
            {"Settings closes, the main window minimised", true, true, true, true, false},
            {"the main window closes, Settings stays", false, true, false, true, false},
            {"the last window closes, kept running", false, false, false, true, true},
            {"the last window closes, quitting", false, false, false, false, false},
        };
        for (const auto& row : rows) {
            Windows windows;
            windows.windowing.installActivationPolicyTracking([&] { return row.keeps; });
            windows.main.show();
            if (row.mainMinimised) windows.main.setWindowStates(Qt::WindowMinimized);
            if (row.settingsShown) windows.settings.show();
            auto& closing = row.closeSettings ? windows.settings : windows.main;
            QVERIFY2(closing.close(), row.name);
            QVERIFY2(!closing.isVisible(), row.name);
            QVERIFY2(windows.presence.isAccessory() == row.accessory, row.name);
        }
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("QmlWindowHost", velmora::test::QmlWindowHostTests)

#include "QmlWindowHostTests.moc"

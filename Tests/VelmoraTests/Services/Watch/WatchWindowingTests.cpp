// The windowing's tracking of closing titled windows, on a recording window
// host: the last one closing keeps the application as an accessory while
// something keeps it running; otherwise the presence is left alone.
#include <QTest>
#include <QWindow>

#include "App/HiddenWindowGuard.hpp"

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Services/Watch/AppPresence.hpp"
#include "Services/Watch/WatchWindowing.hpp"

namespace velmora::test {

class WatchWindowingTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void closingTheLastTitledWindow() {
        struct Row {
            const char* name;
            bool keeps;
            bool anotherShown;
            bool accessory;
        };
        const std::vector<Row> rows{
            {"Settings closes, the main window stays", true, true, false},
            {"the last one closes, kept running", true, false, true},
            {"the last one closes, quitting", false, false, false},
        };
        for (const auto& row : rows) {
            AppPresence presence;
            RecordingWindowHost host;
            WatchWindowing windowing(presence, host);
            QVERIFY2(!host.closing, "nothing followed before the tracking");
            windowing.installActivationPolicyTracking([&] { return row.keeps; });
            // Only the first test counts.
            windowing.installActivationPolicyTracking([] { return false; });
            QVERIFY2(host.closing, row.name);
            host.closing(row.anotherShown);
            QVERIFY2(presence.isAccessory() == row.accessory, row.name);
        }
    }

    void aHiddenLaunchKeepsTheMainWindowHiddenUntilTheUserAsks() {
        AppPresence presence;
        RecordingWindowHost host;
        WatchWindowing windowing(presence, host);
        windowing.hideMainWindowsAtLaunch();
        windowing.hideMainWindowsAtLaunch();
        QCOMPARE(host.hiddenGuards, 1);
        // A real (offscreen) window under the guard the host installs.
        QWindow window;
        window.resize(200, 100);
        HiddenWindowGuard::install(window, host.keepHidden);
        window.show();
        QVERIFY(!window.isVisible());
        window.setVisible(true);
        QVERIFY(!window.isVisible());
        windowing.showMainWindow();
        QVERIFY(!windowing.hidesMainWindowsAtLaunch());
        window.show();
        QVERIFY(window.isVisible());
    }

    void aHostGivenLaterIsFollowedToo() {
        AppPresence presence;
        WatchWindowing windowing(presence);
        windowing.installActivationPolicyTracking([] { return true; });
        RecordingWindowHost host;
        windowing.setWindowHost(&host);
        QVERIFY(host.closing);
        host.closing(false);
        QVERIFY(presence.isAccessory());
        // Showing the main window brings the regular presence back.
        windowing.showMainWindow();
        QVERIFY(!presence.isAccessory());
        QCOMPARE(host.shown, 1);
        host.calls.clear();
        windowing.hideToMenuBar();
        QVERIFY(presence.isAccessory());
        // The panel goes first.
        QCOMPARE(host.calls, (std::vector<std::string>{"closePanel", "hide"}));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("WatchWindowing", velmora::test::WatchWindowingTests)

#include "WatchWindowingTests.moc"

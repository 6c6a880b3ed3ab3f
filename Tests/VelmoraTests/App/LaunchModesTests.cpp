// Launch modes, the keep-running rule with and without a tray, reopening, and
// the window's command keys (Ctrl for Command).
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>

#include "App/VelmoraAppDelegate.hpp"
#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Design/DesignRuntime.hpp"
#include "DiskWatch/DiskWatchSettings.hpp"
#include "Services/Bridge/BridgeHost.hpp"
#include "Services/Update/UpdateRelaunch.hpp"
#include "Services/Update/UpdaterController.hpp"
#include "Services/Watch/AppPresence.hpp"
#include "Services/Watch/MenuBarPreference.hpp"
#include "Services/Watch/WatchLaunch.hpp"
#include "Shell/Commands/AppCommands.hpp"

namespace velmora::test {

namespace {

const std::string watchKey(DiskWatchSettings::Keys::backgroundEnabled);

// One launch's world: defaults, windows, presence, tray and scan flags.
struct LaunchWorld {
    TempDefaults files;
    RecordingWindowHost windows;
    AppPresence presence;
    // Refers to presence and windows, so it must stay declared after them: members are initialised
    // in the order of declaration.
    WatchWindowing windowing{presence, windows};
    MenuBarPreference menuBar{files.defaults()};
    // The delegate reads these flags through callbacks, so a value set after it was built still
    // counts.
    bool tray = true;
    bool scanning = false;
    bool cleaning = false;
    int bridgeStops = 0;
    int agentDetections = 0;

    // The callbacks capture this world by pointer, so it must outlive the delegate and stay where
    // it is.
    VelmoraAppDelegate delegate(std::vector<std::string> arguments) {
        // The services are filled by position and several callbacks have the same shape, so two
        // swapped ones could compile and answer the wrong question. The clock is fixed, which
        // keeps results independent of the day of the run.
        return VelmoraAppDelegate(LaunchServices{files.defaults(), std::move(arguments), presence, windowing, menuBar,
                                                 [this] { return tray; }, [this] { return scanning; },
                                                 [this] { windows.showMainWindow(); }, {},
                                                 [] { return dateFromUnix(1'800'000'000, 0); },
                                                 [this] { ++bridgeStops; },
                                                 [this] { return cleaning; },
                                                 [this] { ++agentDetections; }});
    }
};

// Rows must stream the exact type of their column, so the literals are turned into a QStringList
// here.
QStringList list(std::initializer_list<const char*> items) {
    QStringList result;
    for (const char* item : items) result << QString::fromUtf8(item);
    return result;
}

std::vector<std::string> arguments(const QStringList& items) {
    std::vector<std::string> result;
    for (const auto& item : items) result.push_back(item.toStdString());
    return result;
}

// The application object the QML windows call.
// The application as the main window sees it: its command list, with the
// settings, close and quit entries counting their runs.
class FakeApp : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* commands READ commands CONSTANT)

public:
    // Replaces the three actions with counters, so a key press can be checked without closing a
    // window or ending the test program.
    FakeApp() : list_(false, PlatformWords::system()) {
        list_.setAction(AppCommands::Ids::settings, [this] { ++settings; });
        list_.setAction(AppCommands::Ids::quit, [this] { ++quits; });
        list_.setAction(AppCommands::Ids::closeWindow, [this] { ++closes; });
    }
    int quits = 0;
    int settings = 0;
    int closes = 0;
    QObject* commands() { return &list_; }

private:
    AppCommands list_;
};

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// and a _data ending. Every test builds its own LaunchWorld, but the updater, the bridge host and
// the launch flags are shared by the whole process and carry over from one test to the next.
class LaunchModesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void launchModes_data() {
        // Rows stream their values in the order in which the columns are added here, so a new
        // column needs a value at the same place in every row.
        QTest::addColumn<bool>("watchSetting");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("background");
        QTest::addColumn<bool>("activated");
        QTest::addColumn<bool>("accessory");

        // The flag alone is not enough: a launch goes to the background only when the setting is
        // on as well.
        QTest::newRow("--watch with the watch off: a normal launch") << false << list({"--watch"}) << false << true
                                                                     << false;
        QTest::newRow("--watch with the watch on: in the background") << true << list({"--watch"}) << true << false
                                                                      << true;
        QTest::newRow("watch on without --watch (no login-item launch on Linux)")
            << true << list({}) << false << true << false;
        // Background and activated are not opposites: this launch is neither, so it shows no
        // window and yet stays a regular application.
        QTest::newRow("--mcp-bridge alone: regular, neither shown nor hidden")
            << false << list({"--mcp-bridge"}) << false << false << false;
        // With both flags and the setting on, the watch decides and the result is the same as for
        // --watch alone.
        QTest::newRow("--mcp-bridge of a watch launch: in the background")
            << true << list({"--mcp-bridge", "--watch"}) << true << false << true;
        QTest::newRow("a plain start") << false << list({}) << false << true << false;
    }
    void launchModes() {
        QFETCH(bool, watchSetting);
        QFETCH(QStringList, args);
        QFETCH(bool, background);
        QFETCH(bool, activated);
        QFETCH(bool, accessory);

        LaunchWorld world;
        // Stored before the delegate exists, so the launch finds the setting in place whenever it
        // reads it.
        world.files.set(watchKey, watchSetting);
        auto delegate = world.delegate(arguments(args));
        delegate.applicationWillFinishLaunching(false);
        const auto launch = delegate.applicationDidFinishLaunching();
        QCOMPARE(launch.background, background);
        QCOMPARE(launch.activated, activated);
        QCOMPARE(world.presence.isAccessory(), accessory);
        // This flag is static, so every launch has to set it anew: the second row leaves it true
        // and the third expects false.
        QCOMPARE(WatchLaunch::launchedForWatch, background);
        QCOMPARE(world.windows.shown, activated ? 1 : 0);
        QCOMPARE(world.windowing.hidesMainWindowsAtLaunch(), background);
        QVERIFY(UpdaterController::shared().started());
        // Every launch detects the AI clients once, whether a window shows or not.
        QCOMPARE(world.agentDetections, 1);
    }

    void theHiddenRelaunchKeysAreClearedAndNeverCount() {
        LaunchWorld world;
        // A stamp of this very moment is as recent as one can be, so the keys are ignored whatever
        // their age.
        world.files.defaults().setDate(UpdateRelaunch::hiddenAtKey,
                                       std::chrono::time_point_cast<std::chrono::milliseconds>(
                                           std::chrono::system_clock::now()));
        world.files.set(UpdateRelaunch::hiddenBuildKey, "41");
        auto delegate = world.delegate({});
        QVERIFY(!delegate.applicationDidFinishLaunching().background);
        // Both keys must be gone after one launch, so that a later one cannot find them either.
        QVERIFY(!world.files.defaults().contains(UpdateRelaunch::hiddenAtKey));
        QVERIFY(!world.files.defaults().contains(UpdateRelaunch::hiddenBuildKey));
        QVERIFY(!UpdateRelaunch::launchedHidden);
    }

    void keepRunning_data() {
        QTest::addColumn<bool>("tray");
        QTest::addColumn<bool>("accessory");
        // Three states are needed, because a rule that answers no is different from having no rule
        // at all.
        QTest::addColumn<int>("rule");  // -1 none, 0 false, 1 true
        QTest::addColumn<bool>("watch");
        QTest::addColumn<bool>("menuBar");
        QTest::addColumn<bool>("scan");
        QTest::addColumn<bool>("terminates");
        QTest::addColumn<bool>("cleanup");

        // Each row changes little from a neighbour, so a failing name points to the condition that
        // broke.
        QTest::newRow("tray: the item shown keeps it running")
            << true << false << -1 << false << true << false << false << false;
        QTest::newRow("tray: item off, watch off, no rule: quits")
            << true << false << -1 << false << false << false << true << false;
        QTest::newRow("tray: an accessory keeps running")
            << true << true << -1 << false << false << false << false << false;
        // The rule comes first: its no wins although both the watch and the tray item would keep
        // the application running.
        QTest::newRow("tray: the watch's rule says no")
            << true << false << 0 << true << true << false << true << false;
        // The reverse case: with everything else off, the rule's yes is enough.
        QTest::newRow("tray: the watch's rule says yes")
            << true << false << 1 << false << false << false << false << false;
        QTest::newRow("tray: the background watch keeps running")
            << true << false << -1 << true << false << false << false << false;
        // Same values as the first row except for the tray. Without one there is no item to click,
        // so the preference must not leave the application running out of reach.
        QTest::newRow("no tray: the item preference keeps nothing alive")
            << false << false << -1 << false << true << false << true << false;
        QTest::newRow("no tray: nor does accessory mode")
            << false << true << -1 << false << true << false << true << false;
        QTest::newRow("no tray: the watch keeps it windowless")
            << false << false << -1 << true << false << false << false << false;
        // The item preference is on too, but the row two above shows that it counts for nothing
        // here, so the scan alone makes the difference.
        QTest::newRow("no tray: a running scan keeps it windowless")
            << false << false << -1 << false << true << true << false << false;
        QTest::newRow("no tray: a running cleanup keeps it windowless")
            << false << false << -1 << false << false << false << false << true;
        // Differs from the row before only in the cleanup flag, which shows that the answer
        // follows the current state of the work.
        QTest::newRow("no tray: once the cleanup is idle it quits")
            << false << false << -1 << false << false << false << true << false;
    }
    void keepRunning() {
        QFETCH(bool, tray);
        QFETCH(bool, accessory);
        QFETCH(int, rule);
        QFETCH(bool, watch);
        QFETCH(bool, menuBar);
        QFETCH(bool, scan);
        QFETCH(bool, terminates);
        QFETCH(bool, cleanup);

        LaunchWorld world;
        world.tray = tray;
        world.scanning = scan;
        world.cleaning = cleanup;
        world.files.set(watchKey, watch);
        world.menuBar.setShow(menuBar);
        world.presence.setActivationPolicy(accessory ? AppPresence::Policy::accessory : AppPresence::Policy::regular);
        // For -1 the callback stays unset, which is what having no rule means. The lambda copies
        // the number, so it does not depend on this function's variable.
        if (rule >= 0) world.windowing.keepsRunning = [rule] { return rule == 1; };
        auto delegate = world.delegate({});
        // A window must be showing first, or the check below that it was hidden would prove
        // nothing.
        world.windows.showMainWindow();
        QCOMPARE(delegate.applicationShouldTerminateAfterLastWindowClosed(), terminates);
        // Closing the last window (title bar or Ctrl+W) hides to the tray or quits.
        QCOMPARE(delegate.lastWindowClosed(), terminates);
        if (!terminates) {
            // Holds for the rows without a tray too: work that is still running goes on with no
            // window, in accessory mode.
            QVERIFY(world.presence.isAccessory());
            QVERIFY(!world.windows.visible);
            // Exactly one, after both calls: asking whether to terminate must not close the panel
            // by itself.
            QCOMPARE(world.windows.panelClosed, 1);
        }
    }

    void reopeningWithoutAWindowShowsTheMainWindow() {
        LaunchWorld world;
        world.files.set(watchKey, true);
        auto delegate = world.delegate({"--watch"});
        delegate.applicationDidFinishLaunching();
        // The background launch has shown nothing, so any window counted from here on comes from
        // reopening.
        QCOMPARE(world.windows.shown, 0);
        // The argument says whether a window is already visible. If so, the call returns true and
        // shows nothing more.
        QVERIFY(delegate.applicationShouldHandleReopen(true));
        QCOMPARE(world.windows.shown, 0);
        // With no visible window the delegate shows the main one itself and returns false, meaning
        // that the request has been dealt with.
        QVERIFY(!delegate.applicationShouldHandleReopen(false));
        QCOMPARE(world.windows.shown, 1);
        // Showing the window also ends the background state: the application is regular again, and
        // main windows are no longer hidden as they were at launch.
        QVERIFY(world.windowing.shownByUser());
        QVERIFY(!world.presence.isAccessory());
        QVERIFY(!world.windowing.hidesMainWindowsAtLaunch());
    }

    void terminationStopsTheBridgeOnce() {
        LaunchWorld world;
        auto delegate = world.delegate({});
        // No launch comes before this, so termination must work even when the application never
        // finished starting.
        delegate.applicationWillTerminate();
        QCOMPARE(world.bridgeStops, 1);
        QVERIFY(!BridgeHost::shared().hasServer());
    }

    void commandKeysCloseQuitAndOpenSettings() {
        // Declared before the engine so that it is destroyed after it; the window holds a plain
        // pointer to this object.
        FakeApp app;
        QQmlApplicationEngine engine;
        DesignRuntime::prepare(engine);
        engine.load(QUrl(QStringLiteral("qrc:/Velmora/Shell/Main.qml")));
        // The list stays empty when the QML fails to load, so this check has to come before
        // first().
        QCOMPARE(engine.rootObjects().size(), 1);
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        QVERIFY(window != nullptr);
        // The window reaches its commands through this property, so it must be set before any key
        // is sent.
        window->setProperty("app", QVariant::fromValue(static_cast<QObject*>(&app)));
        window->show();
        window->requestActivate();
        // Shortcuts are matched against the active window, so keys sent any earlier could be lost.
        QVERIFY(QTest::qWaitForWindowActive(window));

        QTest::keySequence(window, QKeySequence(QStringLiteral("Ctrl+,")));
        QCOMPARE(app.settings, 1);
        QTest::keySequence(window, QKeySequence(QStringLiteral("Ctrl+Q")));
        QCOMPARE(app.quits, 1);
        // Ctrl+W runs the close entry (the application closes the window and
        // applies the keep-running rule).
        QTest::keySequence(window, QKeySequence(QStringLiteral("Ctrl+W")));
        // Each key has its own counter, so a shortcut tied to the wrong command would leave the
        // expected one at 0.
        QCOMPARE(app.closes, 1);
    }
};

}  // namespace velmora::test

// Stands outside the namespace, so the class is given by its full name.
VELMORA_APP_TEST("LaunchModes", velmora::test::LaunchModesTests)

#include "LaunchModesTests.moc"

// The tray's lifecycle rules on a state with the real disk watch: whether the
// application keeps running without windows, the tray icon going away, a
// finished scan's notice and "Review & reclaim" without a plan.
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DiskWatch/ScanCompleteText.hpp"
#include "DiskWatchWorld.hpp"
#include "Services/Watch/AppPresence.hpp"
#include "Services/Watch/MenuBarLifecycle.hpp"
#include "Services/Watch/MenuBarPreference.hpp"
#include "Services/Watch/NotificationPoster.hpp"
#include "Services/Watch/WatchWindowing.hpp"

namespace velmora::test {

namespace {

// The settings come in by value, so the edit is made on a copy and the other settings keep what
// the caller read. Callers pass the result to one setSettings call, so both flags change in a
// single assignment.
DiskWatchSettings withFlags(DiskWatchSettings settings, bool background, bool notifications) {
    settings.setBackgroundEnabled(background);
    settings.setNotificationsEnabled(notifications);
    return settings;
}

}  // namespace

// Each lifecycle rule is called as a static function on a fresh DiskWatchWorld, and its effects
// are read back from the watch settings, host_, the quit callback or the recorded notices. The
// window host, activation policy and tray preference are process-wide objects, so a test that
// changes them must leave them as init and cleanup set them, or the next one starts from the wrong
// state.
class MenuBarLifecycleTests : public QObject {
    Q_OBJECT

    RecordingWindowHost host_;

private Q_SLOTS:
    // Qt Test runs this before each test function, and theTrayIconGoingAway also calls it by hand
    // for each row.
    void init() {
        // Assigning a fresh value clears the recorded counts and flags in place, so the address
        // registered on the next line stays the same from test to test.
        host_ = RecordingWindowHost{};
        WatchWindowing::shared().setWindowHost(&host_);
        AppPresence::shared().setActivationPolicy(AppPresence::Policy::regular);
        MenuBarPreference::shared().setShow(true);
    }
    void cleanup() {
        // host_ is a member of this test object while the shared WatchWindowing outlives it, so
        // the pointer must be taken back before the object goes.
        WatchWindowing::shared().setWindowHost(nullptr);
        AppPresence::shared().setActivationPolicy(AppPresence::Policy::regular);
        MenuBarPreference::shared().setShow(true);
    }

    // One reason is enough to keep running: the tray icon, background watching or a running scan.
    // With a null state there can be no scan to ask about, and the background flag comes from the
    // stored defaults instead.
    void keepsRunningWithoutWindows() {
        struct Row {
            const char* name;
            bool withState;
            bool show;
            bool background;
            bool scanning;
            bool keeps;
        };
        const std::vector<Row> rows{
            {"nothing", true, false, false, false, false},
            {"the tray icon", true, true, false, false, true},
            {"background watching", true, false, true, false, true},
            {"a scan", true, false, false, true, true},
            {"no state, nothing", false, false, false, false, false},
            {"no state, the tray icon", false, true, false, false, true},
            {"no state, the stored background flag", false, false, true, false, true},
        };
        for (const auto& row : rows) {
            DiskWatchWorld world;
            // This preference sits on the row's own temporary defaults and is passed in
            // explicitly, so the rows do not touch the shared one.
            MenuBarPreference menuBar(world.files.defaults());
            menuBar.setShow(row.show);
            auto& watch = world.watch();
            // With a state the flag goes through the watch controller. Without one the raw key is
            // written, because the function then gets a null state and can learn the flag from the
            // defaults alone.
            if (row.withState) {
                watch.setSettings(withFlags(watch.settings(), row.background, false));
            } else {
                world.files.set("velmora.watch.backgroundEnabled", row.background);
            }
            if (row.scanning) world.state->setWorkflow(WorkflowState::running({}));
            auto* state = row.withState ? world.state.get() : nullptr;
            QVERIFY2(MenuBarLifecycle::keepsRunningWithoutWindows(state, menuBar, world.files.defaults()) ==
                         row.keeps,
                     row.name);
        }
    }

    // Storing and announcing are separate: assigning the value already held still writes the key
    // but emits no signal, while a real change does both.
    void everyAssignmentOfThePreferenceIsStored() {
        TempDefaults files;
        MenuBarPreference preference(files.defaults());
        QVERIFY(preference.show());
        // The initial true is a default with no key behind it, so finding the key later proves
        // that the assignment wrote it.
        QVERIFY(!files.defaults().contains("velmora.menuBar.show"));
        QSignalSpy changes(&preference, &MenuBarPreference::showChanged);
        preference.setShow(true);
        QVERIFY(files.defaults().flag("velmora.menuBar.show"));
        QCOMPARE(changes.count(), 0);
        preference.setShow(false);
        QVERIFY(files.defaults().contains("velmora.menuBar.show"));
        QVERIFY(!files.defaults().flag("velmora.menuBar.show"));
        QCOMPARE(changes.count(), 1);
    }

    // The preference ends up off in all rows. Outside accessory mode nothing else happens. In
    // accessory mode, idle watching is switched off and the application quits unless a window is
    // visible; with no watching, or with a scan running, it stays and shows its window once.
    void theTrayIconGoingAway() {
        struct Row {
            const char* name;
            bool accessory;
            bool background;
            bool scanning;
            bool windowVisible;
            bool backgroundAfter;
            bool quits;
            int shown;
        };
        const std::vector<Row> rows{
            {"with its window list", false, true, false, false, true, false, 0},
            {"in the tray only, watching", true, true, false, false, false, true, 0},
            {"in the tray only, watching, a window shown", true, true, false, true, false, false, 0},
            {"in the tray only, not watching", true, false, false, false, false, false, 1},
            {"in the tray only, a scan running", true, true, true, false, true, false, 1},
        };
        for (const auto& row : rows) {
            // Qt Test calls init once for the whole function, but the previous row left the
            // preference off and perhaps the accessory policy set.
            init();
            DiskWatchWorld world;
            auto& watch = world.watch();
            watch.start(*world.state);
            world.settle();
            // Set after the start has settled, so the row's flags are the last ones written before
            // the icon is removed.
            watch.setSettings(withFlags(watch.settings(), row.background, false));
            if (row.scanning) world.state->setWorkflow(WorkflowState::running({}));
            if (row.accessory) AppPresence::shared().setActivationPolicy(AppPresence::Policy::accessory);
            host_.visible = row.windowVisible;
            // Cleared after the set-up, so the count covers what itemRemoved asks for.
            host_.shown = 0;
            bool quit = false;
            // Quitting is a callback, so the test can note the request without ending its own
            // process.
            MenuBarLifecycle::itemRemoved(world.state.get(), [&] { quit = true; });
            QVERIFY2(!MenuBarPreference::shared().show(), row.name);
            QVERIFY2(watch.settings().backgroundEnabled() == row.backgroundAfter, row.name);
            QVERIFY2(quit == row.quits, row.name);
            QVERIFY2(host_.shown == row.shown, row.name);
        }
    }

    // The start matches the "in the tray only, watching" row above, which quits. Here a scan
    // begins inside the settings change that itemRemoved makes, so the decision to quit has to
    // look at the scan state again after switching the watch off.
    void aScanStartedWhileTheWatchTurnsOffKeepsTheApplication() {
        DiskWatchWorld world;
        auto& watch = world.watch();
        watch.start(*world.state);
        world.settle();
        // Written before the handler below is connected, so this change does not start the scan
        // early.
        watch.setSettings(withFlags(watch.settings(), true, false));
        MenuBarPreference::shared().setShow(false);
        AppPresence::shared().setActivationPolicy(AppPresence::Policy::accessory);
        host_.visible = false;
        host_.shown = 0;
        // An agent's scan begins as the switch goes off.
        QObject::connect(&watch, &DiskWatchController::settingsChanged, world.state.get(), [&] {
            // The check keeps a further settings change from setting the running workflow a second
            // time.
            if (!world.state->isScanning()) world.state->setWorkflow(WorkflowState::running({}));
        });
        bool quit = false;
        MenuBarLifecycle::itemRemoved(world.state.get(), [&] { quit = true; });
        QVERIFY(!watch.settings().backgroundEnabled());
        QVERIFY(world.state->isScanning());
        QVERIFY(!quit);
        QCOMPARE(host_.shown, 0);
    }

    // A notice needs notifications on and nobody looking: either the main window in front or the
    // open panel suppresses it.
    void aFinishedScansNotice() {
        struct Row {
            const char* name;
            bool notifications;
            bool frontmost;
            bool panel;
            bool posted;
        };
        const std::vector<Row> rows{
            {"notifications off", false, false, false, false},
            {"the main window in front", true, true, false, false},
            {"the panel open", true, false, true, false},
            {"nobody looking", true, false, false, true},
        };
        for (const auto& row : rows) {
            DiskWatchWorld world;
            auto& watch = world.watch();
            watch.start(*world.state);
            world.settle();
            watch.setSettings(withFlags(watch.settings(), false, row.notifications));
            // host_ lives through all rows, so both flags are written every time and no value
            // carries over.
            host_.frontmost = row.frontmost;
            host_.panelVisible = row.panel;
            ScanWorkflowResult result;
            // The two counts differ on purpose: the text compared below is built from 1234, so a
            // notice that used the record count of 1500 would fail.
            result.scanRecordCount = 1500;
            result.fileCount = 1234;
            MenuBarLifecycle::scanFinished(*world.state, result);
            const auto& notices = world.notifications->notices;
            QVERIFY2((notices.size() == 1) == row.posted, row.name);
            if (!row.posted) continue;
            // No automatic-tier caches: no "Review & reclaim".
            QVERIFY2(notices[0].actions == NotificationPoster::actionsOf("velmora.scan.complete.plain"),
                     row.name);
            const auto text = ScanCompleteText::make(1234, 0);
            QVERIFY2(notices[0].title == text.title && notices[0].body == text.body, row.name);
        }
    }

    void reviewReclaimWithoutAPlanShowsTheOverview() {
        DiskWatchWorld world;
        // Starting on a tab other than the Overview matters, because the wait below would
        // otherwise succeed before anything happened.
        world.state->setSelectedTab(AppTab::devCaches);
        MenuBarLifecycle::reviewReclaim(*world.state);
        // The plan is built on the worker pool; without one the Overview shows.
        QVERIFY(QTest::qWaitFor([&] { return world.state->selectedTab() == AppTab::overview; }, 30000));
        QCOMPARE(host_.shown, 1);
        QVERIFY(!world.state->activeSheet());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("MenuBarLifecycle", velmora::test::MenuBarLifecycleTests)

#include "MenuBarLifecycleTests.moc"

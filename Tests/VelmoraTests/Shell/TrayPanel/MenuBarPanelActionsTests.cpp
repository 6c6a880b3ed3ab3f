// The tray panel's twelve actions on a started disk watch: which close the
// panel first and what each calls, stopping the watch with and without a
// reason to keep running, and the updater that Linux builds lack.
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Services/Update/NullUpdateFramework.hpp"
#include "Services/Update/UpdaterController.hpp"
#include "Services/Watch/AppPresence.hpp"
#include "Services/Watch/DiskWatchWorld.hpp"
#include "Services/Watch/MenuBarPreference.hpp"
#include "Services/Watch/WatchWindowing.hpp"
#include "Shell/TrayPanel/MenuBarPanelActions.hpp"

namespace velmora::test {

namespace {

// A started watch, the windows recorded, and the panel's services recording
// into the same list of calls.
struct ActionsWorld {
    // Members are destroyed in reverse order, so the actions go before the updater, the host and
    // the world they were built over.
    DiskWatchWorld world;
    RecordingWindowHost host;
    UpdaterController updater{std::make_shared<NullUpdateFramework>(), {}};
    int settingsOpened = 0;
    int quits = 0;
    MenuBarPanelActions actions;

    ActionsWorld() {
        // WatchWindowing is shared by the whole process and holds a bare pointer to this world's
        // host, so the destructor has to take it back before the host goes.
        WatchWindowing::shared().setWindowHost(&host);
        world.watch().start(*world.state);
        world.settle();
        MenuBarPanelActions::Services services;
        // Closing the panel and opening the settings write into the host's own list, so one
        // comparison checks both what was called and in which order. Quitting only raises a
        // counter and never appears in that list.
        services.closePanel = [this] { host.calls.emplace_back("closePanel"); };
        services.openSettings = [this] {
            ++settingsOpened;
            host.calls.emplace_back("settings");
        };
        services.quit = [this] { ++quits; };
        services.updater = &updater;
        actions = MenuBarPanelActions::make(*world.state, world.watch(), std::move(services));
        // Whatever starting the watch recorded is dropped here, so a test compares only the calls
        // of its own actions.
        host.calls.clear();
    }
    ~ActionsWorld() { WatchWindowing::shared().setWindowHost(nullptr); }
};

using Calls = std::vector<std::string>;

}  // namespace

class MenuBarPanelActionsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Both objects outlive a single test. The tray preference starts off because on its own it is
    // a reason to keep the app running, which would spoil the first row of the stop-watching
    // table.
    void init() {
        AppPresence::shared().setActivationPolicy(AppPresence::Policy::regular);
        MenuBarPreference::shared().setShow(false);
    }
    void cleanup() {
        WatchWindowing::shared().setWindowHost(nullptr);
        MenuBarPreference::shared().setShow(true);
    }

    void whichActionsCloseThePanelAndWhatTheyShow() {
        struct Case {
            const char* name;
            std::function<void(MenuBarPanelActions&)> run;
            Calls calls;
            std::optional<AppTab> tab;
        };
        // An empty list of calls means the panel stays open, and no tab means the selection is not
        // checked for that action.
        const std::vector<Case> cases{
            {"openApp", [](auto& a) { a.openApp(); }, {"closePanel", "show"}, std::nullopt},
            {"reviewReclaim without a plan",
             [](auto& a) { a.reviewReclaim(); },
             {"closePanel", "show"},
             AppTab::overview},
            {"openUnused", [](auto& a) { a.openUnused(); }, {"closePanel", "show"}, AppTab::unused},
            {"openEvent",
             [](auto& a) { a.openEvent(std::int64_t(5)); },
             {"closePanel", "show"},
             AppTab::timeRange},
            {"reviewRule", [](auto& a) { a.reviewRule("npm"); }, {"closePanel", "show"}, AppTab::devCaches},
            {"openSettings", [](auto& a) { a.openSettings(); }, {"closePanel", "settings"}, std::nullopt},
            {"checkForUpdates", [](auto& a) { a.checkForUpdates(); }, {}, std::nullopt},
            {"quit", [](auto& a) { a.quit(); }, {}, std::nullopt},
        };
        for (const auto& c : cases) {
            ActionsWorld w;
            // The storage map is not the expected tab of any row, so a match further down proves
            // that the action moved the selection.
            w.world.state->setSelectedTab(AppTab::storageMap);
            c.run(w.actions);
            // The calls are compared without waiting: the panel must close and the window must
            // show before the action returns, while the tab may follow later.
            QVERIFY2(w.host.calls == c.calls, c.name);
            // A review's plan is built on the worker pool: its answer comes later.
            if (c.tab)
                QVERIFY2(QTest::qWaitFor([&] { return w.world.state->selectedTab() == *c.tab; }, 30000), c.name);
        }
    }

    void quickScanStartsTheQuickScanAndLeavesThePanelOpen() {
        ActionsWorld w;
        w.actions.quickScan();
        QVERIFY(w.world.state->isScanning());
        QCOMPARE(w.world.state->liveScan().kind(), std::string("Quick scan"));
        QVERIFY(w.host.calls.empty());
        // The scan may still be running at this point, so it is stopped, within 30 seconds, before
        // the world under it is destroyed.
        QVERIFY(w.world.state->stopWork(std::chrono::seconds(30)));
    }

    void openEventHandsItsIdOnOrNone() {
        for (const auto id : {std::optional<std::int64_t>(5), std::optional<std::int64_t>()}) {
            ActionsWorld w;
            w.actions.openEvent(id);
            QCOMPARE(w.world.state->pendingGrowthEventId(), id);
        }
    }

    void adjustFloorAsksTheEditorEachTimeAndSelectsTheOverviewOnce() {
        ActionsWorld w;
        w.world.state->setSelectedTab(AppTab::storageMap);
        QSignalSpy tab(w.world.state.get(), &VelmoraAppState::selectedTabChanged);
        // The request is a counter and is compared with its value before the actions. The second
        // call finds the overview already selected, so the tab signal stays at one while the
        // counter still rises by two.
        const int before = w.world.watch().thresholdEditRequest();
        w.actions.adjustFloor();
        w.actions.adjustFloor();
        QCOMPARE(w.world.watch().thresholdEditRequest(), before + 2);
        QCOMPARE(tab.count(), 1);
        QVERIFY(w.world.state->selectedTab() == AppTab::overview);
        QCOMPARE(w.host.calls, (Calls{"closePanel", "show", "closePanel", "show"}));
    }

    void stopWatchingQuitsOnlyWithoutAReasonToStay() {
        struct Case {
            const char* name;
            bool visible;
            bool minimised;
            bool scanning;
            bool trayIcon;
            bool quits;
        };
        // Each row switches on at most one reason to stay, so a failure points to that reason
        // alone.
        const std::vector<Case> cases{
            {"nothing keeps it", false, false, false, false, true},
            {"a visible main window", true, false, false, false, false},
            {"a minimised main window", false, true, false, false, false},
            {"a running scan", false, false, true, false, false},
            {"the tray icon's preference", false, false, false, true, false},
        };
        for (const auto& c : cases) {
            ActionsWorld w;
            auto settings = w.world.watch().settings();
            // The background setting is switched on first, so finding it off afterwards shows that
            // stopping the watch cleared it, whether or not the app quits.
            settings.setBackgroundEnabled(true);
            w.world.watch().setSettings(settings);
            w.host.visible = c.visible;
            w.host.minimised = c.minimised;
            // The preference is written for every row, because it is shared and a value from an
            // earlier row would otherwise carry over.
            MenuBarPreference::shared().setShow(c.trayIcon);
            // Only the state's workflow says that a scan is running; no scan is started, so the
            // row resets it to idle by hand at the end.
            if (c.scanning) w.world.state->setWorkflow(WorkflowState::running({}));
            w.actions.stopWatching();
            QVERIFY2(!w.world.watch().settings().backgroundEnabled(), c.name);
            QVERIFY2((w.quits == 1) == c.quits, c.name);
            QVERIFY2(w.host.calls.empty(), c.name);
            if (c.scanning) w.world.state->setWorkflow(WorkflowState::idle());
        }
    }

    void withoutAnUpdaterUpdateActionsDoNothing() {
        ActionsWorld w;
        // The phase is set by hand to two different values, so the checks show that the action
        // neither ends a check nor begins one.
        w.updater.setPhase(AppUpdatePhase::checking());
        w.actions.checkForUpdates();
        QCOMPARE(w.updater.phase(), AppUpdatePhase::checking());
        w.updater.setPhase(AppUpdatePhase::idle());
        w.actions.checkForUpdates();
        QCOMPARE(w.updater.phase(), AppUpdatePhase::idle());
        w.actions.installUpdate();
        // Installing closes the panel even without an updater. The single entry also shows that
        // the two checks for updates before it left the panel open.
        QCOMPARE(w.host.calls, (Calls{"closePanel"}));
        QCOMPARE(w.updater.phase(), AppUpdatePhase::idle());
    }
};

}  // namespace velmora::test

// The class is declared in a source file and carries Q_OBJECT, so the moc output has to be
// included at the end, after the class definition.
VELMORA_APP_TEST("MenuBarPanelActions", velmora::test::MenuBarPanelActionsTests)

#include "MenuBarPanelActionsTests.moc"

// The update controller over a fake framework and a test clock: what start()
// makes, the launch check, how the framework's events (sent from another
// thread) become the phase, the automatic-install setting, the idle install
// with its relaunch marks, and which windows keep it waiting.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <nlohmann/json.hpp>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "Services/Update/FakeUpdateFramework.hpp"
#include "Services/Update/NullUpdateFramework.hpp"
#include "Services/Update/UpdateRelaunch.hpp"
#include "Services/Update/UpdaterController.hpp"

// The table of the finished-cycle test has a column of this type, and QTest stores and fetches
// column values through Qt's meta-type system.
Q_DECLARE_METATYPE(velmora::AppUpdatePhase)

namespace velmora::test {

namespace {

using namespace std::chrono_literals;

// The wall-clock time that stands for zero on the test clock. Because it is fixed, tests can name
// expected dates exactly, such as this time plus 3 s for a check made by the launch timer.
const Date updaterControllerLaunchTime = Date{std::chrono::seconds{1'800'000'000}};

// A controller over a fake framework, its clock and its defaults.
struct World {
    std::shared_ptr<FakeUpdateFramework> framework = std::make_shared<FakeUpdateFramework>();
    TestClock clock;
    TempDefaults defaults;
    // Added to the clock's time: moves "now" without firing timers.
    std::chrono::milliseconds skew{0};
    bool busy = false;
    bool windowOpen = false;
    // Declared last so that it is destroyed first: its services hold lambdas that read the clock,
    // the skew and the flags above.
    std::unique_ptr<UpdaterController> updater;

    // The lambdas capture this, so a World has to stay at the address where it was built. The
    // configured flag is set before the controller is made, so the controller never sees the other
    // value.
    explicit World(bool configured = true) {
        framework->configured = configured;
        UpdaterController::Services services;
        services.schedule = clock.schedule();
        // Time is the sum of three parts. With the clock at 3 s and a skew of -3 s, "now" is the
        // launch time again, while timers still count from the clock alone.
        services.now = [this] { return updaterControllerLaunchTime + clock.now() + skew; };
        services.defaults = defaults.defaults();
        // The idle-install test expects this same text as the build stored in the relaunch mark.
        services.currentBuild = "41";
        services.busy = [this] { return busy; };
        services.windowOpen = [this] { return windowOpen; };
        updater = std::make_unique<UpdaterController>(framework, std::move(services));
    }

    // An event from the framework's thread, then the queued call it made.
    void send(const std::function<void(UpdaterEventForwarder&)>& callback) {
        // The forwarder is fetched from the fake for each event, and the tests call start() before
        // they send one. A failing QVERIFY here returns from this helper only; the calling test
        // goes on with the failure recorded.
        auto* events = framework->events;
        QVERIFY(events != nullptr);
        // Callers capture their locals by reference, which relies on the callback having finished
        // when this call returns.
        FakeUpdateFramework::onItsThread([&] { callback(*events); });
        // Delivers what the forwarder queued for the main thread. Without it the controller would
        // still show the phase from before the event.
        QCoreApplication::processEvents();
    }
    // Stages an update. The forwarder has to answer true, meaning that it took over the install
    // action. The action may run much later, so whatever it captures by reference must still exist
    // at that time.
    void ready(const std::string& version, std::function<void()> install) {
        send([&](UpdaterEventForwarder& events) { QVERIFY(events.willInstallUpdateOnQuit(version, install)); });
    }
};

}  // namespace

// The class has no fields, and the tests build their own worlds, so nothing carries over from one
// test to the next. A slot with a partner named with _data runs once for each row of that table.
class UpdaterControllerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aBuildWithoutAFrameworkNeverStartsOne() {
        TestClock clock;
        UpdaterController::Services services;
        // Only the schedule is supplied, so the calls below must get by without a defaults store
        // or the busy and window questions.
        services.schedule = clock.schedule();
        UpdaterController updater(std::make_shared<NullUpdateFramework>(), std::move(services));
        QVERIFY(!updater.isAvailable());
        updater.start();
        // The start counts as done even though it armed nothing, which the next line shows by the
        // count of living timers.
        QVERIFY(updater.started());
        QCOMPARE(clock.alive(), std::size_t{0});
        updater.checkInBackground();
        updater.installUpdate();
        // Has no effect without a framework: the setting still reads true below.
        updater.setInstallsAutomatically(false);
        // Well past the 3 s of the launch check and the 60 s steps of the idle install, so a timer
        // armed by mistake would have shown itself.
        clock.advance(10min);
        QCOMPARE(updater.phase(), AppUpdatePhase::idle());
        QVERIFY(updater.installsAutomatically());
        QVERIFY(!updater.canCheckForUpdates());

        // The second way to be unavailable: a framework is there but is not configured. The start
        // must then not even ask it for a controller.
        World unconfigured(false);
        unconfigured.updater->start();
        QVERIFY(!unconfigured.updater->isAvailable());
        QCOMPARE(unconfigured.framework->controllersMade, 0);
        QCOMPARE(unconfigured.clock.alive(), std::size_t{0});
    }

    void startMakesOneControllerAndMirrorsTheFramework() {
        World w;
        // Both values are set before start(), because the start is what copies them into the
        // controller.
        w.framework->state->automatic = false;
        w.framework->state->lastCheck = updaterControllerLaunchTime - 5min;
        w.updater->start();
        // The repeated call must not make a second framework controller; the count stays at 1.
        w.updater->start();
        QCOMPARE(w.framework->controllersMade, 1);
        QVERIFY(!w.updater->installsAutomatically());
        QCOMPARE(w.updater->lastCheck(), std::optional<Date>(updaterControllerLaunchTime - 5min));
        // The can-check flag arrives from the framework's thread as a queued call.
        QVERIFY(!w.updater->canCheckForUpdates());
        QCoreApplication::processEvents();
        QVERIFY(w.updater->canCheckForUpdates());
        // The change alone does not alter what the controller reports. The old value stays until
        // the main thread runs its queue.
        w.framework->setCanCheck(false);
        QVERIFY(w.updater->canCheckForUpdates());
        QCoreApplication::processEvents();
        QVERIFY(!w.updater->canCheckForUpdates());
    }

    void theLaunchCheckRunsThreeSecondsAfterStart_data() {
        QTest::addColumn<int>("phaseBefore");  // 0 idle, 1 available
        QTest::addColumn<bool>("underWay");
        QTest::addColumn<int>("checks");
        QTest::addColumn<QString>("phaseAfter");
        QTest::newRow("idle") << 0 << false << 1 << QStringLiteral("checking");
        // The check still runs, but the phase stays at the known update: a silent check must not
        // hide it behind "checking".
        QTest::newRow("an update already known") << 1 << false << 1 << QStringLiteral("available");
        QTest::newRow("a cycle under way: dropped") << 0 << true << 0 << QStringLiteral("idle");
    }
    void theLaunchCheckRunsThreeSecondsAfterStart() {
        QFETCH(int, phaseBefore);
        QFETCH(bool, underWay);
        QFETCH(int, checks);
        QFETCH(QString, phaseAfter);
        World w;
        // Set before the start, so that the known update is already there when the launch timer
        // fires.
        if (phaseBefore == 1) w.updater->setPhase(AppUpdatePhase::available("1.2"));
        w.framework->state->inProgress = underWay;
        w.updater->start();
        // One millisecond short of the 3 s delay. The next step of 1 ms lands exactly on it, so
        // the two together pin the limit from both sides.
        w.clock.advance(2999ms);
        QCOMPARE(w.framework->state->silentChecks, 0);
        w.clock.advance(1ms);
        QCOMPARE(w.framework->state->silentChecks, checks);
        QCOMPARE(w.updater->phaseName(), phaseAfter);
        // Once only: later checks are the framework's own.
        w.clock.advance(1h);
        QCOMPARE(w.framework->state->silentChecks, checks);
    }

    void aFinishedCycleFailsOnlyOnRealErrors_data() {
        // An empty domain stands for a cycle that ended without an error. Domain and code decide
        // together: 4007 counts as up to date under the framework's own domain but as a failure
        // under another.
        QTest::addColumn<QString>("domain");
        QTest::addColumn<int>("code");
        QTest::addColumn<AppUpdatePhase>("phase");
        const QString own = QString::fromLatin1(FakeUpdateFramework::domain);
        QTest::newRow("no error") << QString() << 0 << AppUpdatePhase::upToDate();
        QTest::newRow("installation cancelled") << own << 4007 << AppUpdatePhase::upToDate();
        QTest::newRow("no update found") << own << 1001 << AppUpdatePhase::upToDate();
        QTest::newRow("4007 of another domain")
            << QStringLiteral("NSURLErrorDomain") << 4007 << AppUpdatePhase::failed("The feed could not be read.");
        QTest::newRow("another code") << own << 2001 << AppUpdatePhase::failed("The feed could not be read.");
    }
    void aFinishedCycleFailsOnlyOnRealErrors() {
        QFETCH(QString, domain);
        QFETCH(int, code);
        QFETCH(AppUpdatePhase, phase);
        World w;
        w.updater->start();
        // Lets the launch check run first, so the phase is "checking" and the change made by the
        // finished cycle can be told from the idle state.
        w.clock.advance(3s);
        QCOMPARE(w.updater->phase(), AppUpdatePhase::checking());
        std::optional<UpdateFramework::Error> error;
        if (!domain.isEmpty()) error = UpdateFramework::Error{domain.toStdString(), code, "The feed could not be read."};
        // The fake's date is moved before the event is sent. The controller has to read it again
        // when the cycle ends, or it would keep the value it had at the start.
        w.framework->state->lastCheck = updaterControllerLaunchTime + 3s;
        w.send([&](UpdaterEventForwarder& events) { events.didFinishUpdateCycle(error); });
        QCOMPARE(w.updater->phase(), phase);
        QCOMPARE(w.updater->lastCheck(), std::optional<Date>(updaterControllerLaunchTime + 3s));
    }

    void eventsReachTheMainThreadAsQueuedCalls() {
        World w;
        w.updater->start();
        std::thread::id seenOn;
        auto* events = w.framework->events;
        FakeUpdateFramework::onItsThread([&] {
            seenOn = std::this_thread::get_id();
            events->didNotFindUpdate();
        });
        QVERIFY(seenOn != std::this_thread::get_id());
        // The event has been raised, but its queued call has not run, so the phase must not have
        // moved yet. This is why the test avoids send(), which would empty the queue at once.
        QCOMPARE(w.updater->phase(), AppUpdatePhase::idle());
        QCoreApplication::processEvents();
        QCOMPARE(w.updater->phase(), AppUpdatePhase::upToDate());
    }

    void aFoundUpdateDownloadsOnlyWithAutomaticInstalls() {
        World w;
        w.framework->state->automatic = false;
        w.updater->start();
        w.send([](UpdaterEventForwarder& events) { events.didFindValidUpdate("2.0"); });
        QCOMPARE(w.updater->phase(), AppUpdatePhase::available("2.0"));
        // The new setting counts from the next found update, with no restart: 2.0 was only
        // offered, 2.1 goes straight to downloading.
        w.updater->setInstallsAutomatically(true);
        QVERIFY(w.updater->installsAutomatically());
        w.send([](UpdaterEventForwarder& events) { events.didFindValidUpdate("2.1"); });
        QCOMPARE(w.updater->phase(), AppUpdatePhase::downloading("2.1"));
    }

    void aRefusedSettingReadsBack() {
        World w;
        w.framework->state->automatic = false;
        // The fake keeps its old value when asked to change it. The controller must then show what
        // the framework holds and not what was requested, and with no change there is no signal.
        w.framework->state->refusesAutomaticChange = true;
        w.updater->start();
        QSignalSpy changed(w.updater.get(), &UpdaterController::installsAutomaticallyChanged);
        w.updater->setInstallsAutomatically(true);
        QVERIFY(!w.updater->installsAutomatically());
        QCOMPARE(changed.count(), 0);
        // The next found update follows the value read back.
        w.send([](UpdaterEventForwarder& events) { events.didFindValidUpdate("2.0"); });
        QCOMPARE(w.updater->phase(), AppUpdatePhase::available("2.0"));
    }

    void aSecondReadyUpdateReplacesTheActionButKeepsTheFirstTime() {
        World w;
        w.updater->start();
        QStringList installs;
        w.ready("1.2", [&] { installs << QStringLiteral("1.2"); });
        // Moves "now" by 10 s without firing a timer. If the second event restarted the wait,
        // readySince would read launch time plus 10 s.
        w.skew = 10s;
        w.ready("1.3", [&] { installs << QStringLiteral("1.3"); });
        QCOMPARE(w.updater->phase(), AppUpdatePhase::ready("1.3"));
        QCOMPARE(w.updater->readySince(), std::optional<Date>(updaterControllerLaunchTime));
        w.updater->installUpdate();
        // Only the newer action runs. The list would hold 1.2 as well if the first action had been
        // kept beside it.
        QCOMPARE(installs, QStringList{QStringLiteral("1.3")});
        // Without a staged update, installing falls back to the framework's windows.
        World none;
        none.updater->start();
        none.updater->installUpdate();
        QCOMPARE(none.framework->state->interactiveChecks, 1);
    }

    void theIdleInstallWaitsForQuietAndMarksTheRelaunch_data() {
        QTest::addColumn<int>("readyAfterMs");  // when the ready event came, after the timer's arming
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("windowOpen");
        QTest::addColumn<int>("installedAtFiring");  // 0: never within five firings
        // After the 3 s shift below, firing n comes 60 × n seconds after the launch time. An
        // update ready at 0 has waited 60 s at the first firing and 120 s at the second, which is
        // enough.
        QTest::newRow("120 s after ready") << 0 << true << false << false << 2;
        // Ready at 0.1 s, the update has waited 119.9 s at the second firing, just under the
        // limit, so it goes in at the third, after 179.9 s.
        QTest::newRow("119.9 s at the second firing") << 100 << true << false << false << 3;
        QTest::newRow("automatic installs off") << 0 << false << false << false << 0;
        QTest::newRow("the index busy or not open") << 0 << true << true << false << 0;
        QTest::newRow("a window open") << 0 << true << false << true << 0;
    }
    void theIdleInstallWaitsForQuietAndMarksTheRelaunch() {
        QFETCH(int, readyAfterMs);
        QFETCH(bool, automatic);
        QFETCH(bool, busy);
        QFETCH(bool, windowOpen);
        QFETCH(int, installedAtFiring);
        World w;
        w.framework->state->automatic = automatic;
        w.busy = busy;
        w.windowOpen = windowOpen;
        w.updater->start();
        // Gets the launch check out of the way, so that the minute steps below meet only the idle
        // timer.
        w.clock.advance(3s);
        // Takes the 3 s back out of "now" and adds the row's delay: for 100 ms the ready time
        // becomes launch time plus 100 ms.
        w.skew = std::chrono::milliseconds(readyAfterMs) - 3s;
        // Declared outside the loop because the install action reads it by reference to learn
        // which firing it runs in.
        int firing = 0;
        int installedAt = 0;
        std::optional<UserDefaults::Date> markedAt;
        std::optional<nlohmann::json> markedBuild;
        w.ready("2.0", [&] {
            installedAt = firing;
            // The marks are read inside the action to prove the order. Reading them after the loop
            // would also pass if they were written after the install.
            markedAt = w.defaults.defaults().date(UpdateRelaunch::hiddenAtKey);
            markedBuild = w.defaults.defaults().object(UpdateRelaunch::hiddenBuildKey);
        });
        // Drops the row's delay again, so the firings fall on whole minutes whatever the ready
        // time was.
        w.skew = -3s;
        for (firing = 1; firing <= 5 && installedAt == 0; ++firing) w.clock.advance(60s);
        QCOMPARE(installedAt, installedAtFiring);
        if (installedAtFiring == 0) {
            // An install that is still waiting must not leave a relaunch mark behind.
            QVERIFY(!w.defaults.defaults().contains(UpdateRelaunch::hiddenAtKey));
            return;
        }
        // The marks were there before the install ran.
        const auto at = updaterControllerLaunchTime + w.clock.now() - 3s;
        // Stored dates have millisecond precision, so the expected time is cut to it. An install
        // at the second firing happens with the clock at 123 s, which gives launch time plus 120
        // s.
        QCOMPARE(markedAt, std::optional<UserDefaults::Date>(std::chrono::time_point_cast<std::chrono::milliseconds>(at)));
        QCOMPARE(markedBuild, std::optional<nlohmann::json>(nlohmann::json("41")));
    }

    void windowsThatKeepTheInstallWaiting() {
        const auto make = [](Qt::WindowFlags flags) {
            auto window = std::make_unique<QWindow>();
            window->setFlags(flags);
            window->resize(200, 120);
            return window;
        };
        auto main = make(Qt::Window);
        auto frameless = make(Qt::Window | Qt::FramelessWindowHint);
        auto tool = make(Qt::Tool);
        // Has the same flags as the frameless window above. It differs only in being passed as the
        // second argument, and that alone makes it count when it is shown.
        auto panel = make(Qt::Window | Qt::FramelessWindowHint);
        const QList<QWindow*> all{main.get(), frameless.get(), tool.get(), panel.get()};
        QVERIFY(!UpdaterController::hasOpenWindow(all, panel.get()));
        // A visible frameless window and a visible tool window do not hold back the install.
        frameless->show();
        tool->show();
        QVERIFY(!UpdaterController::hasOpenWindow(all, panel.get()));
        // The main window has not been shown at this point, so being minimized has to count as
        // open by itself.
        main->setWindowStates(Qt::WindowMinimized);
        QVERIFY(UpdaterController::hasOpenWindow(all, panel.get()));
        main->setWindowStates(Qt::WindowNoState);
        main->show();
        QVERIFY(UpdaterController::hasOpenWindow(all, panel.get()));
        // With the main window gone again, the panel is the only one left that can make the answer
        // true.
        main->hide();
        panel->show();
        QVERIFY(UpdaterController::hasOpenWindow(all, panel.get()));
        panel->hide();
        QVERIFY(!UpdaterController::hasOpenWindow(all, panel.get()));
        // Before the index opens the application state does not exist: busy.
        QVERIFY(UpdaterController::indexBusy(nullptr));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("UpdaterController", velmora::test::UpdaterControllerTests)

#include "UpdaterControllerTests.moc"

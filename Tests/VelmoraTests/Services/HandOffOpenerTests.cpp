// The opener of agents' proposals on a fixture index, with an injected clock,
// defaults file and reclaim activity: each refusal of the gate (the scan
// picker's delete confirmation counts, a popover does not), the cool-down
// after a dismissal through the window's own sheet closing and across a
// restart, plans whose items are gone or protected, app removals, and calls
// that were stopped.
#include <thread>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "AppTreeFixture.hpp"
#include "Apps/AppRollupStore.hpp"
#include "Design/Components/ModalPopups.hpp"
#include "Design/DesignRuntime.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "HandOff/ReclaimHandOffCooldownStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Protection/ProtectionStore.hpp"
#include "ScanFixture.hpp"
#include "Services/Bridge/ReclaimHandOffHop.hpp"
#include "Services/Bridge/ReclaimHandOffOpener.hpp"
#include "Shell/MainWindowShell.hpp"
#include "State/AppRemovalModel.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Kind = ReclaimHandOffRefusal::Kind;

namespace {

// The plist, the installed-app list, the rollup row and the removal requests all use this id, so
// the removal tests depend on it being the same in each place.
constexpr const char* fixtureBundleId = "org.fixture.app";

// Builds a row under scan "S" with detector "gradle", the pair that the request from
// HandOffWorld::gradle() names. A row with another scan id or detector name would not belong to
// what that request asks for.
DevCacheRecord gradleRow(const std::string& path, std::int64_t size) {
    DevCacheRecord record;
    record.scanId = "S";
    record.detectorName = "gradle";
    record.path = path;
    record.safety = "confirm";
    record.sizeBytes = size;
    record.cleanCommandJSON = CleanCommand::removeDirectory().jsonText();
    return record;
}

// An index whose scan "S" holds three gradle folders and one application
// installed in the home folder's Applications, the state over it, an opener
// on an injected clock, defaults file and reclaim activity, and the window's
// shell that closes its sheets.
struct HandOffWorld {
    // Members are destroyed in reverse order, so the shell and the opener go before the state, and
    // the state before the store and the temporary folder. The folder has to come first also
    // because h is computed from it. Keep this order when adding members.
    TempDir dir;
    TempDefaults files;
    QThreadPool pool;
    std::string h = (dir.path() / "h").string();
    std::shared_ptr<IndexStore> store;
    std::unique_ptr<VelmoraAppState> state;
    // The opener reads this through a lambda on each call, so a test moves time by assigning to it
    // and never sleeps. The start value lies after the scan's own times near 1'800'000'000.
    ReclaimHandOffOpener::Time now =
        std::chrono::system_clock::time_point(std::chrono::seconds(1'900'000'000));
    ReclaimActivity activity;
    int raised = 0;
    // Each lookup about applications gets a fixed answer here: one installed app, no running
    // processes, no signing information. The result therefore does not depend on what the test
    // machine has installed or running.
    AppRemovalModel removals{[this](const std::string& home) {
        return AppRemovalEnvironment(
            home, "org.example.velmora",
            [this] {
                return std::vector<InstalledApp>{{appPath(), fixtureBundleId, "Fixture"}};
            },
            [] { return std::vector<RunningProcess>{}; }, [] { return std::set<std::string>{}; },
            [](const std::string&) { return std::optional<AppSigningInfo>{}; },
            [](const std::string&) { return std::optional<std::string>{}; },
            [](const std::string&) { return true; }, [](const std::string&) { return std::int64_t{4096}; });
    }};
    std::unique_ptr<ReclaimHandOffOpener> opener;
    // Declared after the opener because its close callback reaches into it; the shell is thus gone
    // before the opener is.
    std::unique_ptr<MainWindowShell> shell;

    HandOffWorld() {
        // The folders must really exist on disk and not just in the index: a plan whose folders
        // are gone is refused with nothingToReview.
        for (const auto* folder : {"g1", "g2", "g3"}) fs::create_directories(dir.path() / "h" / folder);
        makeApp(appPath(), xmlPlist({{"CFBundleIdentifier", fixtureBundleId}, {"CFBundleName", "Fixture"}}));
        store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        ScanSummaryStore::writeScanMetadata(*store, "S", dateFromUnix(1'800'000'000, 0), {h});
        writeRecords(*store, "S", h, 0, 2);
        ScanSummaryStore::markScanComplete(*store, "S", dateFromUnix(1'800'000'100, 0));
        // The sizes are 100, 200 and 300 for g1, g2 and g3. They differ so that a total shows
        // which folders were counted: without g1 it is 500.
        for (int i = 1; i <= 3; ++i)
            DevCacheStore::write(*store, gradleRow(h + "/g" + std::to_string(i), i * 100));
        AppRollupStore::write(*store, AppRollup{std::nullopt, "S", fixtureBundleId, "Fixture", 8192, "{}"});
        // The fixture's h stands in as the home folder, and the pool belongs to this struct so
        // that the destructor can wait for its work.
        AppStateEnvironment environment{files.defaults(), h, &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
        opener = makeOpener();
        MainWindowShellServices services;
        services.activity = &activity;
        // The callback looks up the opener member at the time a sheet closes, not when the shell
        // is built. A test can therefore replace the opener and the same shell will report
        // dismissals to the new one.
        services.reclaimSheetClosed = [this](const ReclaimSession& session) { opener->sheetClosed(session); };
        shell = std::make_unique<MainWindowShell>(services);
        shell->setState(state.get());
    }
    // Waits for background work while all members are still alive. The pool's own destructor would
    // wait too, but it runs only after the state and the store, declared later, are already
    // destroyed.
    ~HandOffWorld() { pool.waitForDone(); }

    std::string appPath() const { return h + "/Applications/Fixture.app"; }

    // Each call gives a fresh opener over the same defaults file, clock and activity. Only what
    // was written to the defaults carries over from an earlier opener, which is how the tests
    // imitate a restart.
    std::unique_ptr<ReclaimHandOffOpener> makeOpener() {
        return std::make_unique<ReclaimHandOffOpener>(ReclaimHandOffOpener::Services{
            [this] { return now; }, files.defaults(), &activity, [this] { ++raised; }, &removals});
    }

    static ReclaimHandOffRequest request(ReclaimSelector selector) {
        return ReclaimHandOffRequest{{selector}, {"spec"}, "S"};
    }
    static ReclaimHandOffRequest gradle() { return request(ReclaimSelector::devCache("gradle")); }

    // Turns the callback style of open() into a plain return value by running the event loop until
    // the answer arrives, for at most 30 seconds. A timeout ends the process: QVERIFY cannot be
    // used in a function that returns a value, and a late callback would write to a local variable
    // that no longer exists.
    ReclaimHandOffAnswer ask(const ReclaimHandOffRequest& request, std::stop_token stop = {}) {
        std::optional<ReclaimHandOffAnswer> answer;
        opener->open(request, *state, stop, [&](ReclaimHandOffAnswer a) { answer = std::move(a); });
        if (!QTest::qWaitFor([&] { return answer.has_value(); }, 30000)) qFatal("the opener did not answer");
        return *answer;
    }

    // A cleanup of the shown plan that ran to its end.
    void runShownPlan() {
        // Needs a cleanup plan on screen. With an app removal showing, std::get throws, and with
        // no sheet there is nothing to dereference.
        const auto& plan = std::get<ActiveSheet::Plan>(state->activeSheet()->value).plan;
        // The session is made from the shown plan itself, so that when the sheet closes the opener
        // can tell that this proposal was run and not dismissed.
        auto ran = ReclaimSession::make(plan);
        ran->setOutcome(ReclaimOutcome("S", {}));
        activity.setSession(std::move(ran));
    }

    // The user dismisses the shown sheet.
    void closeSheet() { shell->closeSheet(); }
};

// A cleanup session of some other plan.
std::shared_ptr<ReclaimSession> session(std::optional<ReclaimSession::Busy> busy, bool ended,
                                        bool updatingTotals) {
    // The plan is empty because the gate is tested on the session's flags alone: busy, ended, and
    // totals still updating.
    auto made = ReclaimSession::make(ReclaimPlan{});
    made->setBusy(busy);
    if (ended) made->setOutcome(ReclaimOutcome("S", {}));
    made->setUpdatingTotals(updatingTotals);
    return made;
}

// An empty result means there was no refusal, so a table row can hold the expected kind or nothing
// and be compared in one step.
std::optional<Kind> refusalKind(const ReclaimHandOffAnswer& answer) {
    if (!answer.refusal) return std::nullopt;
    return answer.refusal->kind();
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Those that ask an opener build their own
// HandOffWorld, so that a sheet left open or a cool-down in one cannot change the answer in
// another.
class HandOffOpenerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aPlanOpensForReviewAndRaisesTheWindow() {
        HandOffWorld world;
        const auto answer = world.ask(HandOffWorld::gradle());
        QVERIFY(answer.opened.has_value());
        // One item for each of the three gradle folders; the application in the same scan is not
        // counted.
        QCOMPARE(answer.opened->itemCount, std::int64_t{3});
        QCOMPARE(world.raised, 1);
        const auto& sheet = world.state->activeSheet();
        QVERIFY(sheet && std::holds_alternative<ActiveSheet::Plan>(sheet->value));
        const auto& planId = std::get<ActiveSheet::Plan>(sheet->value).plan.id;
        QCOMPARE(answer.opened->planId, planId);
        QVERIFY(world.opener->ledger().isProposal(planId));
    }

    void theGateRefusesWhileACleanupRunsOrASheetIsOpen() {
        // The undo row and the totals row both have an outcome already, so an outcome alone does
        // not open the gate. Only the last row, ended with nothing busy and no totals pending,
        // lets the proposal through.
        const struct {
            const char* name;
            std::shared_ptr<ReclaimSession> session;
            std::optional<Kind> refusal;  // none: opened
        } cleanups[] = {
            {"a running cleanup", session(ReclaimSession::Busy::running, false, false), Kind::cleanupRunning},
            {"an undo", session(ReclaimSession::Busy::undoing, true, false), Kind::cleanupRunning},
            {"totals still updating", session(std::nullopt, true, true), Kind::cleanupRunning},
            {"a cleanup that ended", session(std::nullopt, true, false), std::nullopt},
        };
        for (const auto& row : cleanups) {
            // A new world for each row, since a proposal that opens leaves its sheet showing.
            HandOffWorld world;
            world.activity.setSession(row.session);
            const auto answer = world.ask(HandOffWorld::gradle());
            QVERIFY2(refusalKind(answer) == row.refusal, row.name);
            // The sheet must be there exactly when no refusal is expected, so a refusal that still
            // opened something would fail too.
            QVERIFY2(world.state->activeSheet().has_value() == !row.refusal, row.name);
        }
        {
            HandOffWorld world;
            // A sheet that has nothing to do with proposals blocks them just the same.
            world.state->setActiveSheet(ActiveSheet{ActiveSheet::Drives{}});
            QCOMPARE(refusalKind(world.ask(HandOffWorld::gradle())), std::optional<Kind>(Kind::sheetOpen));
            QVERIFY(world.opener->ledger().proposals.empty());
            QCOMPARE(world.raised, 0);
        }
        {  // A proposal already showing refuses the next one.
            HandOffWorld world;
            QVERIFY(world.ask(HandOffWorld::gradle()).opened);
            QCOMPARE(refusalKind(world.ask(HandOffWorld::gradle())), std::optional<Kind>(Kind::sheetOpen));
        }
    }

    // The scan picker's delete confirmation (a modal popup) counts as a
    // sheet; the info popover does not.
    void theDeleteConfirmationRefusesAndAPopoverDoesNot() {
        QQmlEngine engine;
        DesignRuntime::prepare(engine);
        QQmlComponent component(&engine);
        // The two aliases make the picker and the popover readable as properties of the root
        // window, which is how the C++ side reaches them below.
        component.setData(R"(
            import QtQuick
            import Velmora.Design
            import Velmora.Shell
            Window {
                width: 800; height: 600
                property alias picker: picker
                property alias popover: popover
                ScanPicker { id: picker; appState: null }
                InfoPopover { id: popover; paragraphs: ["A paragraph"] }
            })",
                          QUrl(QStringLiteral("qrc:/HandOffOpenerTests.qml")));
        std::unique_ptr<QObject> window(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        // Qt Quick popups open inside a window, so it has to be shown before either of them is
        // opened.
        qobject_cast<QQuickWindow*>(window.get())->show();
        auto* confirmation =
            window->property("picker").value<QObject*>()->property("deleteDialog").value<QObject*>();
        auto* popover = window->property("popover").value<QObject*>();
        QVERIFY(confirmation != nullptr);

        HandOffWorld world;
        QMetaObject::invokeMethod(popover, "open");
        // "opened" becomes true only after any opening transition has finished, so the check polls
        // while the event loop runs.
        QTRY_VERIFY(popover->property("opened").toBool());
        QVERIFY(!ModalPopups::shared().anyOpen());
        QVERIFY(world.ask(HandOffWorld::gradle()).opened);
        // Marking the plan as run before closing its sheet keeps a cool-down from starting. The
        // refusal further down can then come only from the dialog.
        world.runShownPlan();
        world.closeSheet();

        QMetaObject::invokeMethod(confirmation, "open");
        QTRY_VERIFY(ModalPopups::shared().anyOpen());
        // The state has no active sheet at this point, so the answer has to come from the shared
        // record of modal popups.
        QVERIFY(ReclaimHandOffOpener::anySheetOpen(*world.state));
        QCOMPARE(refusalKind(world.ask(HandOffWorld::gradle())), std::optional<Kind>(Kind::sheetOpen));
        // ModalPopups::shared() is not part of the world, so the dialog is closed again and the
        // release is checked before the test ends.
        QMetaObject::invokeMethod(confirmation, "close");
        QTRY_VERIFY(!ModalPopups::shared().anyOpen());
        QVERIFY(!ReclaimHandOffOpener::anySheetOpen(*world.state));
    }

    void aDismissedProposalCoolsDownForAMinute() {
        HandOffWorld world;
        const auto start = world.now;
        QVERIFY(world.ask(HandOffWorld::gradle()).opened);
        world.closeSheet();
        QVERIFY(world.opener->ledger().proposals.empty());
        QCOMPARE(world.opener->ledger().lastDismissal, std::optional(start));
        // Times count from the dismissal. After 10 seconds 50 are left; after 59.5 the remaining
        // half second is rounded up to 1, so a refusal does not report 0; at exactly 60 the
        // proposal is accepted. That row must stay last because it opens a sheet.
        const struct {
            double after;
            std::optional<std::int64_t> secondsLeft;  // none: accepted
        } rows[] = {{10, 50}, {59.5, 1}, {60, std::nullopt}};
        for (const auto& row : rows) {
            // The offset goes through a double because one row uses half a second, then is cast to
            // the clock's own unit.
            world.now = start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                    std::chrono::duration<double>(row.after));
            const auto answer = world.ask(HandOffWorld::gradle());
            if (row.secondsLeft) {
                // All rows share one world, so the second row also shows that being refused does
                // not restart the minute: the refusal at 10 seconds leaves 1 second at 59.5, not
                // more.
                QCOMPARE(refusalKind(answer), std::optional<Kind>(Kind::coolingDown));
                QCOMPARE(answer.refusal->secondsLeft(), *row.secondsLeft);
            } else {
                QVERIFY(answer.opened);
            }
        }
    }

    void aDismissalInTheFutureOrAPlanThatRanStartsNoCooldown() {
        {
            HandOffWorld world;
            // A stored dismissal can lie ahead of the clock, for example when the clock was set
            // back. Counted plainly, 30 seconds ahead would mean a wait of 90 seconds; instead it
            // is disregarded. The opener is rebuilt after the save so that it starts from the
            // stored time.
            ReclaimHandOffCooldownStore(world.files.defaults()).save(world.now + 30s);
            world.opener = world.makeOpener();
            QVERIFY(world.ask(HandOffWorld::gradle()).opened);
        }
        {
            HandOffWorld world;
            const auto ran = world.ask(HandOffWorld::gradle());
            QVERIFY(ran.opened);
            world.runShownPlan();
            world.closeSheet();
            QVERIFY(!world.opener->ledger().lastDismissal);
            QVERIFY(world.opener->ledger().isProposal(ran.opened->planId));  // a proposal that ran stays one
            // Five seconds is well inside the minute, so opening here proves that no cool-down is
            // running.
            world.now += 5s;
            QVERIFY(world.ask(HandOffWorld::gradle()).opened);
        }
    }

    void theCooldownSurvivesARestart() {
        HandOffWorld world;
        QVERIFY(world.ask(HandOffWorld::gradle()).opened);
        world.closeSheet();
        QVERIFY(world.files.defaults().contains(std::string(ReclaimHandOffCooldownStore::key)));
        world.opener = world.makeOpener();  // the application starts again
        // Of the 60 seconds 20 have passed, so 40 must be left. The new opener can know this only
        // from the defaults file.
        world.now += 20s;
        const auto answer = world.ask(HandOffWorld::gradle());
        QCOMPARE(refusalKind(answer), std::optional<Kind>(Kind::coolingDown));
        QCOMPARE(answer.refusal->secondsLeft(), std::int64_t{40});
    }

    void aPlanWhoseItemsAreGoneOpensNothing() {
        HandOffWorld world;
        // The index rows stay as they were; only the disk changes. The refusal therefore depends
        // on looking at the folders and not just at the recorded scan.
        for (const auto* folder : {"g1", "g2", "g3"}) fs::remove_all(fs::path(world.h) / folder);
        const auto answer = world.ask(HandOffWorld::gradle());
        QCOMPARE(refusalKind(answer), std::optional<Kind>(Kind::nothingToReview));
        QVERIFY(!world.state->activeSheet());
        QVERIFY(world.opener->ledger().proposals.empty());
        QCOMPARE(world.raised, 0);
    }

    void protectedItemsAnswerTheShownPlansCounts() {
        HandOffWorld world;
        ProtectionList list;
        // The list is saved after the state was built, so the plan has to take account of
        // protection stored later.
        list.add(world.h + "/g1", ProtectionKind::protected_, {}, world.h);
        ProtectionStore(*world.store).save(list);
        const auto answer = world.ask(HandOffWorld::gradle());
        QVERIFY(answer.opened);
        QCOMPARE(answer.opened->itemCount, std::int64_t{2});
        QCOMPARE(answer.opened->protectedCount, std::int64_t{1});
        // g1 with its 100 bytes is left out, which leaves 200 + 300 = 500. The protected folder is
        // reported in its own count and is not among the items of the shown plan.
        QCOMPARE(answer.opened->totalBytes, std::int64_t{500});
        const auto& shown = std::get<ActiveSheet::Plan>(world.state->activeSheet()->value).plan;
        QCOMPARE(static_cast<std::int64_t>(shown.items.size()), answer.opened->itemCount);
    }

    void anAppRemovalOpensItsSheetOrNamesTheMissingApp() {
        HandOffWorld world;
        // The id is well formed but no application in the scan has it. The refusal names the id
        // that was asked for and opens no sheet.
        const auto unknown = world.ask(HandOffWorld::request(ReclaimSelector::appBundle("com.example.nope")));
        QCOMPARE(refusalKind(unknown), std::optional<Kind>(Kind::appRemovalRefused));
        QCOMPARE(unknown.refusal->text(), std::string("No app with app id com.example.nope in this scan."));
        QVERIFY(!world.state->activeSheet());

        // Asked at the same clock time as the refused request, so this also shows that a refusal
        // starts no cool-down.
        const auto answer = world.ask(HandOffWorld::request(ReclaimSelector::appBundle(fixtureBundleId)));
        QVERIFY2(answer.opened, answer.refusal ? answer.refusal->message().c_str() : "");
        QCOMPARE(answer.opened->appName, std::optional<std::string>("Fixture"));
        const auto& sheet = world.state->activeSheet();
        QVERIFY(sheet && std::holds_alternative<ActiveSheet::AppRemoval>(sheet->value));
        const auto& shown = std::get<ActiveSheet::AppRemoval>(sheet->value);
        QCOMPARE(shown.removal.bundleId, std::string(fixtureBundleId));
        QCOMPARE(shown.plan.id, answer.opened->planId);
        QVERIFY(world.opener->ledger().isProposal(answer.opened->planId));
        // Two requests were made but the window was raised once: the refused one did not raise it.
        QCOMPARE(world.raised, 1);
        // Dismissed without running, the removal cools down as a plan does.
        world.closeSheet();
        QVERIFY(!world.opener->ledger().isProposal(answer.opened->planId));
        QCOMPARE(world.opener->ledger().lastDismissal, std::optional(world.now));
    }

    void aStoppedCallOpensNothing() {
        // Plans and app removals open different kinds of sheet, so both are checked for the stop.
        for (const auto& request :
             {HandOffWorld::gradle(), HandOffWorld::request(ReclaimSelector::appBundle(fixtureBundleId))}) {
            HandOffWorld world;
            std::stop_source stop;
            // The stop is requested before the call starts, so the outcome does not depend on
            // timing.
            stop.request_stop();
            const auto answer = world.ask(request, stop.get_token());
            QCOMPARE(refusalKind(answer), std::optional<Kind>(Kind::couldNotBuild));
            QCOMPARE(answer.refusal->text(), std::string("the request timed out"));
            QVERIFY(!world.state->activeSheet());
            QVERIFY(world.opener->ledger().proposals.empty());
            QCOMPARE(world.raised, 0);
        }
    }

    // Through the hop: a call stopped before the main thread ran it does
    // nothing; a running one hands its answer back to the waiting thread.
    void theHopRunsOnTheMainThreadAndDropsAStoppedCall() {
        int ran = 0;
        std::optional<ReclaimHandOffAnswer> stopped;
        std::stop_source stop;
        stop.request_stop();
        // The hop is called from a second thread because it makes its caller wait for an answer
        // from the main thread.
        std::thread caller([&] {
            stopped = ReclaimHandOffHop::onMainActor(
                QCoreApplication::instance(),
                [&](std::stop_token, ReclaimHandOffHop::Answered answered) {
                    ++ran;
                    answered(ReclaimHandOffAnswer::refused(ReclaimHandOffRefusal::sheetOpen()));
                },
                stop.get_token());
        });
        // The join blocks the main thread, so no event can run meanwhile. The stopped call must
        // come back by itself; if it waited for the main thread, the two would wait for each other
        // forever.
        caller.join();
        // Gives anything still queued for the main thread a chance to run before the counter is
        // checked. Without this, a call that was merely late would look like one that was dropped.
        QTest::qWait(0);
        QCOMPARE(ran, 0);
        QVERIFY(stopped && stopped->refusal && stopped->refusal->text() == "the request timed out");

        std::optional<ReclaimHandOffAnswer> answered;
        const auto mainThread = std::this_thread::get_id();
        std::thread::id ranOn;
        std::thread second([&] {
            answered = ReclaimHandOffHop::onMainActor(
                QCoreApplication::instance(),
                [&](std::stop_token, ReclaimHandOffHop::Answered done) {
                    ranOn = std::this_thread::get_id();
                    done(ReclaimHandOffAnswer::refused(ReclaimHandOffRefusal::sheetOpen()));
                },
                {});
        });
        // Polling runs the event loop, which the queued call needs in order to execute here.
        // Joining before the answer is in would block the very thread that has to produce it.
        QTRY_VERIFY(answered.has_value());
        second.join();
        // The body ran on the main thread although the call was made from the second one.
        QCOMPARE(ranOn, mainThread);
        QCOMPARE(answered->refusal->kind(), Kind::sheetOpen);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("HandOffOpener", velmora::test::HandOffOpenerTests)

#include "HandOffOpenerTests.moc"

// The application state's unused items: loading a scan's stored items from a
// real index (Trash items whose path is gone left out), recomputing with a
// scripted engine whose partial reports arrive from several threads out of
// order, the order in which the four fields change, a scan switched during a
// recompute, a failed or stopped evaluation, the real engine over a scan made
// by velmora-scan, and plans for chosen paths.
#include <condition_variable>
#include <mutex>
#include <thread>

#include <QSignalSpy>
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "BuiltPlan.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "OwnRead.hpp"
#include "Platform/CancellationError.hpp"
#include "Platform/FileExistence.hpp"
#include "ScanFixture.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"
#include "Unused/UnusedStore.hpp"
#include "UnusedItemFixture.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "TestBuildPaths.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

// Steps the recompute of unused items through its stages with an engine that the tests can hold
// and let go. refreshUnused starts the engine off the test's thread; the engine sends its partial
// reports, counts itself as sent and blocks until release or a stop request. Between waitSent and
// release a test can look at the state, switch the scan or quit. UnusedWorld ties index, pool,
// engine and state together, and ChangeLog writes down the signals in order. The partial reports
// must be set before refreshUnused and the final report before release. Two tests do without the
// script: one filters items directly, one runs the real engine.
UnusedItem commandItem(std::string path, std::int64_t size) {
    auto item = plainItem(UnusedKind::unreferencedDockerImage, std::move(path), size);
    item.suggestedAction = UnusedAction::shell("/usr/bin/docker", {"image", "rm", "x"});
    return item;
}

// A scripted engine: on each refresh it sends its partial reports, each from
// a thread of its own and one after the other, then waits until the test
// lets it end (or stops it), then stores its report or fails. Loads read the
// real index.
class ScriptedEngine final : public UnusedRefreshing {
public:
    // The share of finished to total becomes the progress: 1 of 4 shows as 0.25.
    struct Partial {
        int finished = 0;
        int total = 0;
        std::vector<UnusedItem> items;
    };

    // The store pointer is moved into store_, so stored_ is built from the member and not from the
    // emptied parameter.
    explicit ScriptedEngine(std::shared_ptr<IndexStore> store)
        : store_(std::move(store)), stored_(UnusedRefreshing::system(store_)) {}

    // Loads go through the system implementation, so what a test or this engine wrote comes back
    // by the same path the application uses.
    Result load(const std::string& scanId) override { return stored_->load(scanId); }

    // Runs on a thread of the state's choosing and blocks it until the test acts. It ends in one
    // of four ways: a report stored, nothing stored because the script has none for this scan, an
    // error, or a cancellation.
    void refresh(const std::string& scanId, const OnCollector&, const OnPartial& onPartial,
                 std::stop_token stop) override {
        {
            // The lock covers just these two writes and is given back before the reports go out,
            // so it is not held while the state's callback runs.
            const std::lock_guard guard(lock_);
            refreshed.push_back(scanId);
            lastPartial = onPartial;
        }
        for (const auto& partial : partials) {
            // Each report comes from a new thread, and joining it before the next keeps the order
            // of the list. The join also keeps the captured references valid for as long as the
            // thread uses them.
            std::thread([&] {
                onPartial(reportOf(scanId, partial.items), partial.finished, partial.total);
            }).join();
        }
        std::unique_lock waiting(lock_);
        // Counted once every callback has returned. A test that has seen the count knows that all
        // reports were handed over, though not that the state has applied them.
        ++sent_;
        waitCondition_.notify_all();
        // The wait gives up the lock while it sleeps, so waitSent and release can take it. It
        // returns the value of the condition: false means that a stop was requested while
        // released_ was still unset.
        const bool stopped = !waitCondition_.wait(waiting, stop, [&] { return released_; });
        // One release ends one refresh. Without the reset, a recompute of B that follows A would
        // run through without stopping for the test.
        released_ = false;
        // Tested before the failure and before the write, so a stopped refresh leaves the index as
        // it was.
        if (stopped) throw CancellationError();
        if (fails) throw std::runtime_error("The index could not be written.");
        if (auto found = reports.find(scanId); found != reports.end()) {
            UnusedStore::writeUnusedReport(*store_, found->second);
        }
    }

    // Waits until `count` refreshes have sent their partial reports.
    void waitSent(std::size_t count = 1) {
        // The count runs over the engine's whole life, so waiting for the second refresh takes 2.
        // This blocks the test's thread without processing Qt events, so updates queued for the
        // state stay queued until the test turns the event loop.
        std::unique_lock waiting(lock_);
        waitCondition_.wait(waiting, [&] { return sent_ >= count; });
    }

    // The flag is set under the lock and tested by the waiting engine, so a release that comes
    // before the engine begins to wait is not lost.
    void release() {
        const std::lock_guard guard(lock_);
        released_ = true;
        waitCondition_.notify_all();
    }

    // The engine reads this list without a lock, so it has to be complete before refreshUnused and
    // left alone while a refresh sends.
    std::vector<Partial> partials;
    std::map<std::string, UnusedReport> reports;  // stored at the end, by scan
    bool fails = false;
    // One entry per refresh in the order they began, which shows whether a second recompute really
    // reached the engine.
    std::vector<std::string> refreshed;
    OnPartial lastPartial;

private:
    // Must stay ahead of stored_, because members are initialized in the order of their
    // declaration and stored_ is built from this one.
    std::shared_ptr<IndexStore> store_;
    std::shared_ptr<UnusedRefreshing> stored_;
    std::mutex lock_;
    // The _any variant is needed for the wait that takes a stop token. Engine and test sleep on
    // the same variable, so both sides wake everyone and each tests its own condition.
    std::condition_variable_any waitCondition_;
    bool released_ = false;
    std::size_t sent_ = 0;
};

struct UnusedWorld {
    TempDir dir;
    TempDefaults files;
    QThreadPool pool;
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
    std::shared_ptr<ScriptedEngine> engine = std::make_shared<ScriptedEngine>(store);
    std::unique_ptr<VelmoraAppState> state;
    std::string live;  // a folder whose files exist

    explicit UnusedWorld(bool scripted = true) {
        // A scripted refresh keeps one thread blocked until it is released. The second thread
        // leaves room for other work on the pool in the meantime.
        pool.setMaxThreadCount(2);
        live = (dir.path() / "live").string();
        // All three scans are complete and have the same creation time. The tests choose among
        // them by id, so age plays no part.
        for (const std::string id : {"A", "B", "C"}) {
            const Date created = dateFromUnix(1'800'000'000, 0);
            ScanSummaryStore::writeScanMetadata(*store, id, created, {live});
            writeRecords(*store, id, live, 0, 1);
            ScanSummaryStore::markScanComplete(*store, id, created + std::chrono::seconds(5));
        }
        AppStateEnvironment environment{files.defaults(), dir.path().string(), &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        // With scripted false the environment's own engine setting is left as it is, and the state
        // works with the real engine.
        if (scripted) environment.unused = engine;
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
    }

    // A file that exists, as a Trash-moved item.
    UnusedItem liveItem(const std::string& name, std::int64_t size) {
        const auto path = live + "/" + name;
        // The file only has to exist. It holds one byte, and the size a test passes in is a figure
        // for the item alone.
        writeFile(path, "x");
        return plainItem(UnusedKind::neverOpenedDownload, path, size);
    }

    void run(const std::function<void(VelmoraAppState::Done)>& operation) {
        bool done = false;
        operation([&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
    }
};

// Keeps the order of the items, so comparing two results checks the order as well as the members.
std::vector<std::string> pathsOf(const std::vector<UnusedItem>& items) {
    std::vector<std::string> paths;
    for (const auto& item : items) paths.push_back(item.path);
    return paths;
}

// Every change of the four fields, in order, with the value it left.
struct ChangeLog {
    std::vector<std::string> lines;

    // The slots keep the address of this log and of the state, so the log has to stay where it was
    // constructed. They read the value when the signal comes, which also shows that the state sets
    // a field before it announces it.
    explicit ChangeLog(VelmoraAppState& state, QObject* context) {
        QObject::connect(&state, &VelmoraAppState::isComputingUnusedChanged, context, [this, &state] {
            lines.push_back(state.isComputingUnused() ? "computing" : "idle");
        });
        QObject::connect(&state, &VelmoraAppState::unusedProgressChanged, context, [this, &state] {
            const auto& progress = state.unusedProgress();
            // std::to_string writes six decimals, so 0.25 becomes "0.250000" and its first four
            // characters are "0.25".
            lines.push_back(progress ? "progress " + std::to_string(*progress).substr(0, 4) : "progress none");
        });
        QObject::connect(&state, &VelmoraAppState::unusedItemsChanged, context, [this, &state] {
            lines.push_back("items " + std::to_string(state.unusedItems().size()));
        });
        QObject::connect(&state, &VelmoraAppState::unusedRunChanged, context, [this, &state] {
            lines.push_back(state.unusedRun() ? "run " + state.unusedRun()->scanId : "run none");
        });
    }
};

}  // namespace

// Each slot makes its own world or temporary folder, so no stored run and no waiting engine
// carries over from one test to the next.
class AppStateUnusedTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadingKeepsCommandsAndTrashItemsThatAreThere() {
        UnusedWorld world;
        auto& state = *world.state;
        const auto first = world.liveItem("first.zip", 3000);
        const auto second = world.liveItem("second.zip", 2000);
        // Given the largest size on purpose: if it were not left out, it would stand first in the
        // result.
        auto gone = world.liveItem("gone.zip", 5000);
        std::filesystem::remove(gone.path);
        const auto command = commandItem("docker:image:x", 4000);
        UnusedStore::writeUnusedReport(*world.store, reportOf("A", {first, second, gone, command}));
        state.setCurrentScanId(std::string("A"));
        world.run([&](auto done) { state.loadUnused(done); });
        // The items were written as first, second, gone, command and come back by size, 4000,
        // 3000, 2000. The command stays although its path is no file, because there is nothing to
        // move to the Trash.
        QCOMPARE(pathsOf(state.unusedItems()),
                 (std::vector<std::string>{"docker:image:x", first.path, second.path}));
        QCOMPARE(state.unusedRun()->scanId, std::string("A"));

        // A scan switched while loading applies nothing.
        UnusedStore::writeUnusedReport(*world.store, reportOf("B", {second}));
        bool done = false;
        state.setCurrentScanId(std::string("B"));
        // Started without run, since the scan has to change between the start of the load and its
        // end. The callback must come even though the result is thrown away.
        state.loadUnused([&] { done = true; });
        state.setCurrentScanId(std::string("C"));
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
        // Neither the load of B nor the switch to C touched the fields: the three items and the
        // run of A are still there. Setting the current scan does not clear them by itself.
        QCOMPARE(state.unusedItems().size(), std::size_t(3));
        QCOMPARE(state.unusedRun()->scanId, std::string("A"));

        // No current scan empties the items and clears the run, at once.
        state.setCurrentScanId(std::nullopt);
        QSignalSpy items(&state, &VelmoraAppState::unusedItemsChanged);
        state.loadUnused();
        // Checked without turning the event loop, so the clearing has to happen inside the call.
        QVERIFY(state.unusedItems().empty() && !state.unusedRun());
        QCOMPARE(items.count(), 1);
    }

    void aFailedReadCountsAsNothingStored() {
        UnusedWorld world;
        auto& state = *world.state;
        UnusedStore::writeUnusedReport(*world.store, reportOf("A", {world.liveItem("a.zip", 10)}));
        state.setCurrentScanId(std::string("A"));
        world.run([&](auto done) { state.loadUnused(done); });
        QCOMPARE(state.unusedItems().size(), std::size_t(1));
        // Drops the item table alone, so the next load fails on the items. The items must then
        // become empty instead of keeping the earlier one, while the run still names A.
        world.store->pool().write([](SQLiteDatabase& db) { db.execute("DROP TABLE unused_items"); });
        world.run([&](auto done) { state.loadUnused(done); });
        QVERIFY(state.unusedItems().empty());
        QCOMPARE(state.unusedRun()->scanId, std::string("A"));
    }

    void theExistenceTestDropsOnlyTrashMovesWhosePathIsGone() {
        TempDir dir;
        writeFile(dir / "here", "x");
        // The link exists but its target does not. The item must stay, so the test for existence
        // has to look at the link itself and not follow it.
        std::filesystem::create_symlink(dir / "nowhere", dir / "dangling");
        auto here = plainItem(UnusedKind::neverOpenedDownload, (dir / "here").string(), 1);
        auto dangling = plainItem(UnusedKind::neverOpenedDownload, (dir / "dangling").string(), 1);
        auto gone = plainItem(UnusedKind::neverOpenedDownload, (dir / "gone").string(), 1);
        // The Trash path counts, not the item's own path.
        auto moved = plainItem(UnusedKind::neverOpenedDownload, (dir / "gone-too").string(), 1);
        moved.suggestedAction = UnusedAction::trash((dir / "here").string());
        // Only gone is dropped, and the rest keep the order they were passed in. The command's
        // path does not exist either, but it is not a Trash move and so is not tested.
        const auto shown = VelmoraAppState::shownUnusedItems(
            {gone, here, commandItem((dir / "absent").string(), 1), dangling, moved}, FileExistence::system());
        QCOMPARE(pathsOf(shown), (std::vector<std::string>{here.path, (dir / "absent").string(), dangling.path,
                                                           moved.path}));
    }

    // No stored run: each accepted partial report replaces the items and the
    // progress only rises; the stored items come once the engine ends.
    void partialReportsFillInWhileNoRunIsStored() {
        UnusedWorld world;
        auto& state = *world.state;
        const auto one = world.liveItem("one.zip", 100);
        const auto two = world.liveItem("two.zip", 200);
        const auto three = world.liveItem("three.zip", 300);
        // 1 of 4 and 3 of 4 raise the progress to 0.25 and 0.75 and are accepted. The two reports
        // of 2 of 4 would lower it to 0.50, so they are dropped together with their shorter lists.
        world.engine->partials = {{1, 4, {one}}, {3, 4, {one, two, three}}, {2, 4, {one, two}}, {2, 4, {one, two}}};
        world.engine->reports["A"] = reportOf("A", {three, two});
        state.setCurrentScanId(std::string("A"));
        ChangeLog log(state, this);
        bool done = false;
        state.refreshUnused({}, [&] { done = true; });
        world.engine->waitSent();
        QVERIFY(QTest::qWaitFor([&] { return state.unusedProgress() == std::optional<double>(0.75); }, 30000));
        // All reports were handed over before the wait, but the late ones may still be queued when
        // the progress reaches 0.75. Delivering them now makes the next check show that they
        // changed nothing.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(pathsOf(state.unusedItems()), pathsOf({one, two, three}));

        // A second recompute while one runs returns at once and changes nothing.
        const auto before = log.lines;
        bool second = false;
        state.refreshUnused({}, [&] { second = true; });
        // Checked without waiting, so the callback of a refused recompute has to come before the
        // call returns.
        QVERIFY(second);
        QCOMPARE(log.lines, before);

        world.engine->release();
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
        // The progress starts at zero and changes ahead of the items it belongs to. At the end the
        // stored items and their run come first, then the idle flag, and the progress is cleared
        // last, so observers that see "idle" already have the final items.
        QCOMPARE(log.lines, (std::vector<std::string>{"computing", "progress 0.00", "progress 0.25", "items 1",
                                                      "progress 0.75", "items 3", "items 2", "run A", "idle",
                                                      "progress none"}));
        QCOMPARE(pathsOf(state.unusedItems()), pathsOf({three, two}));
        QCOMPARE(world.engine->refreshed, std::vector<std::string>{"A"});

        // A report after the end is ignored.
        world.engine->lastPartial(reportOf("A", {one}), 4, 4);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(state.unusedItems().size(), std::size_t(2));
        QVERIFY(!state.unusedProgress());
    }

    // A stored run of this scan stays: only the progress moves, and the items
    // change once, at the end.
    void aStoredRunKeepsItsItemsUntilTheEnd() {
        UnusedWorld world;
        auto& state = *world.state;
        const auto kept = world.liveItem("kept.zip", 100);
        const auto fresh = world.liveItem("fresh.zip", 200);
        UnusedStore::writeUnusedReport(*world.store, reportOf("A", {kept}));
        state.setCurrentScanId(std::string("A"));
        world.run([&](auto done) { state.loadUnused(done); });
        world.engine->partials = {{1, 2, {fresh}}};
        world.engine->reports["A"] = reportOf("A", {fresh});
        // The time makes the new run differ from the stored one. Two equal runs could pass without
        // a change signal, and the "run A" line expected below would not come.
        world.engine->reports["A"].summary.computedAt = fixtureDay(1);
        ChangeLog log(state, this);
        bool done = false;
        state.refreshUnused({}, [&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return state.unusedProgress() == std::optional<double>(0.5); }, 30000));
        // The progress has moved to 0.5, so the partial report has arrived, yet its item is not
        // shown because a run of A is loaded.
        QCOMPARE(pathsOf(state.unusedItems()), pathsOf({kept}));
        world.engine->release();
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
        QCOMPARE(log.lines, (std::vector<std::string>{"computing", "progress 0.00", "progress 0.50", "items 1",
                                                      "run A", "idle", "progress none"}));
        QCOMPARE(pathsOf(state.unusedItems()), pathsOf({fresh}));
    }

    // Switching the scan mid-run: no partial of the old scan applies; the new
    // scan's stored items load at the end, and a new scan without a stored
    // run is computed at once (else it would show "Checking" with no work).
    void aScanSwitchedMidRunLoadsTheNewScansItems() {
        for (const bool newScanHasRun : {true, false}) {
            UnusedWorld world;
            auto& state = *world.state;
            const auto old = world.liveItem("old.zip", 100);
            const auto other = world.liveItem("other.zip", 200);
            if (newScanHasRun) UnusedStore::writeUnusedReport(*world.store, reportOf("B", {other}));
            world.engine->partials = {{1, 2, {old}}};
            world.engine->reports["A"] = reportOf("A", {old});
            state.setCurrentScanId(std::string("A"));
            bool done = false;
            state.refreshUnused({}, [&] { done = true; });
            // Waits without processing events, so the switch to B takes place after A's report was
            // sent and before the event loop has run again.
            world.engine->waitSent();
            state.setCurrentScanId(std::string("B"));
            // Created after the switch, so it counts only the changes made while B is the current
            // scan.
            QSignalSpy items(&state, &VelmoraAppState::unusedItemsChanged);
            world.engine->release();
            QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
            // With a stored run for B no progress may remain. Without one, B's recompute has
            // already begun and may have set its own.
            QVERIFY(!state.unusedProgress() || !newScanHasRun);
            if (newScanHasRun) {
                QCOMPARE(pathsOf(state.unusedItems()), pathsOf({other}));
                QCOMPARE(items.count(), 1);
                QVERIFY(!state.isComputingUnused());
                QCOMPARE(world.engine->refreshed, std::vector<std::string>{"A"});
            } else {
                // The partial of A never showed; B's recompute runs now.
                QCOMPARE(items.count(), 0);
                // The callback of the first recompute comes when A has ended, and by then the one
                // for B must already be under way, with no gap in which nothing runs.
                QVERIFY(state.isComputingUnused());
                world.engine->waitSent(2);
                QCOMPARE(world.engine->refreshed, (std::vector<std::string>{"A", "B"}));
                // The engine has sent its reports for B and is waiting, so the final report can
                // still be added here. It looks the report up only after the release.
                world.engine->reports["B"] = reportOf("B", {other});
                world.engine->release();
                // No callback belongs to this second recompute, which the state started by itself,
                // so the test waits for the flag.
                QVERIFY(QTest::qWaitFor([&] { return !state.isComputingUnused(); }, 30000));
                QCOMPARE(pathsOf(state.unusedItems()), pathsOf({other}));
                QCOMPARE(state.unusedRun()->scanId, std::string("B"));
            }
            // A's finished report is stored even though nobody was looking at A any more, so going
            // back to A finds its items.
            QCOMPARE(ownRead([&] { return UnusedStore::unusedRun(*world.store, "A"); })->scanId,
                     std::string("A"));
        }
    }

    void aFailedEvaluationReloadsWhatWasStored() {
        UnusedWorld world;
        auto& state = *world.state;
        const auto stored = world.liveItem("stored.zip", 100);
        UnusedStore::writeUnusedReport(*world.store, reportOf("A", {stored}));
        // The error is thrown after the partial reports and the release, so the failure meets a
        // state that already shows partial items.
        world.engine->fails = true;
        world.engine->partials = {{1, 3, {world.liveItem("partial.zip", 5)}}};
        state.setCurrentScanId(std::string("A"));
        bool done = false;
        state.refreshUnused({}, [&] { done = true; });
        world.engine->waitSent();
        world.engine->release();
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
        // No run was loaded, so the partial showed; the reload brings the stored one back.
        QCOMPARE(pathsOf(state.unusedItems()), pathsOf({stored}));
        QVERIFY(!state.isComputingUnused() && !state.unusedProgress());
    }

    // Quitting stops a running evaluation: it stores nothing, the stored
    // items reload, and no recompute starts afterwards.
    void quittingStopsTheEvaluation() {
        UnusedWorld world;
        auto& state = *world.state;
        // This report would be stored if the engine ended normally. The test never releases it, so
        // the stop request is its only way out.
        world.engine->reports["A"] = reportOf("A", {world.liveItem("never.zip", 1)});
        state.setCurrentScanId(std::string("A"));
        bool done = false;
        state.refreshUnused({}, [&] { done = true; });
        world.engine->waitSent();
        // Returns true when the work has ended within the second allowed. The callback still has
        // to come afterwards, which the next wait checks.
        QVERIFY(state.stopWork(std::chrono::milliseconds(1000)));
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
        QVERIFY(!ownRead([&] { return UnusedStore::unusedRun(*world.store, "A"); }));
        QVERIFY(state.unusedItems().empty() && !state.isComputingUnused());
        bool again = false;
        // After stopWork a recompute is refused at once: the callback comes within the call, the
        // flag stays off and the engine's list does not grow.
        state.refreshUnused({}, [&] { again = true; });
        QVERIFY(again && !state.isComputingUnused());
        QCOMPARE(world.engine->refreshed.size(), std::size_t(1));
    }

    void noCurrentScanComputesNothing() {
        UnusedWorld world;
        auto& state = *world.state;
        QSignalSpy computing(&state, &VelmoraAppState::isComputingUnusedChanged);
        bool done = false;
        state.refreshUnused({}, [&] { done = true; });
        QVERIFY(done);
        // No change signal at all may come, not even a short switch to computing and back.
        QCOMPARE(computing.count(), 0);
        QVERIFY(world.engine->refreshed.empty());
        QVERIFY(!built(state, [&](const AppPlanBuilder& plans) { return plans.planForUnusedPaths({"/x"}); }));
    }

    // Once for real: the unused engine over a scan made by velmora-scan of a
    // fixture home stores a run that a later load reads back, and the scan
    // log gets one line per collector.
    void theRealEngineStoresARunThatLoadsBack() {
        TempHome home;
        writeFixtureHome(home.path());
        UnusedWorld world(false);
        // The scan runs in a process of its own and writes into the index file that this world's
        // store already has open. The id "real" is then what the state is pointed to.
        const auto scanned = runProgram(
            VELMORA_SCAN_BINARY,
            {"scan", home.path().string(), "--db", (world.dir.path() / "index.sqlite").string(), "--scan-id", "real"});
        QVERIFY2(scanned.exitCode == 0, scanned.err.c_str());
        auto& state = *world.state;
        state.setCurrentScanId(std::string("real"));
        world.run([&](auto done) { state.refreshUnusedWithLog(done); });
        // Delivers log lines that may still be queued when the callback comes, so that the count
        // below is complete.
        QCoreApplication::sendPostedEvents();
        const auto stored = ownRead([&] { return UnusedStore::unusedRun(*world.store, "real"); });
        QVERIFY(stored.has_value());
        const auto& log = state.liveScan().log();
        const auto collectors = UnusedEngine::defaultCollectors().size();
        // One line opens the log and one closes it, with one per collector between them; three
        // collectors would give five lines. The loop therefore runs from 1 up to and including the
        // number of collectors.
        QCOMPARE(log.size(), collectors + 2);
        QCOMPARE(log.front().detail, std::string("Checking for unused items"));
        for (std::size_t i = 1; i <= collectors; ++i) {
            QVERIFY2(log[i].detail.starts_with("Unused, "), log[i].detail.c_str());
        }
        QVERIFY2(log.back().detail.starts_with("Found "), log.back().detail.c_str());

        AppStateEnvironment environment{world.files.defaults(), home.path().string(), &world.pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        // A second state over the same store begins without any items, so what it shows after
        // loading can only come from the index.
        VelmoraAppState later(world.store, std::move(environment));
        later.setCurrentScanId(std::string("real"));
        world.run([&](auto done) { later.loadUnused(done); });
        // Compares the whole run, not just its id, so a field lost in storing or reading would
        // show.
        QCOMPARE(later.unusedRun(), stored);
        QCOMPARE(later.unusedItems().size(), state.unusedItems().size());
    }

    void plansForChosenPathsHoldEachAddressOnce() {
        UnusedWorld world;
        auto& state = *world.state;
        const auto one = world.liveItem("one.zip", 100);
        const auto two = world.liveItem("two.zip", 200);
        // Another item whose Trash move names the same place as `one`.
        auto twin = plainItem(UnusedKind::neverOpenedDownload, world.live + "/twin", 50);
        // The twin has a path of its own but would move the file of `one`. A plan holding both
        // would name the same file twice.
        twin.suggestedAction = UnusedAction::trash(one.path);
        UnusedStore::writeUnusedReport(*world.store, reportOf("A", {one, two, twin}));
        QVERIFY(
            !built(state, [&](const AppPlanBuilder& plans) { return plans.planForUnusedPaths({one.path}); }));
        state.setCurrentScanId(std::string("A"));
        // An empty choice gives no plan even with a current scan. A path that matches nothing, as
        // at the end of this test, gives a plan without items instead.
        QVERIFY(!built(state, [&](const AppPlanBuilder& plans) { return plans.planForUnusedPaths({}); }));

        // The plan follows the order of the request and keeps the first of two equal paths: two,
        // one, two becomes two (200) and one (100).
        const auto twice = built(state, [&](const AppPlanBuilder& plans) {
            return plans.planForUnusedPaths({two.path, one.path, two.path});
        });
        QVERIFY(twice.has_value());
        QCOMPARE(twice->items.size(), std::size_t(2));
        QCOMPARE(twice->items[0].sizeBytes, std::int64_t(200));
        QCOMPARE(twice->items[1].sizeBytes, std::int64_t(100));
        QCOMPARE(twice->scanId, std::string("A"));

        // Whichever item is asked for first takes the place. The twin comes first, so its 50 bytes
        // are in the plan and the 100 of `one` are left out.
        const auto twins = built(state, [&](const AppPlanBuilder& plans) {
            return plans.planForUnusedPaths({twin.path, one.path});
        });
        QCOMPARE(twins->items.size(), std::size_t(1));
        QCOMPARE(twins->items[0].sizeBytes, std::int64_t(50));

        // A path that names no item still gives a plan, with no items.
        const auto none = built(state, [&](const AppPlanBuilder& plans) {
            return plans.planForUnusedPaths({world.live + "/unknown"});
        });
        QVERIFY(none.has_value() && none->items.empty());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AppStateUnused", velmora::test::AppStateUnusedTests)

#include "AppStateUnusedTests.moc"

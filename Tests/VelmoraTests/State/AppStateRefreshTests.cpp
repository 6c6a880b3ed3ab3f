// The reloads of the application state: the current scan's page data applied
// in completion order (one reader, so the order is the order of the reads),
// equal results that notify nobody, a failing read that empties only its
// part, a reload whose scan stopped being current, the refresh after a
// reclaim, the free-space reads after freeings on a test clock, and the
// unused lines of the scan log from a scripted unused source.
#include <atomic>

#include <QSignalSpy>
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Apps/AppRollupStore.hpp"
#include "DelayedCallClock.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "ScanFixture.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "State/VelmoraAppState.hpp"
#include "UnusedItemFixture.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

class ScriptedUnused final : public UnusedRefreshing {
public:
    Result load(const std::string&) override { return {items, std::nullopt}; }
    void refresh(const std::string&, const OnCollector& onCollector, const OnPartial&, std::stop_token) override {
        onCollector({"Applications", 1234, 2.5});
        onCollector({"Downloads", 3, 0.25});
    }
    std::vector<UnusedItem> items;
};

const std::string userHome = "/home/velmora-user";

struct RefreshWorld {
    TempDir dir;
    TempDefaults files;
    QThreadPool pool;
    TestClock clock;
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
    std::shared_ptr<ScriptedUnused> unused = std::make_shared<ScriptedUnused>();
    // Counted on the worker that reads the capacity, read on the main thread.
    std::atomic<int> capacityReads = 0;
    std::unique_ptr<VelmoraAppState> state;

    RefreshWorld() {
        // One reader: the reads end in the order they start.
        pool.setMaxThreadCount(1);
        for (const std::string id : {"A", "B"}) {
            const std::string root = "/data/" + id;
            const Date created = dateFromUnix(1'800'000'000, 0);
            ScanSummaryStore::writeScanMetadata(*store, id, created, {root});
            writeRecords(*store, id, root, 0, 3);
            ScanSummaryStore::markScanComplete(*store, id, created + std::chrono::seconds(5));
            AppRollup rollup;
            rollup.scanId = id;
            rollup.bundleId = "org.fixture." + id;
            rollup.displayName = id;
            rollup.totalAllocSize = 10;
            rollup.breakdownJSON = "{}";
            AppRollupStore::write(*store, rollup);
            DevCacheRecord row;
            row.scanId = id;
            row.detectorName = "npm";
            row.path = root + "/.npm";
            row.sizeBytes = 5;
            row.safety = "auto";
            row.cleanCommandJSON = R"({"type":"removeDirectory"})";
            DevCacheStore::write(*store, row);
        }
        AppStateEnvironment environment{files.defaults(), userHome, &pool, [this] {
                                            ++capacityReads;
                                            return std::optional<VolumeCapacity>(VolumeCapacity{
                                                "Computer", 100, 40 + capacityReads.load(), std::nullopt});
                                        }};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        environment.unused = unused;
        environment.schedule = clock.schedule();
        environment.makeWatch = &RecordingDiskWatch::make;
        environment.makeDocker = &RecordingDocker::make;
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
        capacityReads = 0;
    }

    // Every read started so far has ended and its result reached the state:
    // what did not happen by now will not happen for what was started.
    void settle() {
        QVERIFY(pool.waitForDone(30000));
        QCoreApplication::sendPostedEvents();
    }

    void run(const std::function<void(VelmoraAppState::Done)>& operation) {
        bool done = false;
        operation([&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
    }
};

}  // namespace

class AppStateRefreshTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void equalResultsNotifyNoListObserver() {
        RefreshWorld world;
        auto& state = *world.state;
        world.run([&](auto done) { state.loadScan("A", done); });
        QCOMPARE(state.appRollups().size(), std::size_t(1));
        QCOMPARE(state.devCaches().size(), std::size_t(1));
        QVERIFY(!state.categoryRollup().empty());
        QVERIFY(!state.isRefreshing() && state.refreshingParts().empty());

        std::vector<QSignalSpy*> lists{new QSignalSpy(&state, &VelmoraAppState::appRollupsChanged),
                                       new QSignalSpy(&state, &VelmoraAppState::devCachesChanged),
                                       new QSignalSpy(&state, &VelmoraAppState::categoryRollupChanged),
                                       new QSignalSpy(&state, &VelmoraAppState::historyChanged),
                                       new QSignalSpy(&state, &VelmoraAppState::scanSkippedPathsChanged)};
        std::vector<std::size_t> partCounts;
        connect(&state, &VelmoraAppState::refreshingPartsChanged, this,
                [&] { partCounts.push_back(state.refreshingParts().size()); });
        world.run([&](auto done) { state.refreshAfterWorkflow(done); });
        for (auto* spy : lists) {
            QCOMPARE(spy->count(), 0);
            delete spy;
        }
        QCOMPARE(partCounts, (std::vector<std::size_t>{4, 3, 2, 1, 0}));
    }

    void aFailingAppReadEmptiesOnlyTheApps() {
        RefreshWorld world;
        auto& state = *world.state;
        world.store->pool().write([](SQLiteDatabase& db) { db.execute("DROP TABLE app_rollups"); });
        world.run([&](auto done) { state.loadScan("A", done); });
        QVERIFY(state.appRollups().empty());
        QCOMPARE(state.devCaches().size(), std::size_t(1));
        QVERIFY(!state.categoryRollup().empty());
    }

    void noCurrentScanChangesNothing() {
        RefreshWorld world;
        auto& state = *world.state;
        QSignalSpy refreshing(&state, &VelmoraAppState::isRefreshingChanged);
        world.run([&](auto done) { state.refreshAfterWorkflow(done); });
        world.settle();
        QCOMPARE(refreshing.count(), 0);
        QCOMPARE(world.capacityReads.load(), 0);
    }

    void aReloadOfAScanNoLongerCurrentDropsItsRows() {
        RefreshWorld world;
        auto& state = *world.state;
        state.setCurrentScanId(std::string("A"));
        bool done = false;
        state.refreshAfterWorkflow([&] { done = true; });
        // Another scan opens before the reads end: its rows are not the old scan's.
        state.setCurrentScanId(std::string("B"));
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
        QVERIFY(state.appRollups().empty() && state.devCaches().empty() && state.categoryRollup().empty());
        QVERIFY(!state.isRefreshing());
        world.run([&](auto next) { state.refreshAfterWorkflow(next); });
        QCOMPARE(state.appRollups().front().scanId, std::string("B"));
    }

    void aReclaimRenewsTheCachesBeforeTheReloads() {
        RefreshWorld world;
        auto& state = *world.state;
        world.run([&](auto done) { state.loadScan("A", done); });
        const auto map = state.storageMap();
        const auto range = state.timeRange();
        bool done = false;
        state.reclaimChangedIndex([&] { done = true; });
        QVERIFY(state.storageMap() != map && state.timeRange() != range);
        QCOMPARE(state.indexRevision(), std::int64_t(1));
        QVERIFY(state.isRefreshing());
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
        QCOMPARE(RecordingDiskWatch::of(state).lastAgentStatusDelay,
                 std::optional<std::chrono::seconds>(std::chrono::seconds(6)));
        QCOMPARE(RecordingDiskWatch::of(state).agentStatusWrites, std::int64_t(1));
        QCOMPARE(RecordingDiskWatch::of(state).rulesIndexChanges, std::int64_t(1));
        QCOMPARE(RecordingDocker::of(state).reclaimsFinished, 1);
        QCOMPARE(state.scans().size(), std::size_t(2));
    }

    void twoFreeingsThreeSecondsApartGiveThreeReads() {
        RefreshWorld world;
        auto& state = *world.state;
        state.refreshVolumeAfterFreeing();
        QVERIFY(QTest::qWaitFor([&] { return world.capacityReads == 1; }, 30000));
        world.clock.advance(std::chrono::seconds(3));
        state.refreshVolumeAfterFreeing();
        QVERIFY(QTest::qWaitFor([&] { return world.capacityReads == 2; }, 30000));
        // The first follow-up was replaced: nothing at 5 s.
        world.clock.advance(std::chrono::seconds(2));
        world.settle();
        QCOMPARE(world.capacityReads.load(), 2);
        QCOMPARE(world.clock.alive(), std::size_t(1));
        world.clock.advance(std::chrono::seconds(3));
        QVERIFY(QTest::qWaitFor([&] { return world.capacityReads == 3; }, 30000));
        world.clock.advance(std::chrono::seconds(60));
        world.settle();
        QCOMPARE(world.capacityReads.load(), 3);
        QCOMPARE(world.clock.alive(), std::size_t(0));
        QCOMPARE(state.volume()->availableBytes, std::int64_t(43));
    }

    void theUnusedLinesCountAllItemsAndSumTheCountedOnes() {
        RefreshWorld world;
        auto& state = *world.state;
        auto counted = plainItem(UnusedKind::neverOpenedDownload, "/home/velmora-user/Downloads/a.dmg", 1'500'000);
        counted.allocSize = 1'500'000;
        auto blocked = plainItem(UnusedKind::neverOpenedDownload, "/home/velmora-user/Downloads/b.dmg", 9'000'000);
        blocked.allocSize = 9'000'000;
        blocked.signals.push_back(blockerSignal("Open in an editor"));
        // Commands show whether or not their path exists.
        for (auto* item : {&counted, &blocked}) item->suggestedAction = UnusedAction::shell("/usr/bin/true", {});
        QVERIFY(counted.countsTowardTotal() && !blocked.countsTowardTotal());
        world.unused->items = {counted, blocked};
        state.setCurrentScanId(std::string("A"));
        world.run([&](auto done) { state.refreshUnusedWithLog(done); });
        std::vector<std::string> lines;
        for (const auto& entry : state.liveScan().log()) {
            QCOMPARE(entry.phase, ScanWorkflowProgress::Phase::complete);
            lines.push_back(entry.detail);
        }
        QCOMPARE(lines.size(), std::size_t(4));
        QCOMPARE(lines[0], std::string("Checking for unused items"));
        QVERIFY2(lines[1].starts_with("Unused, Applications: 1,234 candidates ("), lines[1].c_str());
        QVERIFY2(lines[2].starts_with("Unused, Downloads: 3 candidates ("), lines[2].c_str());
        QVERIFY2(lines[3].starts_with("Found 2 unused items, 1.50 MB in "), lines[3].c_str());
        QCOMPARE(state.liveScan().log().front().kind, ScanLogLine::Kind::start);
        QCOMPARE(state.liveScan().log().back().kind, ScanLogLine::Kind::finish);
        QCOMPARE(state.unusedItems().size(), std::size_t(2));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AppStateRefresh", velmora::test::AppStateRefreshTests)

#include "AppStateRefreshTests.moc"

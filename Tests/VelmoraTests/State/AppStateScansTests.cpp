// The application state on a real index: restoring the last scan, deleting
// scans (never the running or a bridged one), following a scan another
// program finished, "velmora.lastScanId" in the defaults file, and which
// writes notify observers.
#include <QSignalSpy>
#include <QTest>

#include "Action/SQLiteUndoLogStore.hpp"
#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "OwnRead.hpp"
#include "ScanFixture.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora::test {

namespace {

// Builds an index in a temporary folder, runs one operation of the application state on it, and
// compares the current scan, the stored id and the signals with what is expected. A StateWorld
// writes its scans before it constructs the state, so the state starts over a filled index.
// Operations that report completion go through run, which turns the event loop until the callback
// has fired; the checks must come after it. The table tests build a new world for every row, while
// the notification table runs its rows in order on one state.
const std::string appStateScansHome = "/home/velmora-user";

// In these tests only a complete scan of the home folder counts as the default scan. A complete
// scan of /data, or an unfinished one of home, can be newer and still not be the default.
struct ScanSpec {
    std::string id;
    int minute;  // creation order: larger is newer
    bool complete;
    bool coversHome;
};

// A real index with the given scans, a defaults file and the state over both.
struct StateWorld {
    // The order of the members matters. The store's initializer uses dir, the state is handed a
    // plain pointer to pool, and members are destroyed from the last to the first, so the state
    // goes first and the folder with the index file goes last.
    TempDir dir;
    TempDefaults files;
    QThreadPool pool;
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
    std::unique_ptr<VelmoraAppState> state;

    explicit StateWorld(const std::vector<ScanSpec>& scans) {
        for (const auto& scan : scans) {
            const std::string root = scan.coversHome ? appStateScansHome : "/data/" + scan.id;
            // Each minute adds 60 seconds: minute 1 gives 1'800'000'060 and minute 2 gives
            // 1'800'000'120. A scan is marked complete 30 seconds after its creation, at
            // 1'800'000'090 for minute 1, which is still before the next minute's scan begins.
            const Date created = dateFromUnix(1'800'000'000 + scan.minute * 60, 0);
            ScanSummaryStore::writeScanMetadata(*store, scan.id, created, {root});
            writeRecords(*store, scan.id, root, 0, 2);
            // Without this mark the scan stays in the index with its records but counts as
            // unfinished, which is how the incomplete rows are made.
            if (scan.complete) ScanSummaryStore::markScanComplete(*store, scan.id, created + std::chrono::seconds(30));
        }
        AppStateEnvironment environment{files.defaults(), appStateScansHome, &pool, {}};
        // Set before the environment is moved into the state's constructor, because the local
        // object is given away there.
        environment.makeWatch = &DiskWatchController::make;
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
    }

    // The operation receives a callback that sets a local flag, and qWaitFor processes events
    // until the flag is set or 30 seconds pass. An operation that calls back before it returns is
    // fine too, since the flag is tested first. An operation that changes nothing must still call
    // back, or the wait times out and fails.
    void run(const std::function<void(VelmoraAppState::Done)>& operation) {
        bool done = false;
        operation([&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
    }

    // A missing file and a missing key both give no value, so "never stored" and "cleared" compare
    // alike with none(). Text that is not JSON, or an id that is not a string, throws and so fails
    // the test.
    std::optional<std::string> storedLastId() const {
        // Straight from the file the next launch reads.
        if (!std::filesystem::exists(files.defaults().file())) return std::nullopt;
        const auto text = readFile(files.defaults().file());
        const auto all = nlohmann::json::parse(text);
        if (!all.contains("velmora.lastScanId")) return std::nullopt;
        return all.at("velmora.lastScanId").get<std::string>();
    }
};

// These two give the table rows a ready optional string, so that an absent id and a present one
// can be written side by side in the initializers.
std::optional<std::string> none() { return std::nullopt; }
std::optional<std::string> id(const char* text) { return std::string(text); }

}  // namespace

// Qt Test runs each private slot as one test function. Because the Q_OBJECT class is defined in a
// .cpp file, the moc output has to be included after it, at the end of the file.
class AppStateScansTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void restoreAndDelete() {
        struct Row {
            const char* name;
            std::vector<ScanSpec> scans;
            std::optional<std::string> storedBefore;
            std::optional<std::string> currentBefore;
            bool restore;  // else delete `target`
            std::string target;
            std::optional<std::string> current;
            std::optional<std::string> storedAfter;
            std::size_t listed;
        };
        // The minutes, not the order in a row's list, decide which scan is newest. Among A-HOME
        // (1), C-MID (2) and B-DATA (3), the newest is B-DATA, while the default is A-HOME.
        const ScanSpec homeOld{"A-HOME", 1, true, true};
        const ScanSpec dataNew{"B-DATA", 3, true, false};
        const ScanSpec middle{"C-MID", 2, true, false};
        const ScanSpec incompleteNew{"I-OPEN", 4, false, true};
        const ScanSpec incompleteOld{"J-OPEN", 0, false, false};
        // Together the restore rows fix an order of choice: a stored complete scan wins, then the
        // default scan, then the stored scan even if incomplete, then the newest one. With J-OPEN
        // stored and no default, J-OPEN stays although I-OPEN is newer. Deleting follows another
        // rule: after C-MID goes, B-DATA opens because it is newest, not A-HOME, the default.
        const std::vector<Row> rows{
            {"a fresh index restores nothing", {}, none(), none(), true, "", none(), none(), 0},
            {"a stored scan that another program deleted: the default scan", {homeOld, dataNew}, id("GONE"), none(),
             true, "", id("A-HOME"), id("A-HOME"), 2},
            {"no stored id: the default scan", {homeOld, dataNew}, none(), none(), true, "", id("A-HOME"),
             id("A-HOME"), 2},
            {"a stored gone scan and no default: the newest scan", {incompleteOld, incompleteNew}, id("GONE"), none(),
             true, "", id("I-OPEN"), id("I-OPEN"), 2},
            {"a stored complete scan reopens", {homeOld, dataNew}, id("B-DATA"), none(), true, "", id("B-DATA"),
             id("B-DATA"), 2},
            {"a stored incomplete scan gives way to the default", {homeOld, incompleteNew}, id("I-OPEN"), none(), true,
             "", id("A-HOME"), id("A-HOME"), 2},
            {"a stored incomplete scan without a default stays", {incompleteOld, incompleteNew}, id("J-OPEN"), none(),
             true, "", id("J-OPEN"), id("J-OPEN"), 2},
            {"deleting the current scan opens the newest remaining one", {homeOld, middle, dataNew}, id("C-MID"),
             id("C-MID"), false, "C-MID", id("B-DATA"), id("B-DATA"), 2},
            {"deleting the only scan clears the current scan and the stored id", {homeOld}, id("A-HOME"), id("A-HOME"),
             false, "A-HOME", none(), none(), 0},
            {"deleting another scan only shortens the list", {homeOld, dataNew}, id("A-HOME"), id("A-HOME"), false,
             "B-DATA", id("A-HOME"), id("A-HOME"), 1},
        };
        for (const auto& row : rows) {
            StateWorld world(row.scans);
            auto& state = *world.state;
            // Written after the state was constructed, so the restore has to read the stored id
            // when it is called and not rely on a value taken at construction.
            if (row.storedBefore) world.files.set(VelmoraAppState::lastScanIdKey, *row.storedBefore);
            // loadScan stores the id as well, which is why the delete rows carry the same id in
            // storedBefore and currentBefore.
            if (row.currentBefore) world.run([&](auto done) { state.loadScan(*row.currentBefore, done); });
            // One blank entry in each rollup, set after the load so that the load cannot clear
            // them. They give the deletion of the last scan something to empty.
            state.setAppRollups({AppRollup{}});
            state.setCategoryRollup({CategoryRollupRow{}});
            if (row.restore) {
                world.run([&](auto done) { state.restoreLastScan(done); });
            } else {
                world.run([&](auto done) { state.deleteScan(row.target, done); });
            }
            QVERIFY2(state.currentScanId() == row.current, row.name);
            QVERIFY2(world.storedLastId() == row.storedAfter, row.name);
            // The list has to be reloaded as well: three scans less the deleted C-MID leave two,
            // and a restore leaves the number as it was.
            QVERIFY2(state.scans().size() == row.listed, row.name);
            QVERIFY2(state.workflow().isIdle(), row.name);
            // Holds for the row that deletes the only scan. With no scan left to describe, the
            // figures of the old one must not stay on show.
            if (!row.restore && !row.current) {
                QVERIFY2(state.appRollups().empty() && state.categoryRollup().empty() && state.devCaches().empty(),
                         row.name);
            }
        }
    }

    // Another program (an agent's start_scan over MCP) finishes a scan: the
    // app opens it when it showed the default scan and the new one is the
    // default now; what the user chose, a drive's scan and an unfinished one
    // change nothing, nor does anything while a scan runs here.
    // g++ 12 at -O3 takes the strings of this table's rows for uninitialised where they are destroyed.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
    void aScanAnotherProgramFinishedIsFollowedFromTheDefaultOnly() {
        struct Row {
            const char* name;
            std::vector<ScanSpec> scans;
            std::optional<std::string> opened;  // by the user; else restored
            ScanSpec added;
            bool scanning;
            std::string current;
        };
        // Two home scans are needed for the row in which the user chose: the restore opens B-HOME,
        // the newer one, and loading A-HOME then moves away from the default. N-HOME must not pull
        // the state off that choice.
        const ScanSpec homeOld{"A-HOME", 1, true, true};
        const ScanSpec homeMid{"B-HOME", 2, true, true};
        const std::vector<Row> rows{
            {"the default was shown", {homeOld}, none(), {"N-HOME", 5, true, true}, false, "N-HOME"},
            {"the user chose an older scan",
             {homeOld, homeMid},
             id("A-HOME"),
             {"N-HOME", 5, true, true},
             false,
             "A-HOME"},
            {"a newer scan of a drive", {homeOld}, none(), {"N-DATA", 5, true, false}, false, "A-HOME"},
            {"an unfinished newer scan", {homeOld}, none(), {"N-OPEN", 5, false, true}, false, "A-HOME"},
            {"a scan runs here", {homeOld}, none(), {"N-HOME", 5, true, true}, true, "A-HOME"},
        };
        for (const auto& row : rows) {
            StateWorld world(row.scans);
            auto& state = *world.state;
            // The restore comes first so that every row starts on the default scan. A row with an
            // opened id then leaves it through loadScan, as a user would.
            world.run([&](auto done) { state.restoreLastScan(done); });
            if (row.opened) world.run([&](auto done) { state.loadScan(*row.opened, done); });
            const std::string root = row.added.coversHome ? appStateScansHome : "/data/" + row.added.id;
            // Minute 5 gives 1'800'000'300, later than the scans the world began with, so the
            // added scan is always the newest. It is written straight to the store, and the state
            // is not told of it before followNewerScan.
            const Date created = dateFromUnix(1'800'000'000 + row.added.minute * 60, 0);
            ScanSummaryStore::writeScanMetadata(*world.store, row.added.id, created, {root});
            writeRecords(*world.store, row.added.id, root, 0, 2);
            if (row.added.complete)
                ScanSummaryStore::markScanComplete(*world.store, row.added.id,
                                                   created + std::chrono::seconds(30));
            // Set after the scan was added and before the state looks for it. No real scan starts;
            // the running workflow alone must hold the state back, and followNewerScan must still
            // call back.
            if (row.scanning) state.setWorkflow(WorkflowState::running(ScanWorkflowProgress{}));
            world.run([&](auto done) { state.followNewerScan(done); });
            QVERIFY2(state.currentScanId() == row.current, row.name);
            // The stored id has to move together with the current scan, or the next launch would
            // open another scan than the one last shown. The row with a running scan checks the
            // current scan only.
            if (!row.scanning) QVERIFY2(world.storedLastId() == row.current, row.name);
        }
    }
#pragma GCC diagnostic pop

    // The restore first opens the stored I-OPEN and, as it is incomplete, would go on to the
    // default A-HOME. B-DATA is loaded between those two steps, so the restore must see that the
    // current scan is no longer the one it opened and leave it alone.
    void anIncompleteScanStaysWhenTheUserOpenedAnotherMeanwhile() {
        StateWorld world({{"A-HOME", 1, true, true}, {"B-DATA", 2, true, false}, {"I-OPEN", 3, false, true}});
        auto& state = *world.state;
        world.files.set(VelmoraAppState::lastScanIdKey, "I-OPEN");
        std::vector<std::string> opened;
        // The slot runs inside the change signal, which puts the second load in the middle of the
        // restore. Loading B-DATA emits the signal again, and the test for I-OPEN keeps that
        // second call from loading once more.
        connect(&state, &VelmoraAppState::currentScanIdChanged, this, [&] {
            opened.push_back(state.currentScanId().value_or(""));
            // The user picks another scan while the restore still runs.
            if (state.currentScanId() == std::optional<std::string>("I-OPEN")) state.loadScan("B-DATA");
        });
        world.run([&](auto done) { state.restoreLastScan(done); });
        // A-HOME must not appear, not even for a moment, which the final id alone would not show.
        // The parentheses around the list keep the macro from splitting it at its commas.
        QCOMPARE(opened, (std::vector<std::string>{"I-OPEN", "B-DATA"}));
        QCOMPARE(state.currentScanId(), std::optional<std::string>("B-DATA"));
    }

    // A failed workflow belongs to the scan that stopped, so loading a finished scan has to bring
    // it back to idle and store the loaded id.
    void loadingAScanAfterAFailedOneIsIdle() {
        StateWorld world({{"A-HOME", 1, true, true}});
        auto& state = *world.state;
        state.setWorkflow(WorkflowState::failed("Scan stopped."));
        world.run([&](auto done) { state.loadScan("A-HOME", done); });
        QVERIFY(state.workflow().isIdle());
        QCOMPARE(world.storedLastId(), std::optional<std::string>("A-HOME"));
    }

    void theRunningAndBridgedScansAreNeverDeleted() {
        StateWorld world({{"A-HOME", 1, true, true}, {"R-RUN", 2, false, true}, {"M-MCP", 3, false, true}});
        auto& state = *world.state;
        // R-RUN is made current before the workflow turns to running, so that it is the scan the
        // state takes to be running.
        world.run([&](auto done) { state.loadScan("R-RUN", done); });
        state.setWorkflow(WorkflowState::running(ScanWorkflowProgress{}));
        // M-MCP is not the current scan; its id in this set is what marks it as bridged.
        watchOf(state).bridgedScans.insert("M-MCP");
        // A refused deletion still calls back, so both calls return from run. Only the index, read
        // afterwards, tells whether the scan is still there.
        world.run([&](auto done) { state.deleteScan("R-RUN", done); });
        world.run([&](auto done) { state.deleteScan("M-MCP", done); });
        QVERIFY(ownRead([&] { return ScanSummaryStore::scanExists(*world.store, "R-RUN"); }));
        QVERIFY(ownRead([&] { return ScanSummaryStore::scanExists(*world.store, "M-MCP"); }));
        QCOMPARE(state.currentScanId(), std::optional<std::string>("R-RUN"));
        // Once it no longer runs, it can go.
        state.setWorkflow(WorkflowState::failed("Scan stopped."));
        world.run([&](auto done) { state.deleteScan("R-RUN", done); });
        QVERIFY(!ownRead([&] { return ScanSummaryStore::scanExists(*world.store, "R-RUN"); }));
    }

    void historyReloadsFromTheUndoLog() {
        StateWorld world({});
        // A run recorded after the state started shows after the reload, read on the pool.
        UndoLogEntry run;
        run.planId = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
        run.scanId = "A-HOME";
        run.createdAt = std::chrono::system_clock::now();
        // Goes to the same index through a store object of its own, so the state learns of the run
        // only by reading the log again.
        SQLiteUndoLogStore(*world.store).record(run);
        world.state->reloadHistoryOnly();
        // The reload takes no callback, so the test waits for its result. The history starts empty
        // in this world, which makes the first entry a sure sign that the reload has arrived.
        QVERIFY(QTest::qWaitFor([&] { return !world.state->history().empty(); }, 30000));
        QCOMPARE(world.state->history().size(), std::size_t(1));
        QCOMPARE(world.state->history().front().planId, run.planId);
    }

    void onlyRealChangesNotify() {
        StateWorld world({});
        auto& state = *world.state;
        struct Row {
            const char* name;
            // A pointer to the signal lets one loop watch every property. The equal write repeats
            // the value the state holds at that point, and the changing write sets another one.
            void (VelmoraAppState::*signal)();
            std::function<void()> equalWrite;
            std::function<void()> changingWrite;
        };
        const auto volume = VolumeCapacity{"Computer", 100, 40, std::nullopt};
        state.setVolume(volume);
        state.setScans({ScanSummary{"A", std::nullopt, {"/"}, 1, 2, std::nullopt}});
        state.setCurrentScanId(std::string("A"));
        // Both stores are shared pointers and are compared by address. Writing the kept pointer
        // back is no change, while a newly made store is one, whatever it holds.
        const auto keptMap = state.storageMap();
        const auto keptRange = state.timeRange();
        const auto freshMap = std::make_shared<StorageMapStore>();
        const auto freshRange = std::make_shared<TimeRangeStore>();
        // Each equal write relies on the state's starting value or on the three values set above,
        // so a new property needs its starting value here. The changes are kept small, such as 40
        // to 41 in the volume, to show that a single differing number is enough.
        const std::vector<Row> rows{
            {"currentScanId", &VelmoraAppState::currentScanIdChanged, [&] { state.setCurrentScanId(std::string("A")); },
             [&] { state.setCurrentScanId(std::nullopt); }},
            {"workflow", &VelmoraAppState::workflowChanged, [&] { state.setWorkflow(WorkflowState::idle()); },
             [&] { state.setWorkflow(WorkflowState::failed("x")); }},
            {"selectedTab", &VelmoraAppState::selectedTabChanged, [&] { state.setSelectedTab(AppTab::overview); },
             [&] { state.setSelectedTab(AppTab::trash); }},
            {"scans", &VelmoraAppState::scansChanged,
             [&] { state.setScans({ScanSummary{"A", std::nullopt, {"/"}, 1, 2, std::nullopt}}); },
             [&] { state.setScans({ScanSummary{"A", std::nullopt, {"/"}, 1, 3, std::nullopt}}); }},
            {"volume", &VelmoraAppState::volumeChanged, [&] { state.setVolume(volume); },
             [&] { state.setVolume(VolumeCapacity{"Computer", 100, 41, std::nullopt}); }},
            {"indexRevision", &VelmoraAppState::indexRevisionChanged, [&] { state.setIndexRevision(0); },
             [&] { state.setIndexRevision(1); }},
            {"refreshingParts", &VelmoraAppState::refreshingPartsChanged, [&] { state.setRefreshingParts({}); },
             [&] { state.setRefreshingParts({RefreshPart::apps}); }},
            {"unusedProgress", &VelmoraAppState::unusedProgressChanged, [&] { state.setUnusedProgress(std::nullopt); },
             [&] { state.setUnusedProgress(0.5); }},
            {"pendingGrowthEventId", &VelmoraAppState::pendingGrowthEventIdChanged,
             [&] { state.setPendingGrowthEventId(std::nullopt); }, [&] { state.setPendingGrowthEventId(7); }},
            {"storageMap by identity", &VelmoraAppState::storageMapChanged, [&] { state.setStorageMap(keptMap); },
             [&] { state.setStorageMap(freshMap); }},
            {"timeRange by identity", &VelmoraAppState::timeRangeChanged, [&] { state.setTimeRange(keptRange); },
             [&] { state.setTimeRange(freshRange); }},
        };
        for (const auto& row : rows) {
            QSignalSpy spy(&state, row.signal);
            row.equalWrite();
            QVERIFY2(spy.count() == 0, row.name);
            row.changingWrite();
            QVERIFY2(spy.count() == 1, row.name);
            // The second changing write finds its own value already in place, so the count stays
            // at 1.
            row.changingWrite();
            QVERIFY2(spy.count() == 1, row.name);
        }
        // A sheet has no equality: the same sheet again notifies again.
        QSignalSpy sheets(&state, &VelmoraAppState::activeSheetChanged);
        state.setActiveSheet(ActiveSheet{ActiveSheet::Drives{}});
        state.setActiveSheet(ActiveSheet{ActiveSheet::Drives{}});
        state.setActiveSheet(std::nullopt);
        QCOMPARE(sheets.count(), 3);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AppStateScans", velmora::test::AppStateScansTests)

#include "AppStateScansTests.moc"

// Scans started by the application state: a Quick Scan through the real
// workflow in a fixture home (its end, its log with the unused check's lines),
// the refusals (a running scan, compaction, a refused root), the kind labels,
// the feed of reports, the fixed incremental limits, and a scan stopped by the
// termination step or by destroying the state mid-scan.
#include <QSignalSpy>
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "FixtureScanEnvironment.hpp"
#include "IndexStore/IndexActivity.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "OwnRead.hpp"
#include "Platform/HomeFolder.hpp"
#include "ScanFixture.hpp"
#include "ScanTreeFixture.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Workflow/ScanWorkflowController.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

// The fixture scan world, keeping the roots the state hands the journal.
struct ScanWorld : FixtureScanWorld {
    std::vector<std::vector<std::string>> journalRoots;

    explicit ScanWorld(const std::function<void(const std::filesystem::path&)>& fill = writeFixtureHome)
        : FixtureScanWorld(fill, [this](AppStateEnvironment& environment) {
              environment.addJournalRoots = [this](const std::vector<std::string>& roots) {
                  journalRoots.push_back(roots);
              };
          }) {}

    bool logHas(const std::string& prefix) const {
        const auto& log = state->liveScan().log();
        return std::any_of(log.begin(), log.end(), [&](const ScanLogEntry& e) { return e.detail.starts_with(prefix); });
    }

    std::vector<ScanSummary> scans() const {
        return ownRead([&] { return ScanSummaryStore::allScans(*store); });
    }
    bool scanRecorded() const { return scans().size() == 1; }

    std::optional<std::string> storedLastId() const {
        const auto stored = files.defaults().object(VelmoraAppState::lastScanIdKey);
        if (!stored || !stored->is_string()) return std::nullopt;
        return stored->get<std::string>();
    }
};

bool finished(const VelmoraAppState& state) {
    return std::holds_alternative<WorkflowState::Finished>(state.workflow().value());
}

std::optional<std::string> scanFailure(const VelmoraAppState& state) {
    if (const auto* failed = std::get_if<WorkflowState::Failed>(&state.workflow().value())) return failed->message;
    return std::nullopt;
}

}  // namespace

class AppStateScanStartTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aQuickScanEndsWithItsResultsInPlaceAndItsUnusedLines() {
        ScanWorld world;
        auto& state = *world.state;
        state.setSelectedTab(AppTab::trash);

        std::vector<ScanWorkflowProgress::Phase> runningPhases;
        bool resultsInPlaceWhenFinished = false;
        connect(&state, &VelmoraAppState::workflowChanged, this, [&] {
            if (const auto* running = state.workflow().runningProgress()) runningPhases.push_back(running->phase);
            if (finished(state)) {
                const auto& scans = state.scans();
                resultsInPlaceWhenFinished =
                    !state.categoryRollup().empty() && !state.appRollups().empty() &&
                    std::any_of(scans.begin(), scans.end(),
                                [&](const ScanSummary& s) { return s.scanId == state.currentScanId(); }) &&
                    state.liveScan().log().back().detail.starts_with("Loaded the results in ");
            }
        });

        state.startQuickScan();
        QVERIFY(state.isScanning());
        const auto scanId = state.currentScanId();
        QVERIFY(scanId.has_value());
        QCOMPARE(state.selectedTab(), AppTab::overview);
        QCOMPARE(state.liveScan().kind(), std::string("Quick scan"));
        QCOMPARE(world.storedLastId(), scanId);
        QCOMPARE(world.journalRoots, (std::vector<std::vector<std::string>>{{world.home.path().string()}}));
        // A second start while this one runs is ignored.
        state.startFullRescan();
        QCOMPARE(state.currentScanId(), scanId);

        QVERIFY(world.waitUntil([&] { return finished(state); }));
        QVERIFY(resultsInPlaceWhenFinished);
        // One running value per phase, never the same phase twice in a row.
        QVERIFY(runningPhases.size() >= 2);
        for (std::size_t i = 1; i < runningPhases.size(); ++i) QVERIFY(runningPhases[i] != runningPhases[i - 1]);

        QVERIFY(world.waitUntil([&] { return !state.hasScanWorker() && !state.isComputingUnused(); }));
        QVERIFY(world.waitUntil([&] { return RecordingDiskWatch::of(state).endedScanCount == 1; }));
        // The unused check follows the scan: its start, one line per collector, its end.
        QVERIFY(world.waitUntil([&] { return state.liveScan().log().back().detail.starts_with("Found "); }));
        std::size_t collectorLines = 0;
        std::size_t checks = 0;
        for (const auto& entry : state.liveScan().log()) {
            if (entry.detail.starts_with("Unused, ")) ++collectorLines;
            if (entry.detail == "Checking for unused items") ++checks;
        }
        QCOMPARE(checks, std::size_t(1));
        QCOMPARE(collectorLines, UnusedEngine::defaultCollectors().size());
        QCOMPARE(RecordingDiskWatch::of(state).lastEndedScan,
                 std::optional<RecordingDiskWatch::ScanEnded>({scanId, false}));
        QCOMPARE(RecordingDiskWatch::of(state).endedScanCount, std::int64_t(1));
        QCOMPARE(world.scans().size(), std::size_t(1));
        QVERIFY(world.scans().front().isComplete());

        // A report that arrives after the end changes nothing.
        const auto detail = state.liveScan().detail();
        ScanWorkflowProgress late;
        late.phase = ScanWorkflowProgress::Phase::classifying;
        late.detail = "late";
        state.appendScanProgress(late);
        QCOMPARE(state.liveScan().detail(), detail);
        QVERIFY(finished(state));
    }

    void refusedStartsChangeNothing() {
        struct Row {
            const char* name;
            bool compacting;
            std::vector<std::string> roots;  // relative to HOME when they do not begin with "/"
            std::string message;
        };
        const std::vector<Row> rows{
            {"compaction", true, {""}, "Velmora is compacting its index, try again in a minute"},
            {"a root inside a backup", false, {"Backups.backupdb/host/Latest"}, "backup"},
        };
        for (const auto& row : rows) {
            ScanWorld world([](const std::filesystem::path& home) {
                writeFixtureHome(home);
                std::filesystem::create_directories(home / "Backups.backupdb/host/Latest");
            });
            auto& state = *world.state;
            ScanSummaryStore::writeScanMetadata(*world.store, "OLD", dateFromUnix(1'800'000'000, 0),
                                                {world.home.path().string()});
            writeRecords(*world.store, "OLD", world.home.path().string(), 0, 2);
            bool loaded = false;
            state.loadScan("OLD", [&] { loaded = true; });
            QVERIFY(QTest::qWaitFor([&] { return loaded; }));
            state.setAppRollups({AppRollup{}});
            std::vector<std::string> roots;
            for (const auto& root : row.roots) roots.push_back((world.home.path() / root).string());
            const auto databasePath = (world.data.path() / "index.sqlite").string();
            if (row.compacting) IndexActivity::beginCompacting(databasePath);
            state.startScan(roots, ScanRequest::automatic);
            if (row.compacting) IndexActivity::endCompacting(databasePath);
            const auto message = scanFailure(state);
            QVERIFY2(message && message->find(row.message) != std::string::npos,
                     qPrintable(QString::fromStdString(message.value_or("no failure"))));
            QVERIFY2(state.currentScanId() == std::optional<std::string>("OLD"), row.name);
            QVERIFY2(state.appRollups().size() == 1, row.name);
            QVERIFY2(world.storedLastId() == std::optional<std::string>("OLD"), row.name);
            QVERIFY2(!state.hasScanWorker() && world.journalRoots.empty(), row.name);
            QCOMPARE(world.scans().size(), std::size_t(1));
        }
    }

    void scanKindLabels() {
        const std::string home = HomeFolder::path();
        struct Row {
            std::vector<std::string> roots;
            ScanRequest request;
            bool drive;
            std::string label;
        };
        std::vector<std::string> quick = VelmoraAppState::quickScanRoots();
        std::vector<std::string> reordered(quick.rbegin(), quick.rend());
        std::vector<std::string> dotted = quick;
        dotted.front() = home + "/./";
        std::vector<std::string> withApplications = quick;
        withApplications.push_back("/Applications");
        const std::vector<Row> rows{
            {quick, ScanRequest::automatic, false, "Quick scan"},
            {reordered, ScanRequest::automatic, false, "Quick scan"},
            {dotted, ScanRequest::automatic, false, "Quick scan"},
            {ScanWorkflowController::quickScanRoots(), ScanRequest::automatic, false,
             std::filesystem::exists("/Applications") ? "Quick scan" : "Folder scan"},
            {quick, ScanRequest::fullRescan, false, "Full rescan"},
            {quick, ScanRequest::fullRescan, true, "Drive scan"},
            {{"/media/user/Stick"}, ScanRequest::automatic, true, "Drive scan"},
            {{home + "/Documents"}, ScanRequest::automatic, false, "Folder scan"},
        };
        for (const auto& row : rows) {
            QCOMPARE(VelmoraAppState::scanKindLabel(row.roots, row.request, row.drive), row.label);
        }
    }

    void reportsChangeTheWorkflowOncePerPhase() {
        ScanWorld world;
        auto& state = *world.state;
        ScanWorkflowProgress report;
        report.phase = ScanWorkflowProgress::Phase::scanning;
        report.detail = "ignored";
        // Nothing runs: dropped.
        state.appendScanProgress(report);
        QVERIFY(state.workflow().isIdle());
        QVERIFY(state.liveScan().detail() != "ignored");

        ScanWorkflowProgress starting;
        starting.detail = "Starting";
        state.setWorkflow(WorkflowState::running(starting));
        QSignalSpy changes(&state, &VelmoraAppState::workflowChanged);
        report.detail = "Walking a";
        state.appendScanProgress(report);
        report.detail = "Walking b";
        state.appendScanProgress(report);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(state.liveScan().detail(), std::string("Walking b"));
        QCOMPARE(state.workflow().runningProgress()->detail, std::string("Starting"));
        report.phase = ScanWorkflowProgress::Phase::classifying;
        report.detail = "Classifying";
        report.log = {ScanLogLine{}};
        state.appendScanProgress(report);
        QCOMPARE(changes.count(), 1);
        const auto& running = *state.workflow().runningProgress();
        QCOMPARE(running.phase, ScanWorkflowProgress::Phase::classifying);
        QCOMPARE(running.detail, std::string("Classifying"));
        // Only the phase and the detail: the fine progress lives in the live progress.
        QVERIFY(running.log.empty() && !running.stage && !running.overall && running.failures.empty());
    }

    void theFixedIncrementalLimits() {
        const auto options = VelmoraAppState::scanIncrementalOptions();
        QCOMPARE(options.maxChangedFolderShare, 0.2);
        QCOMPARE(options.maxRowShare, 0.2);
        QCOMPARE(options.minRowLimit, 50'000LL);
        QCOMPARE(options.maxRows, 600'000LL);
        QCOMPARE(options.maxChainAge, 1'209'600.0);
        QCOMPARE(options.journalBudget.maxEvents, 2'000'000LL);
        QCOMPARE(options.journalBudget.maxDuration, 20.0);
        for (const auto& [value, enabled] : std::vector<std::pair<std::optional<std::string>, bool>>{
                 {std::nullopt, true}, {"0", false}, {"1", true}, {"00", true}, {"", true}}) {
            ScopedEnv env("VELMORA_INCREMENTAL", value);
            QCOMPARE(VelmoraAppState::scanIncrementalOptions().enabled, enabled);
        }
    }

    void theTerminationStepStopsTheScanAndLeavesItIncomplete() {
        const auto big = [](const std::filesystem::path& home) { buildMixedTree(home, 20000); };
        {
            ScanWorld world(big);
            auto& state = *world.state;
            state.startQuickScan();
            const auto scanId = state.currentScanId();
            // Quit comes once the scan is recorded and walking.
            QVERIFY(world.waitUntil([&] { return world.scanRecorded(); }));
            QVERIFY(state.stopWork(std::chrono::seconds(30)));
            QVERIFY(!state.hasScanWorker());
            // The end, handed back once the loop runs again.
            QVERIFY(world.waitUntil([&] { return scanFailure(state).has_value(); }));
            QCOMPARE(scanFailure(state), std::optional<std::string>("Scan stopped."));
            QCOMPARE(state.currentScanId(), scanId);
            QCOMPARE(RecordingDiskWatch::of(state).lastEndedScan,
                     std::optional<RecordingDiskWatch::ScanEnded>({std::nullopt, false}));
            QVERIFY(!state.scanningDrive());
            const auto scans = world.scans();
            QCOMPARE(scans.size(), std::size_t(1));
            QVERIFY(!scans.front().isComplete());
        }
        {
            // Destroying the state mid-scan stops and joins the worker first:
            // nothing writes through freed objects, and the index opens again.
            ScanWorld world(big);
            world.state->startQuickScan();
            QVERIFY(world.waitUntil([&] { return world.scanRecorded(); }));
            QVERIFY(world.state->isScanning());
            world.state.reset();
            world.store.reset();
            IndexStore reopened(world.data.path() / "index.sqlite");
            const auto scans = ScanSummaryStore::allScans(reopened);
            QCOMPARE(scans.size(), std::size_t(1));
            QVERIFY(!scans.front().isComplete());
        }
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AppStateScanStart", velmora::test::AppStateScanStartTests)

#include "AppStateScanStartTests.moc"

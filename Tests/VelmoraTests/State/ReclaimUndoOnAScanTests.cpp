// An undo seen from the application after a real scan of a fixture home:
// a file goes to the Trash through a reclaim session and the application's
// own runner, the pages' figures (the scan's total, the category rows) lose
// it and History counts it reclaimed; the undo puts it back, and without a
// rescan the figures count it again and History's reclaimed total leaves
// the undone run out.
#include <filesystem>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/History/HistoryModel.hpp"
#include "Features/Reclaim/LedgerRefresh.hpp"
#include "FixtureScanEnvironment.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/ByteUnits.hpp"
#include "OwnRead.hpp"
#include "ReclaimFakes.hpp"
#include "State/LedgerModel.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/ReclaimSession.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

std::int64_t scanTotal(const VelmoraAppState& state) {
    for (const auto& scan : state.scans())
        if (scan.scanId == state.currentScanId()) return scan.totalAllocSize;
    return -1;
}

std::int64_t mediaBytes(const VelmoraAppState& state) {
    for (const auto& row : state.categoryRollup())
        if (row.category == Category::media) return row.totalAllocSize;
    return 0;
}

}  // namespace

class ReclaimUndoOnAScanTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anUndoneRunCountsTheFileAgainEverywhere() {
        FixtureScanWorld world;
        ScopedEnv data("XDG_DATA_HOME", (world.home.path() / ".local/share").string());
        VelmoraAppState& state = *world.state;
        state.startQuickScan();
        QVERIFY(world.waitUntil(
            [&] { return std::holds_alternative<WorkflowState::Finished>(state.workflow().value()); }));
        QVERIFY(world.waitUntil([&] { return !state.hasScanWorker() && !state.isRefreshing(); }));
        const fs::path song = world.home.path() / "Music/song.mp3";
        const std::string scanId = *state.currentScanId();
        const auto indexedSong = [&] {
            return ownRead([&] { return ScanRecordStore::indexedSize(*world.store, scanId, song.string()); });
        };
        const auto songBytes = indexedSong();
        QVERIFY(songBytes && *songBytes > 0);
        const std::int64_t totalBefore = scanTotal(state);
        const std::int64_t mediaBefore = mediaBytes(state);
        const auto rollupBefore = state.categoryRollup();
        QVERIFY(mediaBefore >= *songBytes);

        LedgerModel ledger;
        LedgerRefresh refresh(ledger);
        refresh.setAppState(&state);
        refresh.componentComplete();
        HistoryModel history;
        history.setLedger(&ledger);
        history.setAppState(&state);
        const auto reclaimed = [&] { return history.content().value(QStringLiteral("reclaimedText")).toString(); };

        ReclaimActivity activity;
        ScriptedMeter meter;
        meter.values->assign({1'000'000'000});
        ReclaimLedgerSession::Options options;
        options.meter = meter.meter();
        options.ledger = &ledger;
        const ReclaimPlan plan{"6B000000-0000-4000-8000-000000000001",
                               scanId,
                               dateFromUnix(1'800'000'200, 0),
                               {trashItem(song.string(), *songBytes)},
                               {},
                               {}};
        auto session = ReclaimSession::make(plan, std::nullopt, std::move(options));
        ReclaimSessionHost host = ReclaimSessionHost::of(state);
        host.activity = &activity;

        session->run(ReclaimStepRunner::system(*world.store), host);
        QVERIFY(world.waitUntil([&] { return session->outcome() && !session->isWorking(); }));
        QCOMPARE(session->outcome()->trashedCount(), std::size_t(1));
        QVERIFY(!fs::exists(song));
        QVERIFY(world.waitUntil([&] { return scanTotal(state) == totalBefore - *songBytes; }));
        QCOMPARE(mediaBytes(state), mediaBefore - *songBytes);
        // Once the ledger holds the run, History counts it.
        QVERIFY(world.waitUntil([&] { return ledger.entries().size() == 1; }));
        const QString runBytes = QString::fromStdString(ByteUnits::format(*songBytes, " "));
        QCOMPARE(reclaimed(), runBytes);

        session->undo(ReclaimStepRunner::system(*world.store), host);
        QVERIFY(world.waitUntil([&] { return !session->isWorking() && session->undoResult(); }));
        QCOMPARE(session->undoResult()->restored.size(), std::size_t(1));
        QVERIFY(fs::exists(song));
        // The pages read the index again: the file counts as it did before the run.
        QVERIFY(world.waitUntil([&] { return scanTotal(state) == totalBefore && !state.isRefreshing(); }));
        QCOMPARE(mediaBytes(state), mediaBefore);
        QVERIFY(state.categoryRollup() == rollupBefore);
        QCOMPARE(indexedSong(), songBytes);
        // History still lists the run, and its reclaimed total leaves it out.
        QVERIFY(world.waitUntil([&] { return reclaimed() == QStringLiteral("0 B"); }));
        QCOMPARE(history.content().value(QStringLiteral("runsText")).toString(), QStringLiteral("1"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ReclaimUndoOnAScan", velmora::test::ReclaimUndoOnAScanTests)

#include "ReclaimUndoOnAScanTests.moc"

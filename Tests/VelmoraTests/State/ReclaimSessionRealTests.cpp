// A reclaim session for real, in a temporary HOME and XDG_DATA_HOME: two
// files through the system runner into the Trash, the ledger row written
// once free space settled (the meter's sleeper returns at once), the sheet
// closed mid-run, undo; and quitting while a step runs: the bounded wait,
// the state and the index going after the step, the index whole afterwards.
#include <algorithm>
#include <filesystem>

#include <QSignalSpy>
#include <QTest>

#include "Action/SQLiteUndoLogStore.hpp"
#include "AppTestRegistry.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Features/Reclaim/ReclaimOutcomeContent.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "ReclaimFakes.hpp"
#include "State/LedgerModel.hpp"
#include "State/ReclaimActivity.hpp"
#include "TestSupport.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

struct RealWorld {
    TempDir dir;
    fs::path home = dir / "home";
    ScopedEnv homeEnv{"HOME", home.string()};
    ScopedEnv dataEnv{"XDG_DATA_HOME", (home / ".local/share").string()};
    fs::path trash = home / ".local/share/Trash/files";
    fs::path indexPath = dir / "index.sqlite";
    std::shared_ptr<IndexStore> store;
    EventLog log;
    QThreadPool pool;
    std::unique_ptr<QObject> context = std::make_unique<QObject>();
    ReclaimActivity activity;
    LedgerModel ledgerModel;
    ScriptedMeter meter;
    ReclaimPlan plan;

    RealWorld() {
        fs::create_directories(home / "work");
        writeFile(home / "work/one.log", std::string(30'000, '1'));
        writeFile(home / "work/two.log", std::string(50'000, '2'));
        store = std::make_shared<IndexStore>(indexPath);
        ScanSummaryStore::writeScanMetadata(*store, "S", dateFromUnix(1'800'000'000, 0), {home.string()});
        ScanSummaryStore::markScanComplete(*store, "S", dateFromUnix(1'800'000'100, 0));
        plan = ReclaimPlan{"9D000000-0000-4000-8000-000000000001",
                           "S",
                           dateFromUnix(1'800'000'200, 0),
                           {reviewedTrashItem((home / "work/one.log").string(), 30'000),
                            reviewedTrashItem((home / "work/two.log").string(), 50'000)},
                           {},
                           {}};
        meter.values->assign({1'000'000, 1'080'000});
    }

    std::shared_ptr<ReclaimSession> session() {
        ReclaimLedgerSession::Options options;
        options.meter = meter.meter();
        options.ledger = &ledgerModel;
        return ReclaimSession::make(plan, std::nullopt, std::move(options));
    }

    ReclaimSessionHost host() {
        ReclaimSessionHost host = loggingHost(log, pool, *context, activity);
        host.store = store;
        return host;
    }
};

}  // namespace

class ReclaimSessionRealTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void twoFilesGoToTheTrashAreRecordedAndComeBack() {
        RealWorld world;
        auto session = world.session();
        auto gate = std::make_shared<Gate>();
        world.activity.sheetAppeared(*session);
        session->run(std::make_shared<GatedSystemRunner>(*world.store, gate), world.host());
        // The sheet goes while an item is still to run: the step carries on.
        world.activity.sheetDisappeared(*session);
        QSignalSpy revisions(&world.ledgerModel, &LedgerModel::revisionChanged);
        gate->open();
        QVERIFY(QTest::qWaitFor([&] { return session->outcome() && !session->isWorking(); }, 30000));
        QCOMPARE(session->outcome()->trashedCount(), std::size_t(2));
        QVERIFY(fs::exists(world.trash / "one.log"));
        QVERIFY(fs::exists(world.trash / "two.log"));
        QVERIFY(!fs::exists(world.home / "work/one.log"));
        const auto pill = world.activity.pill();
        QVERIFY(pill && std::holds_alternative<ReclaimActivityPillState::Finished>(pill->value));

        // Free space settled: one ledger row, and the ledger's revision rose by one.
        QVERIFY(QTest::qWaitFor([&] { return revisions.count() == 1; }, 30000));
        const auto entries =
            ReclaimLedgerStore::ledgerEntries(*world.store, std::vector<std::string>{world.plan.id});
        QCOMPARE(entries.size(), std::size_t(1));
        QCOMPARE(entries.begin()->second.items.size(), std::size_t(2));
        QCOMPARE(entries.begin()->second.freeBefore, std::optional<std::int64_t>(1'000'000));
        QCOMPARE(world.ledgerModel.revision(), 1);

        // What each move measured in the Trash.
        std::vector<std::string> moved;
        for (const auto& item : session->outcome()->items) moved.push_back(formatBytes(item.freedBytes()));

        session->undo(ReclaimStepRunner::system(*world.store), world.host());
        QVERIFY(QTest::qWaitFor([&] { return !session->isWorking() && revisions.count() == 2; }, 30000));
        QCOMPARE(session->undoResult()->restored.size(), std::size_t(2));
        // The outcome's rows read what came back, as many bytes as went.
        const auto shown =
            ReclaimOutcomeContent::make(*session->outcome(), session->undoResult(), false, false);
        std::vector<std::string> back;
        for (const auto& row : shown.rows) {
            QCOMPARE(row.status.text, std::string("Put back"));
            back.push_back(row.sizeText);
        }
        std::sort(moved.begin(), moved.end());
        std::sort(back.begin(), back.end());
        QCOMPARE(back, moved);
        QVERIFY(std::find(back.begin(), back.end(), std::string("0 B")) == back.end());
        QCOMPARE(readFile(world.home / "work/two.log"), std::string(50'000, '2'));
        QVERIFY(!fs::exists(world.trash / "one.log"));
        const auto marked =
            ReclaimLedgerStore::ledgerEntries(*world.store, std::vector<std::string>{world.plan.id});
        QCOMPARE(marked.begin()->second.restoredPaths.size(), std::size_t(2));
    }

    void quittingWaitsForTheStepWithinItsBoundAndLeavesTheIndexWhole() {
        RealWorld world;
        auto session = world.session();
        auto gate = std::make_shared<Gate>();
        session->run(std::make_shared<GatedSystemRunner>(*world.store, gate), world.host());
        // A step held past the bound: the wait says no, and nothing is torn down.
        QVERIFY(!world.pool.waitForDone(100));
        QVERIFY(session->busy());
        // Let go within it: the step ends, then the state and the index go.
        gate->open();
        QVERIFY(world.pool.waitForDone(2000));
        world.context.reset();
        world.store.reset();
        QCoreApplication::processEvents();
        // Its queued result was dropped with the state.
        QVERIFY(session->busy());
        QVERIFY(!session->outcome());
        IndexStore reopened(world.indexPath);
        SQLiteUndoLogStore undoLog(reopened);
        const auto rows = undoLog.recent(10);
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows.front().planId, world.plan.id);
        QCOMPARE(rows.front().succeededItems.size(), std::size_t(2));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ReclaimSessionReal", velmora::test::ReclaimSessionRealTests)

#include "ReclaimSessionRealTests.moc"

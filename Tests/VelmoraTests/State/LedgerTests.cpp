// The ledger bookkeeping of a reclaim session on a recording recorder (the
// figures kept around its runs, snapshot counts, the shortfall, settles that
// come late or after the session went) and the shared ledger model's
// refreshes (newest wins, independent failures, no read for no plan ids).
#include <atomic>
#include <thread>

#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/History/HistoryModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "ReclaimFakes.hpp"
#include "State/LedgerModel.hpp"
#include "State/ReclaimLedgerSession.hpp"
#include "TestSupport.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

using Status = ReclaimItemOutcome::Status;

FreeSpaceReading reading(std::int64_t bytes) {
    return {bytes, bytes, Date{}};
}

// An outcome that removed `bytes` outright (a cleaned item).
ReclaimOutcome removing(std::int64_t bytes) {
    return ReclaimOutcome("S", {{trashItem("/h/cache", bytes), Status::cleaned(bytes)}});
}

struct LedgerWorld {
    EventLog log;
    QThreadPool pool;
    LedgerModel model{LedgerModel::Reads{}};
    std::shared_ptr<RecordingRecorder> recorder = std::make_shared<RecordingRecorder>(log);
    std::shared_ptr<std::atomic<int>> snapshotReads = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<ReclaimLedgerSession> ledger;
    ReclaimLedgerSession::Context context{nullptr, &pool};

    LedgerWorld() {
        ReclaimLedgerSession::Options options;
        options.meter = ScriptedMeter{}.meter();
        options.makeRecorder = RecordingRecorder::maker(recorder);
        options.ledger = &model;
        options.readSnapshots = [reads = snapshotReads] {
            ++*reads;
            return std::optional<int>(2);
        };
        ledger = ReclaimLedgerSession::make(std::move(options));
    }

    // The recorder settles run `index` at `settled`, on a thread of its own.
    void settle(std::size_t index, std::int64_t before, std::int64_t after, std::int64_t settled) {
        const auto callback = recorder->attempts.at(index).onSettled;
        const auto planId = recorder->attempts.at(index).planId;
        std::thread([=] {
            callback(planId, FreeSpaceMeasurement{reading(before), reading(after), reading(settled)});
        }).join();
        QCoreApplication::processEvents();
    }
};

}  // namespace

class LedgerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theFiguresAroundASessionsRuns() {
        LedgerWorld world;
        auto& ledger = *world.ledger;
        const auto outcome = removing(3'000'000'000);
        // No after reading: after equals before, a gain of 0 until settled.
        ledger.attemptRan("P1", {"u"}, reading(1000), std::nullopt, outcome, world.context);
        QCOMPARE(ledger.measurement()->after, std::optional<FreeSpaceReading>(reading(1000)));
        QCOMPARE(ledger.measurement()->gainBytes(), std::optional<std::int64_t>(0));
        // Before it settles there is no shortfall, whatever the readings.
        QVERIFY(!ledger.shortfall(outcome));
        // A retry is measured from its own before, as its ledger entry is.
        ledger.attemptRan("P2", {"u"}, reading(5000), reading(6000), outcome, world.context);
        QCOMPARE(ledger.measurement()->before, reading(5000));
        QCOMPARE(ledger.measurement()->after, std::optional<FreeSpaceReading>(reading(6000)));
        // A late settle of the earlier run changes nothing.
        world.settle(0, 1000, 2000, 9'000'000'000);
        QVERIFY(!ledger.measurement()->settled);
        // A run without a before reading leaves the figures but becomes the latest.
        ledger.attemptRan("P3", {"u"}, std::nullopt, std::nullopt, outcome, world.context);
        world.settle(1, 5000, 6000, 7000);
        QVERIFY(!ledger.measurement()->settled);
        QCOMPARE(world.recorder->attempts.size(), std::size_t(3));
    }

    // The outcome shows the latest run's own measurement, the one its
    // ledger entry keeps and History shows on its row: one set of readings.
    void theOutcomeShowsTheMeasurementHistoryShows() {
        LedgerWorld world;
        auto& ledger = *world.ledger;
        const auto outcome = removing(8'000'000);
        ledger.attemptRan("P1", {"u"}, reading(1'000'000'000), reading(1'000'500'000), outcome, world.context);
        world.settle(0, 1'000'000'000, 1'000'500'000, 1'000'600'000);
        ledger.attemptRan("P2", {"u"}, reading(900'000'000), reading(899'200'000), outcome, world.context);
        world.settle(1, 900'000'000, 899'200'000, 795'100'000);
        QCOMPARE(world.recorder->attempts.at(1).before, std::optional<FreeSpaceReading>(reading(900'000'000)));
        QCOMPARE(*ledger.measurement(),
                 (FreeSpaceMeasurement{reading(900'000'000), reading(899'200'000), reading(795'100'000)}));
        QCOMPARE(ledger.measurement()->gainBytes(), std::optional<std::int64_t>(-104'900'000));
    }

    void snapshotsAreCountedOnlyForAClearGapAndOnce() {
        struct Row {
            const char* name;
            std::int64_t removed;
            std::int64_t gain;
            int reads;
            bool shortfall;
        };
        const std::vector<Row> rows{
            {"10 GB removed, 9 GB back: 10 % is no gap", 10'000'000'000, 9'000'000'000, 0, false},
            {"3 GB removed, 1 GB back: counted", 3'000'000'000, 1'000'000'000, 1, true},
        };
        for (const auto& row : rows) {
            LedgerWorld world;
            auto& ledger = *world.ledger;
            const auto outcome = removing(row.removed);
            ledger.attemptRan("P1", {"u"}, reading(0), reading(0), outcome, world.context);
            world.settle(0, 0, 0, row.gain);
            QVERIFY2(ledger.measurement()->settled == reading(row.gain), row.name);
            if (row.reads > 0)
                QVERIFY2(QTest::qWaitFor([&] { return ledger.snapshotCount().has_value(); }), row.name);
            world.pool.waitForDone();
            QCoreApplication::processEvents();
            QVERIFY2(*world.snapshotReads == row.reads, row.name);
            QVERIFY2(ledger.shortfall(outcome).has_value() == row.shortfall, row.name);
            if (!row.shortfall) continue;
            const auto shortfall = *ledger.shortfall(outcome);
            QVERIFY2(std::count(shortfall.reasons.begin(), shortfall.reasons.end(),
                                SpaceShortfall::Reason::localSnapshots(2)) == 1,
                     row.name);
            // A later settled run does not count again while a count is held.
            ledger.attemptRan("P2", {"u"}, reading(0), reading(0), outcome, world.context);
            world.settle(1, 0, 0, row.gain);
            world.pool.waitForDone();
            QCoreApplication::processEvents();
            QVERIFY2(*world.snapshotReads == 1, row.name);
        }
    }

    void aSettleAfterTheSessionWentIsHarmless() {
        LedgerWorld world;
        world.ledger->attemptRan("P1", {"u"}, reading(0), reading(0), removing(3'000'000'000), world.context);
        world.ledger.reset();
        world.settle(0, 0, 0, 1);
        world.pool.waitForDone();
        QCOMPARE(*world.snapshotReads, 0);
    }

    void anUndoThatPutNothingBackWritesNothing() {
        LedgerWorld world;
        QSignalSpy revisions(&world.model, &LedgerModel::revisionChanged);
        world.ledger->undone(ReclaimUndoResult{}, {"P1"}, world.context);
        world.pool.waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(revisions.count(), 0);
        QVERIFY(world.log.lines().empty());
    }

    // A run the index refuses to record, and a put-back it refuses to mark,
    // on the system recorder: the ledger model keeps the sentence and the
    // History page shows it above the figures the gap changes.
    void aLedgerWriteThatFailsIsShownWithTheFigures() {
        TempDir dir;
        auto store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        store->write([](SQLiteDatabase& db) {
            db.execute(
                "CREATE TRIGGER refuse BEFORE INSERT ON reclaim_ledger BEGIN SELECT RAISE(ABORT, 'disk "
                "full'); "
                "END;");
        });
        QThreadPool pool;
        LedgerModel model{LedgerModel::Reads{}};
        ReclaimLedgerSession::Options options;
        options.meter = ScriptedMeter{}.meter();
        options.ledger = &model;
        auto ledger = ReclaimLedgerSession::make(std::move(options));
        const ReclaimLedgerSession::Context context{store, &pool};
        const auto outcome = ReclaimOutcome("S", {{trashItem("/h/a", 5), Status::trashed()}});
        QSignalSpy revisions(&model, &LedgerModel::revisionChanged);
        ledger->attemptRan("0A0A0A0A-0000-4000-8000-000000000001", {ReclaimPlanItem::fileURL("/h/a")},
                           std::nullopt, std::nullopt, outcome, context);
        ledger->indexSettled("0A0A0A0A-0000-4000-8000-000000000001", outcome, context);
        QVERIFY(QTest::qWaitFor([&] { return !model.writeFailure().empty(); }, 30000));
        QCOMPARE(
            model.writeFailure(),
            std::string("A reclaim was not recorded, so these figures leave it out (Index write failed: disk "
                        "full)."));
        QVERIFY(QTest::qWaitFor([&] { return revisions.count() >= 1; }, 30000));
        QVERIFY(ReclaimLedgerStore::ledgerEntries(*store, 10).empty());

        HistoryModel history;
        history.setLedger(&model);
        QCOMPARE(history.content().value(QStringLiteral("ledgerFailure")).toString(),
                 QString::fromStdString(model.writeFailure()));

        store->write([](SQLiteDatabase& db) { db.execute("DROP TABLE reclaim_ledger"); });
        ReclaimUndoResult undone;
        undone.restored = {ReclaimPlanItem::fileURL("/h/a")};
        bool marked = false;
        ledger->undone(undone, {"0A0A0A0A-0000-4000-8000-000000000001"}, context, [&] { marked = true; });
        QVERIFY(QTest::qWaitFor([&] { return marked; }, 30000));
        QVERIFY(QTest::qWaitFor(
            [&] { return model.writeFailure().starts_with("A put-back was not recorded"); }, 30000));
        QVERIFY2(model.writeFailure().starts_with(
                     "A put-back was not recorded, so these figures still count it as "
                     "reclaimed (Index write failed: "),
                 model.writeFailure().c_str());
        QCOMPARE(history.content().value(QStringLiteral("ledgerFailure")).toString(),
                 QString::fromStdString(model.writeFailure()));
        pool.waitForDone();
    }

    void theNewestRefreshWinsAndTheReadsFailApart() {
        // Each read waits at the gate of its first plan id.
        auto gates = std::make_shared<std::map<std::string, std::shared_ptr<Gate>>>();
        for (const auto* id : {"A", "B"}) (*gates)[id] = std::make_shared<Gate>();
        std::atomic<int> entryReads = 0;
        std::atomic<bool> failEntries = false;
        std::atomic<bool> failRegrowth = false;
        LedgerModel::Reads reads;
        reads.entries = [&, gates](const LedgerModel::Reads::Store&, const std::vector<std::string>& ids) {
            ++entryReads;
            if (const auto gate = gates->find(ids.front()); gate != gates->end()) gate->second->pass();
            if (failEntries) throw std::runtime_error("unreadable");
            std::map<std::string, ReclaimLedgerEntry> entries;
            entries[ids.front()].planId = ids.front();
            return entries;
        };
        reads.regrowth = [&](const LedgerModel::Reads::Store&, const ScanSummary& scan, std::size_t limit) {
            if (failRegrowth) throw std::runtime_error("unreadable");
            RegrowthReport report;
            report.scanId = scan.scanId + "/" + std::to_string(limit);
            return report;
        };
        QThreadPool pool;
        // A check that fails before its gate is opened ends the test, not the pool's wait for the held read.
        struct OpenAtEnd {
            std::shared_ptr<std::map<std::string, std::shared_ptr<Gate>>> gates;
            ~OpenAtEnd() {
                for (auto& [id, gate] : *gates) gate->open();
            }
        } openAtEnd{gates};
        LedgerModel model(reads);
        ScanSummary scan;
        scan.scanId = "S";
        int ended = 0;
        const auto done = [&] { ++ended; };

        model.refresh(nullptr, scan, {"A"}, &pool, done);
        model.refresh(nullptr, scan, {"B"}, &pool, done);
        (*gates)["B"]->open();
        QVERIFY(QTest::qWaitFor([&] { return ended == 1; }));
        (*gates)["A"]->open();
        QVERIFY(QTest::qWaitFor([&] { return ended == 2; }));
        QCOMPARE(model.entries().size(), std::size_t(1));
        QVERIFY(model.entries().contains("B"));
        QCOMPARE(model.regrowth().scanId, std::optional<std::string>("S/500"));

        // The entries fail: empty, while the regrowth still updates.
        failEntries = true;
        scan.scanId = "T";
        model.refresh(nullptr, scan, {"C"}, &pool, done);
        QVERIFY(QTest::qWaitFor([&] { return ended == 3; }));
        QVERIFY(model.entries().empty());
        QCOMPARE(model.regrowth().scanId, std::optional<std::string>("T/500"));
        // And the other way round.
        failEntries = false;
        failRegrowth = true;
        model.refresh(nullptr, scan, {"D"}, &pool, done);
        QVERIFY(QTest::qWaitFor([&] { return ended == 4; }));
        QVERIFY(model.entries().contains("D"));
        QCOMPARE(model.regrowth(), RegrowthReport::empty());

        // No plan ids read nothing; no scan gives no regrowth; equal data notifies nobody.
        failRegrowth = false;
        const int readsBefore = entryReads;
        QSignalSpy entryChanges(&model, &LedgerModel::entriesChanged);
        model.refresh(nullptr, std::nullopt, {}, &pool, done);
        QVERIFY(QTest::qWaitFor([&] { return ended == 5; }));
        QCOMPARE(int(entryReads), readsBefore);
        QVERIFY(model.entries().empty());
        QCOMPARE(model.regrowth(), RegrowthReport::empty());
        model.refresh(nullptr, std::nullopt, {}, &pool, done);
        QVERIFY(QTest::qWaitFor([&] { return ended == 6; }));
        QCOMPARE(entryChanges.count(), 1);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("Ledger", velmora::test::LedgerTests)

#include "LedgerTests.moc"

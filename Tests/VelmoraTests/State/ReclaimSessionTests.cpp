// A reclaim session's steps on fakes: what each step does in which order
// (readings, the runner, the ledger, the index update, the state's hooks),
// steps asked for while busy, a retry that waits for the index update before
// it, an undo, the ledger's plan ids, whether the outcome counts as seen, and
// the outcome of a run whose undo-log write failed.
#include <QSignalSpy>
#include <QTest>

#include "Action/ReclaimRunError.hpp"
#include "AppTestRegistry.hpp"
#include "ReclaimFakes.hpp"
#include "State/LedgerModel.hpp"
#include "State/ReclaimActivity.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

using Busy = ReclaimSession::Busy;
using Status = ReclaimItemOutcome::Status;

// Used for the plan and again in the expected log lines below, so the two sides cannot drift
// apart.
constexpr const char* planId = "7C000000-0000-4000-8000-000000000001";

// The scan id and the paths are repeated as literals further down: "SCAN" in the empty-outcome
// test, "/h/a" in the pending edit of ran(), both paths in the undo's log line. Change them
// together.
ReclaimPlan twoItems() {
    return {planId, "SCAN", {}, {trashItem("/h/a", 100), trashItem("/h/b", 200)}, {}, {}};
}

// Builds what a scripted step returns. Statuses pair with the plan's items by position, so there
// must be no more statuses than items. With recorded false the outcome carries no plan id, and the
// session then has nothing to give the ledger; pending adds one index edit, which sends the
// session through its index update.
ReclaimOutcome ran(const ReclaimPlan& plan, std::vector<Status> statuses, bool recorded, bool pending) {
    ReclaimOutcome outcome(plan.scanId, {});
    for (std::size_t i = 0; i < statuses.size(); ++i) outcome.items.push_back({plan.items[i], statuses[i]});
    if (recorded) outcome.planIds.push_back(plan.id);
    if (pending) outcome.pendingEdits.push_back(ReclaimIndexEdit::removed("/h/a"));
    return outcome;
}

// One session over fakes, with its log.
struct SessionWorld {
    // Member order matters: the recorder, the runner and the host are built from the log, the
    // pool, the context and the activity, so those come first. On the way out the context goes
    // before the pool, whose destructor waits for its jobs, and the log outlives both.
    EventLog log;
    QThreadPool pool;
    QObject context;
    ReclaimActivity activity;
    LedgerModel ledgerModel{LedgerModel::Reads{}};
    ScriptedMeter meter;
    std::shared_ptr<RecordingRecorder> recorder = std::make_shared<RecordingRecorder>(log);
    std::shared_ptr<ScriptedRunner> runner = std::make_shared<ScriptedRunner>(log);
    std::shared_ptr<ReclaimSession> session;
    ReclaimSessionHost host = loggingHost(log, pool, context, activity);

    explicit SessionWorld(ReclaimPlan plan = twoItems()) {
        // One reading for before a run and one for after it.
        meter.values->assign({1000, 1300});
        ReclaimLedgerSession::Options options;
        options.meter = meter.meter();
        options.makeRecorder = RecordingRecorder::maker(recorder);
        options.ledger = &ledgerModel;
        session = ReclaimSession::make(std::move(plan), std::nullopt, std::move(options));
        // The totals flag as it changes, in the same log.
        QObject::connect(session.get(), &ReclaimSession::changed, &context, [this, watched = session.get()] {
            // The signal also fires for other changes, so only a flip of the flag is logged. The
            // captured pointer is raw because the session's own connection holds this lambda: a
            // shared pointer here would keep the session alive for good.
            if (watched->updatingTotals() != totals) {
                totals = watched->updatingTotals();
                log.add(totals ? "updatingTotals" : "totalsStored");
            }
        });
    }

    // Both flags are needed: a session stops being busy once its step's result is in, while the
    // index update may still be running.
    bool idle() const { return !session->busy() && !session->updatingTotals(); }
    // Waiting runs the event loop, which delivers the steps' results. A "reclaimChanged" left from
    // an earlier step satisfies the log half, so clear the log before waiting for a second step in
    // the same world.
    bool waitIdleAndChanged() {
        return QTest::qWaitFor([&] { return idle() && log.contains("reclaimChanged"); }, 30000);
    }

    // The value last logged. It starts false, so a step with no index work logs neither line.
    bool totals = false;
};

}  // namespace

// Qt Test runs each private slot as a test of its own; each builds its own SessionWorld, so no
// log, gate or outcome carries over.
class ReclaimSessionTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachStepRunsItsPartsInOrder() {
        const ReclaimPlan plan = twoItems();
        const std::string a = plan.items[0].path;
        const std::string b = plan.items[1].path;
        struct Row {
            const char* name;
            std::function<ReclaimOutcome(const ReclaimPlan&)> execute;
            // Compared whole, so an extra, missing or swapped line fails the row.
            std::vector<std::string> log;
            std::optional<std::string> error;
            bool hasOutcome;
        };
        const std::vector<Row> rows{
            {"index work pending",
             [](const ReclaimPlan& p) {
                 // With an edit pending, the pages refresh before the update and the ledger hears
                 // "indexSettled" only after it.
                 return ran(p, {Status::trashed(), Status::trashed()}, true, true);
             },
             {"execute", "attempt " + std::string(planId) + " " + a + " " + b, "refresh", "updatingTotals",
              "update", "indexSettled " + std::string(planId), "totalsStored", "reclaimChanged"},
             std::nullopt,
             true},
            {"nothing pending",
             [](const ReclaimPlan& p) {
                 // With no edit there is no update to wait for: "indexSettled" follows the attempt
                 // directly and comes before the refresh.
                 return ran(p, {Status::trashed(), Status::trashed()}, true, false);
             },
             {"execute", "attempt " + std::string(planId) + " " + a + " " + b,
              "indexSettled " + std::string(planId), "refresh", "reclaimChanged"},
             std::nullopt,
             true},
            {"no new undo-log entry: nothing for the ledger",
             [](const ReclaimPlan& p) {
                 // No plan id in the outcome, so neither "attempt" nor "indexSettled" appears.
                 return ran(p, {Status::alreadyGone(), Status::alreadyGone()}, false, false);
             },
             {"execute", "refresh", "reclaimChanged"},
             std::nullopt,
             true},
            {"a refused run keeps the old outcome",
             [](const ReclaimPlan&) -> ReclaimOutcome { throw std::runtime_error("The index is busy."); },
             {"execute", "refresh", "reclaimChanged"},
             "The index is busy.",
             false},
            {"a failed undo-log write still gives what ran",
             [](const ReclaimPlan& p) -> ReclaimOutcome {
                 // Unlike the plain exception in the row above, this error carries an outcome, so
                 // the session ends with both a message and an outcome. The plan id is absent,
                 // which keeps the ledger out, yet the pending edit still goes through the update.
                 throw ReclaimRunError("disk full",
                                       ran(p, {Status::trashed(), Status::trashed()}, false, true));
             },
             {"execute", "refresh", "updatingTotals", "update", "totalsStored", "reclaimChanged"},
             "disk full",
             true},
        };
        for (const auto& row : rows) {
            SessionWorld world;
            world.runner->onExecute = row.execute;
            world.session->run(world.runner, world.host);
            // The event loop has not run since run() returned, so these two checks see what run()
            // sets at once, before any result is delivered.
            QVERIFY2(world.session->busy() == Busy::running, row.name);
            QVERIFY2(world.activity.session() == world.session, row.name);
            QVERIFY2(world.waitIdleAndChanged(), row.name);
            QVERIFY2(world.log.lines() == row.log, row.name);
            QVERIFY2(world.session->errorMessage() == row.error, row.name);
            QVERIFY2(world.session->outcome().has_value() == row.hasOutcome, row.name);
            // A run is measured before and after.
            QVERIFY2(world.meter.readCount() == 2, row.name);
            if (row.hasOutcome) QVERIFY2(!world.session->outcome()->isUpdatingIndex(), row.name);
        }
    }

    void aStepWhileBusyStartsNothing() {
        SessionWorld world;
        // Holds the first step open, so that the three requests after it surely meet a busy
        // session.
        world.runner->executeGate = std::make_shared<Gate>();
        world.session->run(world.runner, world.host);
        world.session->run(world.runner, world.host);
        world.session->retry(world.runner, world.host);
        world.session->undo(world.runner, world.host);
        QCOMPARE(world.session->busy(), std::optional<Busy>(Busy::running));
        world.runner->executeGate->open();
        QVERIFY(world.waitIdleAndChanged());
        // Counted after the gate opens: the extra requests were dropped, not queued for later.
        const auto lines = world.log.lines();
        QCOMPARE(std::count(lines.begin(), lines.end(), std::string("execute")), std::ptrdiff_t(1));
        QVERIFY(!world.log.contains("retry"));
        QVERIFY(!world.log.contains("undo"));
    }

    void theFirstStepStartsFromAnEmptyOutcomeOfThePlansScan() {
        SessionWorld world;
        world.session->undo(world.runner, world.host);
        QVERIFY(world.waitIdleAndChanged());
        // The session had no outcome yet, so the runner was handed an empty one with the plan's
        // scan id and no items.
        QCOMPARE(world.runner->bases.size(), std::size_t(1));
        QCOMPARE(world.runner->bases.front(), ReclaimOutcome("SCAN", {}));
    }

    void aRetryDuringTheIndexUpdateWaitsForItAndRecordsOnlyWhatItRetries() {
        SessionWorld world;
        const ReclaimPlan plan = twoItems();
        world.runner->onExecute = [](const ReclaimPlan& p) {
            return ran(p, {Status::trashed(), Status::failed("Busy", true)}, true, true);
        };
        // Holds the session between its two phases: the run's result is in, the index update is
        // not.
        world.runner->updateGate = std::make_shared<Gate>();
        world.session->run(world.runner, world.host);
        QVERIFY(QTest::qWaitFor([&] { return !world.session->busy() && world.session->updatingTotals(); },
                                30000));
        // The outcome is shown while its totals follow.
        QVERIFY(world.session->outcome()->isUpdatingIndex());

        // Item 0 stays as the run left it, item 1 turns from failed to trashed, and a second plan
        // id joins the first. The ledger should then get an attempt for the id ending in 2 with
        // /h/b alone.
        world.runner->onRetry = [plan](const ReclaimOutcome& base) {
            ReclaimOutcome merged = base;
            merged.items[1].status = Status::trashed();
            merged.planIds.push_back("7C000000-0000-4000-8000-000000000002");
            return merged;
        };
        world.session->retry(world.runner, world.host);
        // Unlike a step asked for while another runs, this one is accepted: busy changes at once,
        // but the runner is not called until the update ends.
        QCOMPARE(world.session->busy(), std::optional<Busy>(Busy::retrying));
        QVERIFY(!world.log.contains("retry"));
        world.runner->updateGate->open();
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The run and the retry each log "reclaimChanged", so two of them mean both are
                // through.
                const auto lines = world.log.lines();
                return world.idle() &&
                       std::count(lines.begin(), lines.end(), std::string("reclaimChanged")) == 2;
            },
            30000));
        // The retry started from the updated outcome, with nothing pending.
        QCOMPARE(world.runner->bases.size(), std::size_t(1));
        QVERIFY(!world.runner->bases.front().isUpdatingIndex());
        const auto lines = world.log.lines();
        // Gives the first match, or the number of lines when there is none, so a missing "retry"
        // would also compare as later. The check on bases is what shows that the retry ran.
        const auto at = [&](const std::string& line) {
            return std::find(lines.begin(), lines.end(), line) - lines.begin();
        };
        QVERIFY(at("totalsStored") < at("retry"));
        QVERIFY(world.log.contains("attempt 7C000000-0000-4000-8000-000000000002 " + plan.items[1].path));
        QCOMPARE(world.session->outcome()->items[1].status, Status::trashed());
    }

    void anUndoTakesNoReadingsAndMarksWhatCameBack() {
        SessionWorld world;
        const ReclaimPlan plan = twoItems();
        // Stands in for an earlier run, so the undo has two trashed items to start from.
        world.session->setOutcome(ran(plan, {Status::trashed(), Status::trashed()}, true, false));
        // An empty result set beforehand: the two restored paths checked below can only come from
        // this undo replacing it.
        world.session->setUndoResult(ReclaimUndoResult{});
        world.runner->onUndo = [plan](const ReclaimOutcome& base) {
            ReclaimOutcome back = base;
            for (auto& item : back.items) item.status = Status::restored();
            return ReclaimRunner::Undone{back,
                                         ReclaimUndoResult{{plan.items[0].path, plan.items[1].path}, {}}};
        };
        // Set up before the undo starts, so the revision it causes cannot be missed.
        QSignalSpy revisions(&world.ledgerModel, &LedgerModel::revisionChanged);
        world.session->undo(world.runner, world.host);
        QVERIFY(world.waitIdleAndChanged());
        QVERIFY(QTest::qWaitFor([&] { return revisions.count() == 1; }, 30000));
        QCOMPARE(world.meter.readCount(), 0);
        QVERIFY(world.log.contains("undone " + plan.id + ": /h/a /h/b"));
        QVERIFY(!world.log.contains("attempt"));
        QCOMPARE(world.session->undoResult()->restored.size(), std::size_t(2));
        QCOMPARE(world.session->outcome()->restoredCount(), std::size_t(2));

        // A run after it clears the undo result.
        world.log.clear();
        world.session->run(world.runner, world.host);
        QVERIFY(world.waitIdleAndChanged());
        QVERIFY(!world.session->undoResult());
    }

    void anOutcomeCountsAsSeenOnlyWhileItsSheetShows() {
        for (const bool open : {true, false}) {
            SessionWorld world;
            // Only the open case tells the activity about the sheet. Open gives seen and no pill;
            // closed gives unseen and a pill.
            if (open) world.activity.sheetAppeared(*world.session);
            world.session->run(world.runner, world.host);
            QVERIFY(world.waitIdleAndChanged());
            QCOMPARE(world.session->seen(), open);
            QCOMPARE(world.activity.pill().has_value(), !open);
        }
    }

    void aClosedSheetLosesNothing() {
        // The only holders are the activity and the running jobs.
        SessionWorld world;
        world.runner->onExecute = [](const ReclaimPlan& p) {
            return ran(p, {Status::trashed(), Status::trashed()}, true, true);
        };
        // Keeps the step unfinished while the other holders let go.
        world.runner->executeGate = std::make_shared<Gate>();
        std::weak_ptr<ReclaimSession> weak = world.session;
        world.session->run(world.runner, world.host);
        world.activity.setSession(nullptr);
        world.session.reset();
        // The activity and the test have both dropped the session, so the running job is what
        // keeps it alive.
        QVERIFY(!weak.expired());
        world.runner->executeGate->open();
        // Waits on the log alone, since waitIdleAndChanged() would go through the session pointer
        // that was just reset.
        QVERIFY(QTest::qWaitFor([&] { return world.log.contains("reclaimChanged"); }, 30000));
        // The outcome had an edit pending, so this line comes after the index update: the session
        // lived through that phase too, not just the step.
        QVERIFY(world.log.contains("indexSettled " + std::string(planId)));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ReclaimSession", velmora::test::ReclaimSessionTests)

#include "ReclaimSessionTests.moc"

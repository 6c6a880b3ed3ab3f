// A reclaim session's free-space bookkeeping.
#include "State/ReclaimLedgerSession.hpp"

#include <QCoreApplication>
#include <QMetaObject>

#include "Ledger/ReclaimFigures.hpp"
#include "Ledger/ReclaimLedgerEntryBuilder.hpp"
#include "State/Detached.hpp"
#include "State/LedgerModel.hpp"

namespace velmora {

namespace {

// A function-local static is built on first use, so it is ready whenever the first Options asks
// for it. It is returned by reference so that the setter can replace it.
ReclaimLedgerSession::SnapshotCounter& snapshotCounter() {
    static ReclaimLedgerSession::SnapshotCounter counter = [] { return std::optional<int>(); };
    return counter;
}

}  // namespace

ReclaimLedgerSession::SnapshotCounter ReclaimLedgerSession::defaultSnapshotCounter() {
    return snapshotCounter();
}

// Options copies the counter when it is constructed, so a change here reaches only sessions whose
// options are made afterwards.
void ReclaimLedgerSession::setDefaultSnapshotCounter(SnapshotCounter counter) {
    snapshotCounter() = std::move(counter);
}

std::shared_ptr<ReclaimLedgerSession> ReclaimLedgerSession::make() {
    return make(Options{});
}

std::shared_ptr<ReclaimLedgerSession> ReclaimLedgerSession::make(Options options) {
    // The constructor is private, so std::make_shared cannot call it. A shared_ptr must own the
    // object from the start: without an owner, weak_from_this in attemptRan would be empty and
    // each settle would be lost.
    return std::shared_ptr<ReclaimLedgerSession>(new ReclaimLedgerSession(std::move(options)));
}

ReclaimLedgerSession::ReclaimLedgerSession(Options options) : options_(std::move(options)) {}

LedgerModel& ReclaimLedgerSession::ledger() const {
    return options_.ledger != nullptr ? *options_.ledger : LedgerModel::shared();
}

LedgerRecording& ReclaimLedgerSession::recorder(const Context& context) {
    if (!recorder_) {
        // Set only together with the recorder. Later contexts change neither of them, so settled
        // counts snapshots on the pool of the first call.
        pool_ = context.pool;
        LedgerModel* model = &ledger();
        // Called on whichever thread wrote the entry, or failed to.
        recorder_ = options_.makeRecorder(
            context.store, options_.meter, [model](const std::optional<LedgerRecording::Failure>& failure) {
                // The queued call moves the report to the model's own thread. The revision
                // advances after a failure as well, once the failure has been reported.
                QMetaObject::invokeMethod(
                    model,
                    [model, failure] {
                        if (failure) model->reportWriteFailure(failure->what, failure->description);
                        model->advanceRevision();
                    },
                    Qt::QueuedConnection);
            });
    }
    return *recorder_;
}

void ReclaimLedgerSession::setMeasurement(std::optional<FreeSpaceMeasurement> value) {
    if (value == measurement_) return;
    measurement_ = std::move(value);
    Q_EMIT changed();
}

void ReclaimLedgerSession::setSnapshotCount(std::optional<int> value) {
    if (value == snapshotCount_) return;
    snapshotCount_ = value;
    Q_EMIT changed();
}

void ReclaimLedgerSession::attemptRan(const std::string& planId, std::set<std::string> paths,
                                      std::optional<FreeSpaceReading> before,
                                      std::optional<FreeSpaceReading> after, const ReclaimOutcome& outcome,
                                      const Context& context) {
    // Recorded before the run is handed to the recorder, so that settled can tell this run's
    // figures from those of an earlier one.
    latestPlanId_ = planId;
    // The run's own readings, the ones its ledger entry keeps and History
    // shows: a retry is measured from its own before, not the session's first.
    if (before) setMeasurement(FreeSpaceMeasurement{*before, after ? after : before, std::nullopt});
    std::weak_ptr<ReclaimLedgerSession> weak = weak_from_this();
    recorder(context).attemptRan(
        planId, std::move(paths), before, after,
        [weak, outcome](const std::string& settledId, const FreeSpaceMeasurement& measurement) {
            auto* app = QCoreApplication::instance();
            if (app == nullptr) return;
            // Posted to the application object, because this session may be gone by then. The weak
            // pointer is locked only inside the queued call, so the recorder's thread never holds
            // a strong reference that might turn out to be the last.
            QMetaObject::invokeMethod(
                app,
                [weak, outcome, settledId, measurement] {
                    if (auto self = weak.lock()) self->settled(settledId, measurement, outcome);
                },
                Qt::QueuedConnection);
        });
}

void ReclaimLedgerSession::settled(const std::string& planId, const FreeSpaceMeasurement& settled,
                                   const ReclaimOutcome& outcome) {
    // A settle of an earlier run never overwrites a newer run's figures; the
    // latest run's figures become the recorder's settled measurement, whole.
    if (latestPlanId_ == planId && measurement_) setMeasurement(settled);
    // A known count is not read again in this session. A count that came back unknown leaves the
    // field empty, so a later settle may try once more.
    if (snapshotCount_ || !measurement_) return;
    const auto gain = measurement_->gainBytes();
    if (!gain) return;
    const std::int64_t removed = SpaceShortfall::removedBytesOf(outcome);
    // A negative Trash figure is treated as 0 before the check.
    const std::int64_t inTrash = std::max<std::int64_t>(0, SpaceShortfall::inTrashBytesOf(outcome));
    if (!SpaceShortfall::needsSystemCheck(removed, inTrash, *gain)) return;
    // With this session as the context, the answer is dropped if the session goes first. A failed
    // count becomes none, which equals the field's current value and so emits nothing.
    runDetached(pool_, this, options_.readSnapshots, [this](DetachedResult<std::optional<int>> count) {
        setSnapshotCount(std::move(count).valueOr(std::nullopt));
    });
}

void ReclaimLedgerSession::indexSettled(const std::string& planId, const ReclaimOutcome& outcome,
                                        const Context& context) {
    recorder(context).indexSettled(planId, outcome);
}

void ReclaimLedgerSession::undone(const ReclaimUndoResult& result, const std::vector<std::string>& planIds,
                                  const Context& context, std::function<void()> done) {
    std::vector<std::string> paths;
    for (const auto& url : result.restored) paths.push_back(ReclaimLedgerEntryBuilder::pathOfURL(url));
    // With nothing put back, `done` runs before this call returns and no recorder is made, so
    // callers must be ready for it to run synchronously.
    if (paths.empty()) {
        if (done) done();
        return;
    }
    // Called only to make sure recorder_ is set: the worker's lambda copies that shared pointer,
    // which keeps the recorder alive even if this session goes meanwhile.
    recorder(context);
    LedgerModel* model = &ledger();
    runDetached(
        context.pool, model,
        [recording = recorder_, planIds, paths = std::move(paths)] { recording->undone(planIds, paths); },
        [model, done = std::move(done)](DetachedResult<void>) {
            // The model is the context, not the session, so `done` can still run after the session
            // went. The revision advances first, so views are told to reload before the caller
            // continues.
            model->advanceRevision();
            if (done) done();
        });
}

std::optional<SpaceShortfall> ReclaimLedgerSession::shortfall(const ReclaimOutcome& outcome) const {
    // Each new run stores a measurement without a settled reading, so the answer goes back to none
    // until that run settles.
    if (!measurement_ || !measurement_->settled) return std::nullopt;
    const auto gain = measurement_->gainBytes();
    if (!gain) return std::nullopt;
    // The count may still be none here, as it arrives after the settle; its arrival emits
    // changed(), and asking again then takes it into account.
    return ReclaimFigures::shortfallOf(outcome, *gain, snapshotCount_, measurement_->purgeableBytes());
}

}  // namespace velmora

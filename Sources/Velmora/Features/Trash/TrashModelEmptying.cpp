// Emptying the Trash for the shared Trash model, and measuring the free
// space it gave back: a reading before, one after a short pause, and the
// settled one; local snapshots are counted only when the gain fell clearly
// short of what the home Trash held.
#include "Features/Trash/TrashModel.hpp"

#include <utility>

#include "State/Detached.hpp"

namespace velmora {

// Carries an emptying through a chain of pool jobs, each handing its result to a callback that
// starts the next: read free space, empty, pause, finish the measurement, settle it. isEmptying_
// goes up before the first job and comes down in endEmptying, where the refused, failed,
// unmeasured and measured runs all end. The caller's `done` travels along the chain in a shared
// pointer. The ledger is published in stages, and shortfall() gives an answer only once it holds
// emptied bytes, a settled measurement and a gain.
std::optional<SpaceShortfall> TrashModel::EmptyLedger::shortfall() const {
    if (!emptiedBytes || !measurement.settled) return std::nullopt;
    const auto gain = measurement.gainBytes();
    if (!gain) return std::nullopt;
    return SpaceShortfall::evaluate(*emptiedBytes, 0, *gain, snapshotCount, measurement.purgeableBytes(), false);
}

void TrashModel::emptyTrash(Done done) {
    // A call during a running emptying is ignored, and its `done` is not called.
    if (isEmptying_) return;
    setIsEmptying(true);
    // The last run's settled ledger must go first, or the banner would take its figures for this
    // run's.
    setEmptyLedger(std::nullopt);
    std::optional<std::int64_t> homeBytes;
    for (const auto& summary : snapshot_.locations) {
        if (summary.location.isHome && summary.status.kind == TrashLocationSummary::Status::Kind::readable) {
            // Later this value only tells whether a readable home Trash exists; the ledger gets
            // the emptier's own count. If 5 GB were read here and 6 GB deleted, it says 6 GB.
            homeBytes = summary.bytes;
            break;
        }
    }
    // Copied now, because a refresh may replace snapshot_ while the jobs run.
    std::vector<TrashLocation> locations;
    for (const auto& summary : snapshot_.locations) locations.push_back(summary.location);
    auto finished = std::make_shared<Done>(std::move(done));
    // What left the Trash leaves the index too, also when emptying stopped halfway.
    const auto forget = [this, locations] {
        const auto store = store_.lock();
        updateIndex(
            store,
            [forget = services_.indexEmptied, locations](IndexStore& index, const std::string& scan) {
                // The service may be unset, and calling an empty std::function throws.
                if (forget) forget(index, scan, locations);
            },
            {});
    };
    // Jobs capture copies of the services and the quit token, so the worker does not touch the
    // model's fields.
    runDetached(
        pool(), this, [meter = services_.meter] { return meter.read(); },
        [this, homeBytes, finished, forget](DetachedResult<std::optional<FreeSpaceReading>> read) {
            // A failed reading counts as none, which leads to the unmeasured path in emptied().
            auto before = std::move(read).valueOr(std::nullopt);
            runDetached(
                pool(), this, [empty = services_.empty, stop = quit_] { return empty(stop); },
                [this, before, homeBytes, finished, forget](DetachedResult<TrashEmptier::Outcome> outcome) {
                    using Kind = TrashEmptier::Outcome::Kind;
                    // A job that failed without an outcome may have deleted something, so only a
                    // refusal leaves the index alone.
                    if (!outcome || outcome->kind != Kind::permissionDenied) forget();
                    if (outcome && outcome->kind == Kind::emptied) {
                        setNotice(Notice::emptied());
                        scheduleRefresh(refreshAfterEmptying);
                        // What the emptier deleted, not what the Trash held when it was last read.
                        const auto fromHome =
                            homeBytes ? std::optional(outcome->homeDeletedBytes) : std::nullopt;
                        // From here emptied() owns the end of the run; calling endEmptying here as
                        // well would run `done` twice.
                        emptied(before, fromHome, outcome->deletedBytes, finished);
                        return;
                    }
                    if (outcome && outcome->kind == Kind::permissionDenied) {
                        setNotice(Notice::permissionDenied());
                        endEmptying(finished);
                        return;
                    }
                    // An emptying that stopped halfway changed the Trash too.
                    setNotice(Notice::failed(outcome ? outcome->message : outcome.error()));
                    scheduleRefresh(refreshAfterMeasuring);
                    endEmptying(finished);
                });
        });
}

void TrashModel::emptied(std::optional<FreeSpaceReading> before, std::optional<std::int64_t> homeBytes,
                         std::int64_t deleted, std::shared_ptr<Done> done) {
    if (!before) {
        // Nothing to measure against: no ledger, a reading once deleting has surely ended.
        emptyingPause_ = after(unmeasuredPause, [this, done] {
            scheduleRefresh(refreshAfterMeasuring);
            endEmptying(done);
        });
        return;
    }
    const FreeSpaceMeasurement started{*before, std::nullopt, std::nullopt};
    // Published with the before reading alone, so the deleted bytes can be shown during the pause.
    setEmptyLedger(EmptyLedger{homeBytes, started, std::nullopt, deleted});
    emptyingPause_ = after(ledgerPause, [this, started, homeBytes, deleted, done] {
        runDetached(
            pool(), this, [meter = services_.meter, started] { return meter.finish(started); },
            [this, started, homeBytes, deleted, done](DetachedResult<FreeSpaceMeasurement> finished) {
                // If finishing fails, settling still has the before reading to work from.
                const auto measurement = std::move(finished).valueOr(started);
                if (emptyLedger_) {
                    auto ledger = *emptyLedger_;
                    ledger.measurement = measurement;
                    setEmptyLedger(std::move(ledger));
                }
                runDetached(
                    pool(), this,
                    [meter = services_.meter, count = services_.readSnapshots, measurement, homeBytes,
                     stop = quit_] {
                        auto settled = meter.settle(measurement, stop);
                        std::optional<int> snapshots;
                        const auto gain = settled.gainBytes();
                        // The order matters: both optionals are checked before they are
                        // dereferenced, and the count is taken last, on the worker.
                        if (homeBytes && gain && SpaceShortfall::isShort(*homeBytes, *gain) && count) {
                            snapshots = count();
                        }
                        return std::make_pair(std::move(settled), snapshots);
                    },
                    [this, measurement, homeBytes, deleted,
                     done](DetachedResult<std::pair<FreeSpaceMeasurement, std::optional<int>>> settled) {
                        // If settling failed, the measurement from the earlier stage stays and no
                        // snapshot count is given.
                        auto [result, count] =
                            std::move(settled).valueOr(std::make_pair(measurement, std::optional<int>()));
                        setEmptyLedger(EmptyLedger{homeBytes, std::move(result), count, deleted});
                        scheduleRefresh(refreshAfterMeasuring);
                        // Comes last, so `done` finds the final ledger in place.
                        endEmptying(done);
                    });
            });
    });
}

void TrashModel::endEmptying(const std::shared_ptr<Done>& done) {
    // Lowered before the callback, so `done` may itself start another emptying.
    setIsEmptying(false);
    if (done && *done) (*done)();
}

}  // namespace velmora

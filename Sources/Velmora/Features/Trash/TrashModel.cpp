// Reading the Trash, the watch on it and putting items back, for the shared
// Trash model (emptying is in TrashModelEmptying.cpp).
#include "Features/Trash/TrashModel.hpp"

#include <algorithm>

#include <unistd.h>

#include <QCoreApplication>
#include <QFileSystemWatcher>
#include <QMetaObject>
#include <QPointer>

#include "Action/KilledRuns.hpp"
#include "Action/ReclaimRunLock.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "Action/TrashIndexUpdate.hpp"
#include "CleanCommands/TrashRestorer.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Ledger/LedgerPutBack.hpp"
#include "Ledger/ReclaimLedgerEntryBuilder.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "Model/Date.hpp"
#include "Platform/AppLog.hpp"
#include "Platform/HomeFolder.hpp"
#include "State/Detached.hpp"
#include "State/LedgerModel.hpp"
#include "State/ReclaimLedgerSession.hpp"
#include "Trash/SystemTrashClient.hpp"
#include "Trash/TrashLocation.hpp"
#include "Trash/VelmoraTrashMatcher.hpp"

namespace velmora {

// Binds the model's outside effects to the real Trash, undo log, ledger and index. The functions
// that take a store, read and restore among them, run as detached work, so they use only their
// arguments and shared stores, no model member.
TrashModelServices TrashModelServices::system(QThreadPool* pool) {
    TrashModelServices services;
    services.pool = pool;
    services.read = [](IndexStore& store, const TrashInventory::PartialReport& onPartial) {
        TrashReading reading;
        // What a killed run staged and never moved is not listed as in the
        // Trash, and what it moved is on record as moved.
        KilledRuns::settleWhileNoRun(store);
        const auto locations = TrashLocation::standard(HomeFolder::path(), getuid(), std::nullopt);
        reading.snapshot = TrashInventory::read(locations, TrashModel::itemLimit, currentDate(), onPartial);
        std::vector<UndoLogEntry> entries;
        try {
            entries = SQLiteUndoLogStore(store).recent(TrashModel::undoLogLimit);
        } catch (const std::exception&) {
            // Without the undo log the page lists no items of ours.
        }
        reading.velmoraItems = VelmoraTrashMatcher::match(entries);
        return reading;
    };
    services.empty = [](std::stop_token stop) { return TrashEmptier::emptySystem(std::move(stop)); };
    services.restore = [](IndexStore* store, const VelmoraTrashedItem& item) {
        // A put-back moves an item as a reclaim does: never beside a run on the index.
        std::optional<ReclaimRunLock> oneRun;
        // Declared outside the if so that the lock lives to the end of the lambda and covers the
        // restore. It is made from the index's database path, so without a store there is none to
        // take.
        if (store) oneRun.emplace(store->databasePath());
        SystemTrashClient client;
        TrashRestorer::restore(item, client);
    };
    // The disk watch's count, which the application sets (none on Linux).
    services.readSnapshots = [] { return ReclaimLedgerSession::defaultSnapshotCounter()(); };
    services.markRestored = [](IndexStore& store, const std::string& planId, const std::vector<std::string>& paths,
                               Date at) {
        // A run the command line made has no ledger entry to mark: it gets one.
        for (const auto& run : SQLiteUndoLogStore(store).recent(TrashModel::undoLogLimit)) {
            if (run.planId != planId) continue;
            LedgerPutBack::mark(store, run, paths, at);
            return;
        }
        // Reached when none of the recent runs read above has this plan, for instance one older
        // than the limit: the ledger is then marked by plan id alone.
        ReclaimLedgerStore::markLedgerRestored(store, {planId}, paths, at);
    };
    services.advanceLedgerRevision = [] { LedgerModel::shared().advanceRevision(); };
    services.ledgerMarkFailed = [](const std::string& description) {
        LedgerModel::shared().reportWriteFailure(ReclaimLedgerRecorder::Write::putBack, description);
    };
    services.indexPutBack = [](IndexStore& store, const std::string& scanId, const VelmoraTrashedItem& item) {
        TrashIndexUpdate::putBack(store, scanId, item);
    };
    services.indexEmptied = [](IndexStore& store, const std::string& scanId,
                               const std::vector<TrashLocation>& locations) {
        TrashIndexUpdate::emptied(store, scanId, locations);
    };
    services.watchedFolder = TrashLocation::homeTrashFiles(HomeFolder::path());
    services.now = currentDate;
    return services;
}

TrashModel::TrashModel(TrashModelServices services, QObject* parent) : QObject(parent), services_(std::move(services)) {
    // The clock is called without a check when a notice is set or an item put back, so it must not
    // be empty. An empty schedule or a null pool is handled at the point of use instead.
    if (!services_.now) services_.now = currentDate;
}

TrashModel::~TrashModel() = default;

TrashModel& TrashModel::shared() {
    // Made on the first call. A QObject belongs to the thread that creates it, so the first
    // caller's thread is the model's.
    static TrashModel* model = new TrashModel(TrashModelServices::system(nullptr));  // lives as long as the process
    return *model;
}

QThreadPool* TrashModel::pool() const {
    return services_.pool != nullptr ? services_.pool : QThreadPool::globalInstance();
}

std::unique_ptr<DelayedCall> TrashModel::after(double seconds, std::function<void()> call) {
    // Rounds to the nearest millisecond, as the cast alone would cut off: 1.2346 s becomes 1234.6,
    // then 1235.1 with the half added, and so 1235 ms. A negative delay counts as zero.
    const auto delay = std::chrono::milliseconds(static_cast<std::int64_t>(std::max(0.0, seconds) * 1000.0 + 0.5));
    return services_.schedule ? services_.schedule(delay, std::move(call))
                              : DelayedCall::timer(this, delay, std::move(call));
}

// Readings may overlap: each takes a new generation, and only the newest one publishes. The store
// must not be null, since the work dereferences it. The callback runs when the reading ends, also
// when it failed or was overtaken.
void TrashModel::refresh(const std::shared_ptr<IndexStore>& store, Done done) {
    // Kept as a weak reference, so the model does not hold the index open between readings; the
    // reading's own work holds a shared one until it is finished.
    store_ = store;
    const auto generation = ++generation_;
    setIsLoading(true);
    setLoadFraction(std::nullopt);
    // Partial snapshots are shown only while nothing was shown yet.
    const bool firstLoad = !hasLoaded_;
    QPointer<TrashModel> guard(this);
    // Called from within the reading's work, so it touches no member: it copies the snapshot and
    // the counts into a call queued on the application object's thread, where the guard tells
    // whether the model still exists.
    TrashInventory::PartialReport report = [guard, generation, firstLoad](const TrashSnapshot& snapshot,
                                                                          std::int64_t measured, std::int64_t total) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, generation, firstLoad, snapshot, measured, total] {
                if (guard) guard->partial(generation, firstLoad, snapshot, measured, total);
            },
            Qt::QueuedConnection);
    };
    runDetached(
        pool(), this, [read = services_.read, store, report = std::move(report)] { return read(*store, report); },
        [this, generation, done = std::move(done)](DetachedResult<TrashReading> reading) {
            // An overtaken reading leaves the loading state alone as well, because that now
            // belongs to the newer one.
            if (generation == generation_) {
                if (reading) {
                    setSnapshot(std::move(reading->snapshot));
                    setVelmoraItems(std::move(reading->velmoraItems));
                    // Must follow both setters, as it compares the notice with the items just
                    // stored.
                    dropStaleNotice();
                } else {
                    // The last snapshot stays; the next read tries again.
                    AppLog::error("Could not read the Trash: " + reading.error());
                }
                setIsLoading(false);
                setLoadFraction(std::nullopt);
                if (reading) {
                    // Set on success only: after a failed first reading, the next one still counts
                    // as a first load and shows its partial snapshots.
                    setHasLoaded(true);
                    startWatch();
                }
            }
            if (done) done();
        });
}

void TrashModel::partial(std::uint64_t generation, bool firstLoad, TrashSnapshot snapshot, std::int64_t measured,
                         std::int64_t total) {
    // A report still queued when its reading ends has the current generation but finds loading
    // over, so it cannot replace the full snapshot with a partial one.
    if (generation != generation_ || !isLoading_) return;
    // The floor of 1 avoids a division by zero. A report of 30 out of 120 gives 0.25; if the total
    // then grows and 40 out of 200 follows, its 0.2 is dropped below, snapshot included.
    const double fraction = static_cast<double>(measured) / static_cast<double>(std::max<std::int64_t>(total, 1));
    // The bar never moves back, and an equal report shows nothing new.
    if (fraction <= loadFraction_.value_or(0.0)) return;
    setLoadFraction(fraction);
    if (firstLoad) setSnapshot(std::move(snapshot));
}

// Does nothing before the first refresh has supplied a store, or once that store is gone. The call
// holds the store weakly and checks again when the delay is over.
void TrashModel::scheduleRefresh(double seconds) {
    if (store_.expired()) return;
    auto call = [this, store = store_] {
        if (const auto held = store.lock()) refresh(held);
    };
    // Replacing the handle cancels the earlier reading: calls in a row make one.
    pending_.reset();
    pending_ = after(seconds, std::move(call));
}

bool TrashModel::isWatching() const {
    return watcher_ != nullptr && !watcher_->directories().isEmpty();
}

// The home Trash's files folder, followed through inotify. A folder that is
// absent, or went away (the watcher drops it then), is tried again after
// each published reading.
void TrashModel::startWatch() {
    // Runs after each successful reading, so it must be cheap to repeat. A path that could not be
    // added leaves the watcher without directories, which makes the next reading try again.
    if (services_.watchedFolder.empty() || isWatching()) return;
    if (watcher_ == nullptr) {
        watcher_ = new QFileSystemWatcher(this);
        // Connected once, when the watcher is made; later attempts only add the path. Each change
        // restarts the delay, so a burst of changes ends in one reading.
        connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { scheduleRefresh(watchDelay); });
    }
    watcher_->addPath(QString::fromStdString(services_.watchedFolder));
}

// Works in steps, each started from the end of the one before: move the item back, mark the
// ledger, update the index, reload. Only a failed move stops the chain. The callback runs once on
// each path, and does not wait for the reload to finish.
void TrashModel::restore(const VelmoraTrashedItem& item, Done done) {
    runDetached(
        pool(), this,
        [restore = services_.restore, store = store_.lock(), item] { restore(store.get(), item); },
        [this, item, done = std::move(done)](DetachedResult<void> result) {
            // Locked anew, as the index may have been closed while the item was moved. The move
            // still counts as done then, but there is no ledger or index to bring up to date.
            const auto store = store_.lock();
            if (!result) {
                setNotice(Notice::failed(result.error()));
                if (store) refresh(store);
                if (done) done();
                return;
            }
            setNotice(Notice::restored(item.name()));
            if (!store) {
                if (done) done();
                return;
            }
            const std::string original = ReclaimLedgerEntryBuilder::pathOfURL(item.originalURL);
            runDetached(
                pool(), this,
                [mark = services_.markRestored, store, planId = item.planId, original, at = services_.now()] {
                    // The function, the store and the time were copied into the work, so nothing
                    // here reads the model from another thread.
                    if (mark) mark(*store, planId, {original}, at);
                },
                [this, store, item, done](DetachedResult<void> marked) {
                    // A ledger that could not be marked says so, and still reloads.
                    if (!marked && services_.ledgerMarkFailed) services_.ledgerMarkFailed(marked.error());
                    // Advanced after a failed mark too.
                    if (services_.advanceLedgerRevision) services_.advanceLedgerRevision();
                    auto putBack = [put = services_.indexPutBack, item](IndexStore& index, const std::string& scan) {
                        if (put) put(index, scan, item);
                    };
                    updateIndex(store, std::move(putBack), [this, store, done] {
                        refresh(store);
                        if (done) done();
                    });
                });
        });
}

// Applies a change to the current scan's rows as detached work. The continuation runs in every
// case: at once without a store or a scan, otherwise after the update, whether it worked or
// failed, so a caller can hang its next step on it.
void TrashModel::updateIndex(const std::shared_ptr<IndexStore>& store,
                             std::function<void(IndexStore&, const std::string&)> update, Done then) {
    const auto scan = indexHost_.currentScan ? indexHost_.currentScan() : std::nullopt;
    if (!store || !scan) {
        if (then) then();
        return;
    }
    runDetached(
        pool(), this, [store, scan = *scan, update = std::move(update)] { update(*store, scan); },
        [this, then = std::move(then)](DetachedResult<void> result) {
            // The next scan brings the index up to date then.
            if (!result) AppLog::error("Could not update the index after the Trash changed: " + result.error());
            // Told after a failed update as well.
            if (indexHost_.indexChanged) indexHost_.indexChanged();
            if (then) then();
        });
}

void TrashModel::setNotice(std::optional<Notice> value) {
    // Stamped before the comparison: putting back two items of the same name gives equal notices
    // and no second signal, but the later time counts when deciding whether the notice is stale.
    if (value) noticeAt_ = services_.now();
    if (notice_ == value) return;
    notice_ = std::move(value);
    Q_EMIT noticeChanged();
}

// Clears the notice once the Trash holds something newer than it. Entries without a date are
// ignored.
void TrashModel::dropStaleNotice() {
    if (!notice_) return;
    // A Trash entry's date is written to the second: one of the notice's own
    // second may have come before it.
    const Date second = std::chrono::floor<std::chrono::seconds>(noticeAt_);
    const bool listedLater =
        std::any_of(snapshot_.items.begin(), snapshot_.items.end(),
                    [&](const TrashItem& item) { return item.trashedAt && *item.trashedAt > second; });
    const bool reclaimedLater =
        std::any_of(velmoraItems_.begin(), velmoraItems_.end(), [&](const VelmoraTrashedItem& item) {
            // Compared with the exact notice time, not the floored second used for Trash entries.
            return std::chrono::time_point_cast<Date::duration>(item.reclaimedAt) > noticeAt_;
        });
    if (listedLater || reclaimedLater) setNotice(std::nullopt);
}

// Like the setters below, it stores the value before it signals, so a slot reads the new one, and
// stays silent when nothing changed.
void TrashModel::setSnapshot(TrashSnapshot value) {
    if (snapshot_ == value) return;
    snapshot_ = std::move(value);
    Q_EMIT snapshotChanged();
}

void TrashModel::setVelmoraItems(std::vector<VelmoraTrashedItem> value) {
    if (velmoraItems_ == value) return;
    velmoraItems_ = std::move(value);
    Q_EMIT velmoraItemsChanged();
}

void TrashModel::setIsLoading(bool value) {
    if (isLoading_ == value) return;
    isLoading_ = value;
    Q_EMIT isLoadingChanged();
}

// Also the mark that partial measures against: refresh clears it first, so a new reading's
// progress can start again from zero.
void TrashModel::setLoadFraction(std::optional<double> value) {
    if (loadFraction_ == value) return;
    loadFraction_ = value;
    Q_EMIT loadFractionChanged();
}

void TrashModel::setHasLoaded(bool value) {
    if (hasLoaded_ == value) return;
    hasLoaded_ = value;
    Q_EMIT hasLoadedChanged();
}

void TrashModel::setIsEmptying(bool value) {
    if (isEmptying_ == value) return;
    isEmptying_ = value;
    Q_EMIT isEmptyingChanged();
}

void TrashModel::setEmptyLedger(std::optional<EmptyLedger> value) {
    // Two empty optionals are equal, so clearing an already empty ledger signals nothing.
    if (emptyLedger_ == value) return;
    emptyLedger_ = std::move(value);
    Q_EMIT emptyLedgerChanged();
}

}  // namespace velmora

// Reading the Trash for the shared Trash model.
#include "Features/Trash/TrashModel.hpp"

#include <unistd.h>

#include "Action/SQLiteUndoLogStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/AppLog.hpp"
#include "Platform/HomeFolder.hpp"
#include "State/Detached.hpp"
#include "Trash/TrashInventory.hpp"
#include "Trash/TrashLocation.hpp"
#include "Trash/VelmoraTrashMatcher.hpp"

namespace velmora {

TrashModelServices TrashModelServices::system(QThreadPool* pool) {
    TrashModelServices services;
    services.pool = pool;
    services.read = [](IndexStore& store) {
        TrashReading reading;
        const auto locations = TrashLocation::standard(HomeFolder::path(), getuid(), std::nullopt);
        reading.snapshot = TrashInventory::read(locations, TrashModel::itemLimit, std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()));
        std::vector<UndoLogEntry> entries;
        try {
            entries = SQLiteUndoLogStore(store).recent(TrashModel::undoLogLimit);
        } catch (const std::exception&) {
            // Without the undo log the page lists no items of ours.
        }
        reading.velmoraItems = VelmoraTrashMatcher::match(entries);
        return reading;
    };
    return services;
}

TrashModel::TrashModel(TrashModelServices services, QObject* parent) : QObject(parent), services_(std::move(services)) {}

TrashModel::~TrashModel() = default;

TrashModel& TrashModel::shared() {
    static TrashModel* model = new TrashModel(TrashModelServices::system(nullptr));  // lives as long as the process
    return *model;
}

void TrashModel::refresh(const std::shared_ptr<IndexStore>& store, Done done) {
    store_ = store;
    const auto generation = ++generation_;
    setIsLoading(true);
    auto* pool = services_.pool != nullptr ? services_.pool : QThreadPool::globalInstance();
    runDetached(
        pool, this, [read = services_.read, store] { return read(*store); },
        [this, generation, done = std::move(done)](DetachedResult<TrashReading> reading) {
            if (generation == generation_) {
                if (reading) {
                    setSnapshot(std::move(reading->snapshot));
                    setVelmoraItems(std::move(reading->velmoraItems));
                    setHasLoaded(true);
                } else {
                    // The last snapshot stays; the next read tries again.
                    AppLog::error("Could not read the Trash: " + reading.error());
                }
                setIsLoading(false);
            }
            if (done) done();
        });
}

void TrashModel::scheduleRefresh(double seconds) {
    if (store_.expired()) return;
    const auto delay = std::chrono::milliseconds(static_cast<std::int64_t>(std::max(0.0, seconds) * 1000.0 + 0.5));
    auto call = [this, store = store_] {
        if (const auto held = store.lock()) refresh(held);
    };
    // Replacing the handle cancels the earlier reading: calls in a row make one.
    pending_.reset();
    pending_ = services_.schedule ? services_.schedule(delay, std::move(call))
                                  : DelayedCall::timer(this, delay, std::move(call));
}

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

void TrashModel::setHasLoaded(bool value) {
    if (hasLoaded_ == value) return;
    hasLoaded_ = value;
    Q_EMIT hasLoadedChanged();
}

}  // namespace velmora

// The Trash page's shared model, kept for the life of the process: the last
// reading of the Trash folders of every disk and the items our cleanups moved
// there. The main window reads it when it comes on screen and again shortly
// after the reclaim history changes; the sidebar shows its total. Main thread
// only: the reading runs on a worker pool and a result is published only when
// no newer reading started meanwhile. Every field notifies only on a real
// change.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QThreadPool>

#include "State/DelayedCall.hpp"
#include "Trash/TrashSnapshot.hpp"
#include "Trash/VelmoraTrashedItem.hpp"

namespace velmora {

class IndexStore;

struct TrashReading {
    TrashSnapshot snapshot = TrashSnapshot::empty();
    std::vector<VelmoraTrashedItem> velmoraItems;
};

// What the model reads of the world.
struct TrashModelServices {
    // The pool the readings run on (the application's worker pool, which quitting drains).
    QThreadPool* pool = nullptr;
    // One reading of the Trash folders and of our trashed items; runs off the main thread.
    std::function<TrashReading(IndexStore&)> read;
    // A call after a delay (a timer of the main thread when absent).
    DelayedCall::Schedule schedule = nullptr;

    // The home folder's Trash and every mounted volume's, the largest 50 items,
    // and our items matched from the newest 500 undo-log entries.
    static TrashModelServices system(QThreadPool* pool);
};

class TrashModel : public QObject {
    Q_OBJECT

public:
    using Done = std::function<void()>;
    static constexpr std::int64_t itemLimit = 50;
    static constexpr std::int64_t undoLogLimit = 500;

    explicit TrashModel(TrashModelServices services, QObject* parent = nullptr);
    ~TrashModel() override;
    static TrashModel& shared();
    // The application hands the shared model its worker pool at start.
    void setPool(QThreadPool* pool) { services_.pool = pool; }

    const TrashSnapshot& snapshot() const { return snapshot_; }
    const std::vector<VelmoraTrashedItem>& velmoraItems() const { return velmoraItems_; }
    bool isLoading() const { return isLoading_; }
    bool hasLoaded() const { return hasLoaded_; }

    // Reads the Trash again and publishes it; `done` runs when the result is
    // published or dropped because a newer reading started.
    void refresh(const std::shared_ptr<IndexStore>& store, Done done = {});
    // Replaces the pending delayed reading by one after `seconds`, with the
    // index of the last refresh; nothing before a first refresh or once that
    // index is gone.
    void scheduleRefresh(double seconds);

Q_SIGNALS:
    void snapshotChanged();
    void velmoraItemsChanged();
    void isLoadingChanged();
    void hasLoadedChanged();

private:
    void setSnapshot(TrashSnapshot value);
    void setVelmoraItems(std::vector<VelmoraTrashedItem> value);
    void setIsLoading(bool value);
    void setHasLoaded(bool value);

    TrashModelServices services_;
    TrashSnapshot snapshot_ = TrashSnapshot::empty();
    std::vector<VelmoraTrashedItem> velmoraItems_;
    bool isLoading_ = false;
    bool hasLoaded_ = false;
    std::weak_ptr<IndexStore> store_;
    std::unique_ptr<DelayedCall> pending_;
    std::uint64_t generation_ = 0;
};

}  // namespace velmora

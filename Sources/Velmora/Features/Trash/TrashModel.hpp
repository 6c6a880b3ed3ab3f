// The Trash page's shared model, kept for the life of the process: the last
// reading of the Trash folders of every disk and the items our cleanups moved
// there, putting one of those back, and emptying the Trash while measuring
// how much free space really came back. The main window reads it when it
// comes on screen and again shortly after the reclaim history changes; the
// sidebar shows its total; a watch on the home Trash reads it again shortly
// after it changes.
//
// Main thread only: reading, restoring, emptying and measuring run on a
// worker pool and hand their results back as queued calls; a reading is
// published only when no newer one started meanwhile. Every field notifies
// only on a real change.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QThreadPool>

#include "Ledger/FreeSpaceMeasurement.hpp"
#include "Ledger/FreeSpaceMeter.hpp"
#include "Ledger/SpaceShortfall.hpp"
#include "Model/Date.hpp"
#include "State/DelayedCall.hpp"
#include "Trash/TrashEmptier.hpp"
#include "Trash/TrashInventory.hpp"
#include "Trash/TrashLocation.hpp"
#include "Trash/TrashSnapshot.hpp"
#include "Trash/VelmoraTrashedItem.hpp"

class QFileSystemWatcher;

namespace velmora {

class IndexStore;

struct TrashReading {
    TrashSnapshot snapshot = TrashSnapshot::empty();
    std::vector<VelmoraTrashedItem> velmoraItems;
};

// What the model reads of the world and does to it; tests replace each part.
struct TrashModelServices {
    // The pool the work runs on (the application's worker pool, which quitting drains).
    QThreadPool* pool = nullptr;
    // One reading of the Trash folders and of our trashed items, reporting
    // what is measured so far; runs off the main thread.
    std::function<TrashReading(IndexStore&, const TrashInventory::PartialReport&)> read;
    // A call after a delay (a timer of the main thread when absent).
    DelayedCall::Schedule schedule = nullptr;
    // Empties the Trash; returns once deleting is done. Runs off the main thread.
    std::function<TrashEmptier::Outcome(std::stop_token)> empty;
    // Puts one item back, under the reclaim lock of the index when one is
    // given; throws a sentence for the user. Runs off the main thread.
    std::function<void(IndexStore*, const VelmoraTrashedItem&)> restore;
    // Free space before and after emptying.
    FreeSpaceMeter meter = FreeSpaceMeter::system();
    // Counts local file-system snapshots (none on Linux). Runs off the main thread.
    std::function<std::optional<int>()> readSnapshots;
    // Marks a put-back path of the run with the plan id restored in the
    // reclaim ledger; may throw. Runs off the main thread.
    std::function<void(IndexStore&, const std::string& planId, const std::vector<std::string>&, Date)> markRestored;
    // Tells the ledger views that the stored ledger changed.
    std::function<void()> advanceLedgerRevision;
    // Tells the ledger views that marking a put-back failed, with the error's
    // sentence: their figures still count that item as reclaimed.
    std::function<void(const std::string& description)> ledgerMarkFailed;
    // Brings the scan's rows up to date after a put-back, and after emptying
    // the given Trash folders; may throw. Run off the main thread.
    std::function<void(IndexStore&, const std::string& scanId, const VelmoraTrashedItem&)> indexPutBack;
    std::function<void(IndexStore&, const std::string& scanId, const std::vector<TrashLocation>&)> indexEmptied;
    // The folder the watch follows (the home Trash's files folder); none: no watch.
    std::string watchedFolder;
    std::function<Date()> now;

    // The home folder's Trash and every mounted volume's, the largest 50 items,
    // our items matched from the newest 500 undo-log entries, our own emptier
    // and restorer, the system meter, the shared ledger model and the index
    // updates of the core.
    static TrashModelServices system(QThreadPool* pool);
};

// The scan the pages show, and what makes them read the index again; the
// application state's, set once it exists. Main thread only.
struct TrashIndexHost {
    std::function<std::optional<std::string>()> currentScan;
    std::function<void()> indexChanged;
};

class TrashModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Trash model is the shell's.")

public:
    using Done = std::function<void()>;
    static constexpr std::int64_t itemLimit = 50;
    static constexpr std::int64_t undoLogLimit = 500;
    static constexpr double watchDelay = 0.8;           // after a change of the home Trash
    static constexpr double refreshAfterEmptying = 1.5;  // once the emptier is done
    static constexpr double ledgerPause = 1.5;           // before the after reading
    static constexpr double unmeasuredPause = 4.0;       // without a before reading
    static constexpr double refreshAfterMeasuring = 0.1;

    // The outcome of the last restore or emptying, shown until replaced or
    // dismissed, or until a reading finds something the Trash took in after
    // it (the next reclaim, a file moved there): it then no longer tells how
    // the Trash stands.
    struct Notice {
        enum class Kind { failed, restored, emptied, permissionDenied };
        Kind kind = Kind::emptied;
        std::string text;  // failed: the message; restored: the item's name

        static Notice failed(std::string message) { return {Kind::failed, std::move(message)}; }
        static Notice restored(std::string name) { return {Kind::restored, std::move(name)}; }
        static Notice emptied() { return {Kind::emptied, {}}; }
        static Notice permissionDenied() { return {Kind::permissionDenied, {}}; }
        bool operator==(const Notice&) const = default;
    };

    // The free-space account of the last emptying.
    struct EmptyLedger {
        // What the emptier deleted from the home Trash, the space that comes
        // back on its disk; none without a readable home Trash.
        std::optional<std::int64_t> emptiedBytes;
        FreeSpaceMeasurement measurement;
        // Read only when the gain fell clearly short.
        std::optional<int> snapshotCount;
        // What the emptier deleted from every Trash.
        std::optional<std::int64_t> deletedBytes{};

        // Why less came back than the home Trash held; only once settled.
        std::optional<SpaceShortfall> shortfall() const;
        bool operator==(const EmptyLedger&) const = default;
    };

    explicit TrashModel(TrashModelServices services, QObject* parent = nullptr);
    ~TrashModel() override;
    static TrashModel& shared();
    // The application hands the shared model its worker pool at start.
    void setPool(QThreadPool* pool) { services_.pool = pool; }
    // Quitting stops a running emptying between entries and its settling.
    void setQuitToken(std::stop_token quit) { quit_ = std::move(quit); }
    // Where a put-back and an emptying are written into the index; without
    // a host the index is left to the next scan.
    void setIndexHost(TrashIndexHost host) { indexHost_ = std::move(host); }

    const TrashSnapshot& snapshot() const { return snapshot_; }
    const std::vector<VelmoraTrashedItem>& velmoraItems() const { return velmoraItems_; }
    bool isLoading() const { return isLoading_; }
    std::optional<double> loadFraction() const { return loadFraction_; }
    bool hasLoaded() const { return hasLoaded_; }
    const std::optional<Notice>& notice() const { return notice_; }
    bool isEmptying() const { return isEmptying_; }
    const std::optional<EmptyLedger>& emptyLedger() const { return emptyLedger_; }
    // The page clears the notice when the user dismisses it.
    void setNotice(std::optional<Notice> value);

    // Reads the Trash again and publishes it; `done` runs when the result is
    // published or dropped because a newer reading started.
    void refresh(const std::shared_ptr<IndexStore>& store, Done done = {});
    // Replaces the pending delayed reading by one after `seconds`, with the
    // index of the last refresh; nothing before a first refresh or once that
    // index is gone.
    void scheduleRefresh(double seconds);
    // Puts one of our items back, marks the ledger, writes it back into the
    // host's scan (the pages then read the index again) and reads the Trash
    // again; `done` runs once the notice is set and the reading is asked for.
    void restore(const VelmoraTrashedItem& item, Done done = {});
    // Empties the Trash, takes what left it out of the host's scan (the pages
    // then read the index again) and measures the free space it gave back;
    // nothing while an emptying runs. `done` runs when this emptying ends.
    void emptyTrash(Done done = {});
    // Whether the home Trash is being watched now.
    bool isWatching() const;

Q_SIGNALS:
    void snapshotChanged();
    void velmoraItemsChanged();
    void isLoadingChanged();
    void loadFractionChanged();
    void hasLoadedChanged();
    void noticeChanged();
    void isEmptyingChanged();
    void emptyLedgerChanged();

private:
    QThreadPool* pool() const;
    std::unique_ptr<DelayedCall> after(double seconds, std::function<void()> call);
    void partial(std::uint64_t generation, bool firstLoad, TrashSnapshot snapshot, std::int64_t measured,
                 std::int64_t total);
    void startWatch();
    void emptied(std::optional<FreeSpaceReading> before, std::optional<std::int64_t> homeBytes,
                 std::int64_t deleted, std::shared_ptr<Done> done);
    void endEmptying(const std::shared_ptr<Done>& done);
    // Runs `update` with the index and the host's scan on the pool, then
    // tells the host; `then` runs afterwards (also without a host or scan).
    void updateIndex(const std::shared_ptr<IndexStore>& store,
                     std::function<void(IndexStore&, const std::string&)> update, Done then);

    // Clears the notice once the Trash holds an item that came after it.
    void dropStaleNotice();
    void setSnapshot(TrashSnapshot value);
    void setVelmoraItems(std::vector<VelmoraTrashedItem> value);
    void setIsLoading(bool value);
    void setLoadFraction(std::optional<double> value);
    void setHasLoaded(bool value);
    void setIsEmptying(bool value);
    void setEmptyLedger(std::optional<EmptyLedger> value);

    TrashModelServices services_;
    TrashSnapshot snapshot_ = TrashSnapshot::empty();
    std::vector<VelmoraTrashedItem> velmoraItems_;
    bool isLoading_ = false;
    std::optional<double> loadFraction_;
    bool hasLoaded_ = false;
    std::optional<Notice> notice_;
    Date noticeAt_{};
    bool isEmptying_ = false;
    std::optional<EmptyLedger> emptyLedger_;
    std::weak_ptr<IndexStore> store_;
    std::unique_ptr<DelayedCall> pending_;
    std::unique_ptr<DelayedCall> emptyingPause_;
    QFileSystemWatcher* watcher_ = nullptr;
    std::uint64_t generation_ = 0;
    std::stop_token quit_;
    TrashIndexHost indexHost_;
};

}  // namespace velmora

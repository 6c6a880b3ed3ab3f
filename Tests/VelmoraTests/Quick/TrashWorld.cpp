/*
 * Puts a TrashModel into a named state by giving it services made of lambdas, so that no real
 * Trash is read or changed. trash() starts a refresh; a model's first read gives fullReading() and
 * later reads give laterReading(), which is how the page sees a restore or an emptying take
 * effect. The refresh's callback then starts the restore or the emptying that the state calls for.
 * The models share one pool, one stop source and one index store, and the destructor has to stop
 * the waits, drain the pool and drop the models in that order.
 */
#include "TrashWorld.hpp"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "../Gigabytes.hpp"
#include "Features/Trash/TrashModel.hpp"
#include "Features/Trash/TrashPageModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "PlantedNames.hpp"
#include "PlantedNamesWorld.hpp"
#include "Platform/TextDecoding.hpp"

namespace velmora::test {

namespace {

TrashLocation homeTrash() {
    return {"/home/u/.local/share/Trash/files", "Home", true};
}
TrashLocation drive() {
    return {"/media/u/Backup/.Trash-1000/files", "Backup", false};
}

// Day 0 is the date of dated items and day 1 the moment of the reading, so such an item has lain
// in the Trash for exactly one day (86'400 seconds).
Date at(int day) {
    return Date{std::chrono::seconds(1'765'000'000 + day * 86'400)};
}

// The item's URL is built from its location, so the same name in two Trashes gives two different
// URLs. With dated false the optional date stays empty.
TrashItem item(const std::string& name, std::int64_t bytes, const TrashLocation& location, bool dated = true) {
    return {location.url + "/" + name, name, bytes, true, dated ? std::optional(at(0)) : std::nullopt, location};
}

// A file, where item() makes a folder.
TrashItem fileItem(const std::string& name, std::int64_t bytes, const TrashLocation& location,
                   bool dated = true) {
    TrashItem made = item(name, bytes, location, dated);
    made.isDirectory = false;
    return made;
}

// The restore date equals at(0), so a reclaimed item and the Trash item it stands for carry the
// same time.
VelmoraTrashedItem ours(const std::string& original, const std::string& trashed, std::int64_t bytes,
                        const std::string& label, bool canRestore) {
    VelmoraTrashedItem item;
    item.originalURL = ReclaimPlanItem::fileURL(original);
    item.trashedURL = ReclaimPlanItem::fileURL(trashed);
    item.bytes = bytes;
    item.reclaimedAt = std::chrono::system_clock::time_point(std::chrono::seconds(1'765'000'000));
    item.sourceLabel = label;
    item.canRestore = canRestore;
    return item;
}

// Location 0 has to stay the home Trash, and node_modules the first reclaimed item, because
// laterReading() and trash() pick both by position.
TrashReading fullReading(const std::string& state) {
    TrashReading reading;
    auto& snapshot = reading.snapshot;
    const bool unreadable = state == "unreadable";
    // The totals are set by hand and not summed from the list: the home items below come to 12.5
    // billion bytes in four entries, against 14 GB and 118 items here. An unreadable home Trash
    // keeps its location but counts zero.
    snapshot.locations.push_back({homeTrash(), unreadable ? 0 : 14 * GB, unreadable ? 0 : 118,
                                  unreadable ? TrashLocationSummary::Status::needsFullDiskAccess()
                                             : TrashLocationSummary::Status::readable()});
    snapshot.locations.push_back({drive(), 3 * GB, 2, TrashLocationSummary::Status::readable()});
    if (!unreadable) {
        snapshot.items.push_back(item("node_modules", 6'400'000'000, homeTrash()));
        snapshot.items.push_back(item("target", 4'100'000'000, homeTrash()));
    }
    snapshot.items.push_back(fileItem("old-backup.tar", 2'900'000'000, drive()));
    if (!unreadable) {
        const std::string longName = state == "markup" ? "<b>x</b>" : "a-very-long-file-name-of-a-downloaded-disk-image-that-keeps-going-2025-final.iso";
        // This is the one item without a date, and its name is either very long or holds markup,
        // which a page must show as plain characters.
        snapshot.items.push_back(fileItem(longName, 1'200'000'000, homeTrash(), false));
        snapshot.items.push_back(item(".cache-gradle", 800'000'000, homeTrash()));
    }
    // A clone that Undo moved out when its copy came back: its blocks stay
    // with the kept file, so emptying frees nothing of it.
    if (state == "clone") {
        snapshot.items.push_back(fileItem(".velmora-restore-3f9c2a1b-holiday-2025.mov", 0, homeTrash()));
    }
    snapshot.readAt = at(1);
    // What an unreadable home Trash holds cannot be matched either.
    if (unreadable) return reading;
    // The trashed URL repeats the URL of the node_modules item above, so the two can be matched.
    // This entry is the one that trash() restores.
    reading.velmoraItems.push_back(ours("/home/u/work/app/node_modules", homeTrash().url + "/node_modules",
                                        6'400'000'000, "npm cache", true));
    // Differs from the entry above in two ways at once: it has no source label and it cannot be
    // restored.
    reading.velmoraItems.push_back(
        ours("/home/u/work/engine/target", homeTrash().url + "/target", 4'100'000'000, "", false));
    // Items and reclaimed items under each planted name, each labelled as a
    // plan labels the file it moved (its name, made UTF-8 for the plan's
    // JSON); and the data folder of each application the table names, moved
    // by its removal and labelled with the application's name.
    for (std::size_t n = 0; state == "planted" && n < everyPlantedName().size(); ++n) {
        const std::string& name = everyPlantedName()[n];
        snapshot.items.push_back(fileItem(name, 500'000'000 - static_cast<std::int64_t>(n), homeTrash()));
        reading.velmoraItems.push_back(ours("/home/u/p/" + name, homeTrash().url + "/" + name,
                                            400'000'000 - static_cast<std::int64_t>(n),
                                            decodeUTF8Replacing(name), true));
    }
    for (std::size_t n = 0; state == "planted" && n < applicationNames().size(); ++n) {
        const auto& app = applicationNames()[n];
        snapshot.items.push_back(item(app.id, 300'000'000 - static_cast<std::int64_t>(n), homeTrash()));
        reading.velmoraItems.push_back(ours("/home/u/.var/app/" + app.id, homeTrash().url + "/" + app.id,
                                            300'000'000 - static_cast<std::int64_t>(n), app.name, true));
    }
    // Hundreds of reclaimed items, for the page's lazy list.
    for (int n = 0; state == "long" && n < 300; ++n) {
        const std::string name = "build-" + std::to_string(n);
        reading.velmoraItems.push_back(
            ours("/home/u/p/" + name, homeTrash().url + "/" + name, 1'000'000 + n, "", true));
    }
    return reading;
}

// The Trash as a later read finds it: node_modules back where it was after
// a restore, and every Trash empty after emptying.
TrashReading laterReading(const std::string& state) {
    TrashReading reading = fullReading(state);
    auto& snapshot = reading.snapshot;
    if (state == "restored") {
        // The item, the location's totals and the reclaimed entry must change together. The home
        // Trash goes from 118 items to 117 and loses the 6.4 billion bytes of node_modules.
        std::erase_if(snapshot.items, [](const TrashItem& item) { return item.name == "node_modules"; });
        snapshot.locations[0].bytes -= 6'400'000'000;
        snapshot.locations[0].itemCount -= 1;
        reading.velmoraItems.erase(reading.velmoraItems.begin());
    } else if (state == "measured" || state == "emptied") {
        snapshot.items.clear();
        // The locations themselves stay, each with zero totals, so the page still knows both disks
        // after emptying.
        for (auto& summary : snapshot.locations) {
            summary.bytes = 0;
            summary.itemCount = 0;
        }
        reading.velmoraItems.clear();
    }
    return reading;
}

// A delay that never ends: the state it shows stays.
struct Never : DelayedCall {};

}  // namespace

TrashWorld::TrashWorld(QObject* parent) : QObject(parent) {
    // dir_ is declared before store_, so the store is released before its folder is deleted.
    store_ = std::make_shared<IndexStore>(std::filesystem::path(dir_.filePath(QStringLiteral("index.sqlite")).toStdString()));
}

TrashWorld::~TrashWorld() {
    // A read in the loading state and the meter's wait end only on this stop request; without it
    // waitForDone() would block for good. The models go last, when no pool thread can still be
    // using them.
    stop_.request_stop();
    pool_.waitForDone();
    models_.clear();
}

QObject* TrashWorld::trash(const QString& stateName) {
    const std::string state = stateName.toStdString();
    TrashModelServices services;
    services.pool = &pool_;
    const bool loads = state != "loading";
    // The count of reads is held by a shared pointer so that copies of this function share it, and
    // it is atomic because reads may run on pool threads.
    services.read = [state, loads, reads = std::make_shared<std::atomic<int>>(0),
                     stop = stop_.get_token()](IndexStore&, const TrashInventory::PartialReport&) {
        if (!loads) {
            std::mutex lock;
            std::condition_variable_any wake;
            std::unique_lock held(lock);
            // The predicate is never true, so only the stop token ends this wait. The empty
            // reading returned then merely lets the thread finish.
            wake.wait(held, stop, [] { return false; });
            return TrashReading{};
        }
        if (state == "empty") return TrashReading{};
        // The old value of the count decides: 0 gives the full Trash, 1 and above the changed one.
        return (*reads)++ == 0 ? fullReading(state) : laterReading(state);
    };
    const bool settles = state == "emptied";
    const bool measures = state == "measured" || settles;
    services.schedule = [this, measures](std::chrono::milliseconds, std::function<void()> call)
        -> std::unique_ptr<DelayedCall> {
        // Dropping the call keeps a notice in place for as long as a test looks at it. The
        // measured and emptied states need the call to run, so they get a timer of zero
        // milliseconds.
        if (!measures) return std::make_unique<Never>();
        return DelayedCall::timer(this, std::chrono::milliseconds(0), std::move(call));
    };
    // Emptying deletes what both Trashes held: the home one's 14 GB and the drive's 3 GB.
    services.empty = [state](std::stop_token) {
        return state == "refused" ? TrashEmptier::Outcome::permissionDenied()
                                  : TrashEmptier::Outcome::emptied(17 * GB, 14 * GB);
    };
    services.restore = [state](IndexStore*, const VelmoraTrashedItem&) {
        if (state == "failed")
            throw std::runtime_error("Could not put back /home/u/work/app/node_modules: Permission denied");
    };
    services.meter = FreeSpaceMeter(
        [n = std::make_shared<int>(0)]() -> std::optional<FreeSpaceReading> {
            // The home Trash's 14 GB come back on its disk.
            const std::int64_t free = (*n)++ == 0 ? 40 * GB : 54 * GB;
            return FreeSpaceReading{free, free, Date{}};
        },
        [settles](double, std::stop_token stop) {
            // Only the emptied state gets through this wait at once; every other state, measured
            // included, stays in it until the destructor asks for a stop.
            if (settles) return;
            std::mutex lock;
            std::condition_variable_any wake;
            std::unique_lock held(lock);
            wake.wait(held, stop, [] { return false; });
        });
    services.readSnapshots = [] { return std::optional<int>(); };
    services.markRestored = [](IndexStore&, const std::string&, const std::vector<std::string>&, Date) {};
    services.advanceLedgerRevision = [] {};
    auto model = std::make_unique<TrashModel>(std::move(services));
    model->setQuitToken(stop_.get_token());
    auto* raw = model.get();
    models_.push_back(std::move(model));
    // The action waits for the first reading to be in. The captured pointer stays valid because
    // models_ keeps the model until the destructor has drained the pool.
    raw->refresh(store_, [raw, state] {
        if (state == "restored" || state == "failed") raw->restore(fullReading(state).velmoraItems.front());
        if (state == "emptying" || state == "measured" || state == "emptied" || state == "refused") raw->emptyTrash();
    });
    return raw;
}

void TrashWorld::useMacWords(QObject* pageModel) {
    // An object of another type, or null, leaves the cast null and nothing changes.
    if (auto* page = qobject_cast<TrashPageModel*>(pageModel)) page->setWords(PlatformWords::macOS());
}

}  // namespace velmora::test

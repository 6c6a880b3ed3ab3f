// The drill-down sheets over a real application state and index.
#include "DrillDownWorld.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>

#include "../OwnRead.hpp"
#include "Apps/AppRollupStore.hpp"
#include "Features/Apps/AppDrillDownModel.hpp"
#include "Features/Overview/CategoryDrillDownModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/IndexStoreError.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Query/CategoryRollup.hpp"
#include "Query/StreamingTopPaths.hpp"
#include "State/ActiveSheet.hpp"
#include "State/VelmoraAppState.hpp"
#include "ToolbarWorld.hpp"
#include "../Gigabytes.hpp"

namespace velmora::test {

namespace {

// Fills a real index with one scan's records and application rollups, then gives the application
// state that scan's id and the rollups read back from the index. It also swaps the read functions
// of a sheet's model, so that a read can be caught midway or made to fail after a partial list. A
// held read waits on two stop tokens, its own and one from release_, which the destructor
// triggers. The records, the rollups and the state are tied together by the one scan id declared
// here.
const std::string scanId = "D0D0D0D0-0000-4000-8000-000000000001";

// The identity bytes are the low 24 bits of a running counter, highest byte first: the 300th
// record gets {0, 1, 44}. The counter is static, so it runs on across fills, and two records could
// share an identity only after 16,777,216 of them.
ScanRecord record(const std::string& path, std::int64_t bytes, Category category, bool folder = false,
                  std::optional<std::string> bundleId = std::nullopt) {
    static std::uint32_t next = 0;
    ++next;
    ScanRecord r;
    r.scanId = scanId;
    r.path = path;
    r.allocSize = bytes;
    r.size = bytes;
    r.isDirectory = folder;
    r.isRegularFile = !folder;
    r.fileResourceIdentifier = {static_cast<std::uint8_t>(next >> 16), static_cast<std::uint8_t>(next >> 8),
                                static_cast<std::uint8_t>(next)};
    r.category = std::string(Categories::rawValue(category));
    r.bundleId = std::move(bundleId);
    return r;
}

// The options' reports with a clock that moves 0.2 s at every look; after
// the first report that is not the last, the read waits until its own stop
// or the world's is asked for.
template <class Value>
StreamOptions<Value> heldAfterFirst(const StreamOptions<Value>& options, std::stop_token world) {
    StreamOptions<Value> held = options;
    // The time sits behind a shared pointer because the clock is copied along with the options;
    // the copies then advance one time instead of each starting from zero. The first look gives
    // 0.2 s and the second 0.4 s, with no real time spent.
    auto now = std::make_shared<std::chrono::steady_clock::time_point>();
    held.now = [now] { return *now += std::chrono::milliseconds(200); };
    held.onUpdate = [report = options.onUpdate, stop = options.stop,
                     world](const StreamProgress<Value>& progress) {
        // The report goes out before the wait, so the model already has its partial rows while the
        // read stands still. A read whose first report is also its last is not held.
        report(progress);
        if (progress.done) return;
        std::mutex mutex;
        std::condition_variable_any wake;
        // If the world's stop was already requested, this constructor runs the callback at once on
        // this thread, and the callback takes the mutex, so it has to come before the lock below.
        // On the way out the lock, declared later, is released first; a callback running on
        // another thread can then finish while this object's destructor waits for it.
        const std::stop_callback onWorld(world, [&] {
            // Holding the mutex keeps the notification from falling between the waiter's look at
            // the world's token and its going to sleep, where it would be lost.
            std::lock_guard lock(mutex);
            wake.notify_all();
        });
        std::unique_lock lock(mutex);
        // The wait watches the read's own token by itself; the world's is seen only through the
        // predicate, hence the callback above. Once either stop is requested, later reports pass
        // without waiting.
        wake.wait(lock, stop, [&] { return world.stop_requested(); });
    };
    return held;
}

}  // namespace

void DrillDownWorld::holdAfterFirstReport(QObject* model) const {
    const auto world = release_.get_token();
    // An application's files: the whole list reported as not yet done, then held.
    if (auto* app = qobject_cast<AppDrillDownModel*>(model)) {
        // The token is captured by value and keeps the stop state alive, so a read that outlasts
        // this world can still ask it.
        app->setRead([world](IndexStore& store, const std::string& scan, const std::string& bundleId,
                             std::int64_t limit, const StreamOptions<AppDrillDownModel::PathRows>& options) {
            // The options are not passed on here, so the complete list comes back in one piece. Of
            // the held options only the update callback is used: the read blocks inside that call
            // and, once let go, returns without a final report.
            auto rows = StreamingTopPaths::topPaths(store, scan, TopPathsFilter::bundle(bundleId), limit);
            auto held = heldAfterFirst(options, world);
            held.onUpdate({std::move(rows), 1, std::nullopt, false});
        });
        return;
    }
    auto* sheet = qobject_cast<CategoryDrillDownModel*>(model);
    if (sheet == nullptr) return;
    CategoryDrillDownModel::Reads reads;
    // The real streaming read runs with the held options, so the partial rows are its own, and the
    // moving clock makes it see 0.2 s pass between two looks.
    reads.topPaths = [world](IndexStore& store, const std::string& scan, const TopPathsFilter& filter,
                             std::int64_t limit, const StreamOptions<std::vector<CategoryPathRow>>& options) {
        StreamingTopPaths::topPaths(store, scan, filter, limit, heldAfterFirst(options, world));
    };
    reads.buckets = [world](IndexStore& store, const std::string& scan,
                            const StreamOptions<std::vector<SystemDataBucketRow>>& options) {
        StreamingTopPaths::systemDataBuckets(store, scan, heldAfterFirst(options, world));
    };
    sheet->setReads(std::move(reads));
}

void DrillDownWorld::failAfter(QObject* model, int rows) const {
    auto* app = qobject_cast<AppDrillDownModel*>(model);
    if (app == nullptr) return;
    app->setRead([rows](IndexStore& store, const std::string& scan, const std::string& bundleId, std::int64_t limit,
                        const StreamOptions<AppDrillDownModel::PathRows>& options) {
        auto found = StreamingTopPaths::topPaths(store, scan, TopPathsFilter::bundle(bundleId), limit);
        if (rows > 0) {
            // The list is only ever cut, not padded with blank rows: asked for 50 of an
            // application's 40 files, it reports 40.
            found.resize(std::min(found.size(), static_cast<std::size_t>(rows)));
            // Counted here because the list is moved away in the next statement.
            const auto read = static_cast<std::int64_t>(found.size());
            options.onUpdate({std::move(found), read, std::nullopt, false});
        }
        throw IndexStoreError::readFailed(std::make_exception_ptr(std::runtime_error("unreadable")));
    });
}

DrillDownWorld::DrillDownWorld(QObject* parent) : ToolbarWorldHolder(parent) {}

DrillDownWorld::~DrillDownWorld() {
    // Requested in the destructor's body, so held reads are woken while the base class and
    // release_ still exist.
    release_.request_stop();
}

// The index is written in full before the state hears of the scan, since the rollups given to the
// state at the end are read from it.
void DrillDownWorld::fill(const QString& scene) {
    auto* state = appState();
    if (state == nullptr || scene == QStringLiteral("noscan")) return;
    auto& store = world_->store();
    std::vector<ScanRecord> records;
    // Sizes fall by one step per file and start again after 40 files: the journal's run from 12 MB
    // down to 4.2 MB, twice. Keep 39 steps below the first size, or sizes turn negative. Numbering
    // from 1000 gives names of equal length, so they sort in number order.
    const auto many = [&](const std::string& folder, int count, std::int64_t bytes, std::int64_t step,
                          Category category) {
        for (int i = 0; i < count; ++i)
            records.push_back(record(folder + "/item-" + std::to_string(1000 + i) + ".bin",
                                     bytes - step * (i % 40), category));
    };
    // System Data: a Mac disk's local snapshots and a drive's Trash of equal
    // size, then logs and caches, which fall in the rest.
    many("/media/user/Mac disk/.MobileBackups/2026-12-01", 60, 40 * MB, 0, Category::systemData);
    many("/media/user/Data/.Trash-1000/files", 60, 40 * MB, 0, Category::systemData);
    many("/var/log/journal/9f1c", 80, 12 * MB, 200'000, Category::systemData);
    many("/var/cache/fontconfig", 2400, 3 * MB, 50'000, Category::systemData);
    // Developer caches: 150 paths, one a folder.
    many("/home/user/.cache/pip/http-v2/a/b/c/d/e/f/wheels/some/very/deep/folder/for/the/middle/cut", 149,
         90 * MB, 2 * MB, Category::devCache);
    records.push_back(record("/home/user/.cache/go-build", 95 * MB, Category::devCache, true));
    many("/home/user/Pictures/Trips", 30, 8 * MB, 100'000, Category::media);
    // Each application's own folder and its data folder, as its rollup
    // below splits them: Blender's 1,200 MB and 420 MB, GIMP's 190 MB and 420 MB.
    const auto app = [&](const std::string& folder, const std::string& name, std::int64_t bytes,
                         const std::string& id) {
        records.push_back(record(folder + "/" + name, bytes, Category::apps, false, id));
    };
    const std::string flatpak = "/var/lib/flatpak/app/";
    for (int i = 0; i < 20; ++i) {
        const std::string part = std::to_string(i);
        app(flatpak + "org.blender.Blender/current/active/files/lib", "blender-part-" + part + ".so", 60 * MB,
            "org.blender.Blender");
        app("/home/user/.var/app/org.blender.Blender/cache", "render-" + part, 21 * MB, "org.blender.Blender");
    }
    // The integer division gives each size to two files: 20 MB for 0 and 1, down to 1 MB for 38
    // and 39. That adds up to the 420 MB in the rollup below, so a change here has to be made
    // there too.
    for (int i = 0; i < 40; ++i)
        app("/home/user/.var/app/org.gimp.GIMP/cache", "tile-" + std::to_string(i), (20 - i / 2) * MB,
            "org.gimp.GIMP");
    for (int i = 0; i < 10; ++i)
        app(flatpak + "org.gimp.GIMP/current/active/files/lib", "gimp-part-" + std::to_string(i) + ".so", 19 * MB,
            "org.gimp.GIMP");
    ScanRecordStore::write(store, records);
    // Split as the rollup engine splits a Flatpak application: its folder is
    // the binary, its data folder (its caches among it) the container.
    AppRollupStore::write(store, AppRollup{std::nullopt, scanId, "org.blender.Blender", "Blender", 1'620 * MB,
                                           R"({"binary":1200000000,"container":420000000})"});
    AppRollupStore::write(store, AppRollup{std::nullopt, scanId, "org.gimp.GIMP", "GIMP", 610 * MB,
                                           R"({"binary":190000000,"container":420000000})"});
    state->setCurrentScanId(scanId);
    state->setCategoryRollup(ownRead([&] { return CategoryRollup::categoryRollup(store, scanId); }));
    state->setAppRollups(ownRead([&] { return AppRollupStore::appRollups(store, scanId); }));
}

// Gives "other" for an open sheet that is neither a category nor an application, and an empty
// string when there is no state or no sheet.
QString DrillDownWorld::sheet() const {
    auto* state = appState();
    if (state == nullptr || !state->activeSheet()) return {};
    const auto& value = state->activeSheet()->value;
    if (const auto* category = std::get_if<ActiveSheet::CategorySheet>(&value))
        return QStringLiteral("category:") +
               QString::fromStdString(std::string(Categories::rawValue(category->category)));
    if (const auto* app = std::get_if<ActiveSheet::App>(&value))
        return QStringLiteral("app:") + QString::fromStdString(app->app.bundleId);
    return QStringLiteral("other");
}

// A name that is no category leaves the active sheet as it was.
void DrillDownWorld::openCategory(const QString& raw) {
    auto* state = appState();
    if (state == nullptr) return;
    if (const auto category = Categories::fromRaw(raw.toStdString()))
        state->setActiveSheet(ActiveSheet{ActiveSheet::CategorySheet{*category}});
}

void DrillDownWorld::setAppsRefreshing(bool refreshing) {
    auto* state = appState();
    if (state == nullptr) return;
    state->setIsRefreshing(refreshing);
    state->setRefreshingParts(refreshing ? std::set<RefreshPart>{RefreshPart::apps}
                                         : std::set<RefreshPart>{});
}

}  // namespace velmora::test

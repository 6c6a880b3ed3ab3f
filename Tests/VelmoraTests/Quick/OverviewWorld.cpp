// The Overview's result cards over a real application state.
#include "OverviewWorld.hpp"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/CleanCommand.hpp"
#include "Model/Date.hpp"
#include "Platform/HomeFolder.hpp"
#include "State/VelmoraAppState.hpp"
#include "ToolbarWorld.hpp"
#include "../Gigabytes.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;
// One id ties the scene together: fill() writes the scan's metadata under it and makes it the
// current scan, and the cache and application rows built below carry it too. A row given another
// id would not belong to the scan the state is showing.
const std::string scanId = "1A2B3C4D-0000-4000-8000-000000000001";

// Builds a cache row and creates its folder under the home folder, so the path in the record
// exists on disk. The size is the one passed in, not measured: the folder gets no content here.
// The clean command is the same directory removal whatever the safety tier.
DevCacheRecord cache(const std::string& detector, const std::string& folder, const std::string& safety,
                     std::int64_t bytes) {
    const fs::path path = fs::path(HomeFolder::path()) / folder;
    fs::create_directories(path);
    DevCacheRecord record;
    record.scanId = scanId;
    record.detectorName = detector;
    record.path = path.string();
    record.safety = safety;
    record.sizeBytes = bytes;
    record.cleanCommandJSON = CleanCommand::removeDirectory().jsonText();
    return record;
}

// Builds an application's rollup so that its total is the sum of the three parts in its breakdown.
// Android Studio's 11, 6 and 3 GB make a total of 20 GB. Keep the two in step when adding a part,
// since the total is stored beside the JSON and not derived from it later.
AppRollup app(const std::string& id, const std::string& name, std::int64_t binary, std::int64_t support,
              std::int64_t caches) {
    AppRollup rollup;
    rollup.scanId = scanId;
    rollup.bundleId = id;
    rollup.displayName = name;
    rollup.totalAllocSize = binary + support + caches;
    rollup.breakdownJSON =
        nlohmann::json{{"binary", binary}, {"applicationSupport", support}, {"cache", caches}}.dump();
    return rollup;
}

}  // namespace

OverviewWorld::OverviewWorld(QObject* parent) : ToolbarWorldHolder(parent) {}

// Sets up the scan in the store and then in the state, and leaves early for the scenes that have
// no rows. Scene names are compared one by one with no check for a wrong one: "banner" itself is
// not tested for, so it and an unknown name both get a complete scan of the home folder with the
// full rows.
void OverviewWorld::fill(const QString& scene) {
    auto* state = appState();
    if (state == nullptr) return;
    const std::string home = HomeFolder::path();
    const bool drive = scene == QStringLiteral("drive");
    // The drive scene changes the scan's root and nothing else; its cache rows still lie under the
    // home folder.
    const std::vector<std::string> roots{drive ? std::string("/media/user/Data") : home};
    const Date created = dateFromUnix(1'800'000'000, 0);
    ScanSummaryStore::writeScanMetadata(world_->store(), scanId, created, roots);
    // The end of the scan is recorded twice, in the store and in the summary given to the state,
    // both 30 seconds after the start. An incomplete scan leaves out both, so the two sources
    // agree.
    const bool complete = scene != QStringLiteral("incomplete");
    if (complete)
        ScanSummaryStore::markScanComplete(world_->store(), scanId, created + std::chrono::seconds(30));
    ScanSummary summary;
    summary.scanId = scanId;
    summary.createdAt = created;
    summary.rootPaths = roots;
    if (complete) summary.completedAt = created + std::chrono::seconds(30);
    state->setScans({summary});
    state->setCurrentScanId(scanId);
    // Set before the early returns below, so the loading and empty scenes have a volume to show as
    // well.
    state->setVolume(VolumeCapacity{"Computer", 500 * GB, 120 * GB, 145 * GB});

    // Stops with the refresh flag up and no rows; arrive() is the other half, which brings the
    // rows and lowers the flag.
    if (scene == QStringLiteral("loading")) {
        state->setIsRefreshing(true);
        return;
    }
    if (scene == QStringLiteral("empty")) return;
    fillRows(scene == QStringLiteral("calm"));
}

// Puts in the rows before it lowers the refresh flag, so that whatever reacts to the end of the
// refresh finds them there. It brings the banner rows whichever scene was filled before.
void OverviewWorld::arrive() {
    auto* state = appState();
    if (state == nullptr) return;
    fillRows(false);
    state->setIsRefreshing(false);
}

// Needs an application state: the pointer is used unchecked, because fill() and arrive() have both
// returned already when there is none. Calm changes only the caches; the categories and
// applications are the same in both cases.
void OverviewWorld::fillRows(bool calm) {
    auto* state = appState();
    std::vector<DevCacheRecord> caches;
    if (calm) {
        caches.push_back(cache("pip", ".cache/pip", "auto", 600 * MB));
    } else {
        // The two "auto" rows make the banner's safe figure: 8,200 + 4,150 MB = 12.35 GB. The
        // "confirm" rows add up to 3.9 GB and the "destructive" one is 5.4 GB, and neither belongs
        // to that figure. Changing an "auto" size changes the headline tests may look for.
        caches.push_back(cache("Android", ".android/cache", "auto", 8'200 * MB));
        caches.push_back(cache("npm", ".npm", "auto", 4'150 * MB));
        caches.push_back(cache("npm", ".npm-old", "confirm", 1'300 * MB));
        caches.push_back(cache("Gradle", ".gradle/caches", "confirm", 2'600 * MB));
        caches.push_back(cache("Docker", ".docker-data", "destructive", 5'400 * MB));
        // A safety value outside the three tiers used above, to show how the views treat one they
        // do not know. Its 900 MB are not part of the 12.35 GB.
        caches.push_back(cache("Cargo", ".cargo/registry", "weird", 900 * MB));
    }
    // The caches go both into the store and into the state, so a reader of either finds the same
    // rows.
    for (const auto& record : caches) DevCacheStore::write(world_->store(), record);
    state->setDevCaches(caches);
    // Fixed figures, 280 GB in all, not computed from the rows around them: the caches of the
    // banner scene come to 22.55 GB while their category says 38 GB.
    state->setCategoryRollup({{Category::apps, 96 * GB, 48'210},
                              {Category::systemData, 41 * GB, 120'400},
                              {Category::devCache, 38 * GB, 310'000},
                              {Category::media, 74 * GB, 9'800},
                              {Category::documents, 22 * GB, 18'300},
                              {Category::other, 9 * GB, 4'100}});
    // Listed from the largest total to the smallest, 20 GB down to 165 MB. Unlike the caches,
    // these rows are set on the state alone and not written to the store.
    state->setAppRollups({app("com.google.AndroidStudio", "Android Studio", 11 * GB, 6 * GB, 3 * GB),
                          app("org.mozilla.firefox", "Firefox", 400 * MB, 2 * GB, 1'800 * MB),
                          app("com.slack.Slack", "Slack", 500 * MB, 900 * MB, 2'100 * MB),
                          app("org.blender.Blender", "Blender", 1'600 * MB, 300 * MB, 100 * MB),
                          app("com.spotify.Client", "Spotify", 300 * MB, 200 * MB, 1'400 * MB),
                          app("org.gimp.GIMP", "GIMP", 700 * MB, 200 * MB, 50 * MB),
                          app("us.zoom.Zoom", "Zoom", 300 * MB, 100 * MB, 200 * MB),
                          app("org.inkscape.Inkscape", "Inkscape", 200 * MB, 50 * MB, 30 * MB),
                          app("org.videolan.VLC", "VLC", 150 * MB, 10 * MB, 5 * MB)});
}

// Appends directly to the live scan's log. A kind that is not recognised falls back to a step
// line, and a count of zero or less adds nothing.
void OverviewWorld::addLogLines(int count, const QString& kind) {
    auto* state = appState();
    if (state == nullptr) return;
    const auto lineKind = ScanLogLine::kindFromRaw(kind.toStdString()).value_or(ScanLogLine::Kind::step);
    for (int i = 0; i < count; ++i) {
        ScanLogEntry entry;
        // One second apart within a call, but each call starts again from the same moment, so
        // times can repeat across calls.
        entry.timestamp = dateFromUnix(1'800'000'000 + i, 0);
        entry.kind = lineKind;
        entry.detail = "Line " + std::to_string(state->liveScan().log().size() + 1);
        state->liveScan().appendLog(entry);
    }
}

// Sends one failure through the live scan's own apply(), as a progress report would. The current
// phase, detail and stage are copied into the report first; a report left at its defaults would
// carry those instead of the scan's position.
void OverviewWorld::addFailure(const QString& path) {
    auto* state = appState();
    if (state == nullptr) return;
    ScanWorkflowProgress report;
    // A report is a snapshot of the phase, detail and stage besides its failures.
    report.phase = state->liveScan().phase();
    report.detail = state->liveScan().detail();
    report.stage = state->liveScan().stage();
    ScanFailure failure;
    failure.errorDescription = "Permission denied";
    if (path.isEmpty()) {
        // The index could not save a batch of the walk's rows.
        failure.kind = ScanFailure::Kind::batchWrite;
        failure.count = 1000;
    } else {
        // A failure at a path counts once and keeps the default kind; only the batch write above
        // sets another.
        failure.count = 1;
        failure.path = path.toStdString();
    }
    report.failures = {failure};
    state->liveScan().apply(report, dateFromUnix(1'800'000'020, 0));
}

void OverviewWorld::skip(const QStringList& paths) {
    auto* state = appState();
    if (state == nullptr) return;
    std::vector<std::string> skipped;
    for (const auto& path : paths) skipped.push_back(path.toStdString());
    state->setScanSkippedPaths(skipped);
}

// The tab as its number in the enum, or -1 when there is no application state.
int OverviewWorld::selectedTab() const {
    auto* state = appState();
    return state ? static_cast<int>(state->selectedTab()) : -1;
}

// Names the active sheet as a kind and a key, such as "app:org.gimp.GIMP" or "plan:" with the
// plan's id. Empty text stands for no state as well as no sheet, and "other" for a sheet that is
// none of the three kinds tested here.
QString OverviewWorld::sheet() const {
    auto* state = appState();
    if (state == nullptr || !state->activeSheet()) return {};
    const auto& value = state->activeSheet()->value;
    if (const auto* category = std::get_if<ActiveSheet::CategorySheet>(&value))
        return QStringLiteral("category:") +
               QString::fromStdString(std::string(Categories::rawValue(category->category)));
    if (const auto* app = std::get_if<ActiveSheet::App>(&value))
        return QStringLiteral("app:") + QString::fromStdString(app->app.bundleId);
    if (const auto* plan = std::get_if<ActiveSheet::Plan>(&value))
        return QStringLiteral("plan:") + QString::fromStdString(plan->plan.id);
    return QStringLiteral("other");
}

// Starts from an ejectable ext4 disk of 1 TB and lets the kind change a single property of it.
// "drive" matches none of the tests, so it leaves the disk as it is, and so does an unknown kind.
void OverviewWorld::addVolume(const QString& name, const QString& kind, double free) {
    if (!world_) return;
    MountedVolume volume;
    volume.name = name.toStdString();
    volume.path = "/media/user/" + volume.name;
    volume.fileSystem = "ext4";
    volume.isEjectable = true;
    // Only the total is unknown for an unsized disk; its available bytes are still set from the
    // argument.
    volume.totalBytes = kind == QStringLiteral("unsized") ? 0 : 1'000'000'000'000;
    volume.availableBytes = static_cast<std::int64_t>(free);
    volume.freeBytes = volume.availableBytes;  // no reserve for the administrator
    if (kind == QStringLiteral("readOnly")) volume.isReadOnly = true;
    if (kind == QStringLiteral("network")) volume.fileSystem = "nfs4";
    if (kind == QStringLiteral("timeMachine")) volume.rootMarkers = {"Backups.backupdb"};
    if (kind == QStringLiteral("unchecked")) volume.timeMachineCheckFailed = true;
    // The volume must be in the list before the state refreshes, or that refresh would not find
    // it. Without a state it is still added, and just the refresh is left out.
    world_->volumes().add(volume);
    if (auto* state = world_->stateObject()) state->refreshMountedVolumes();
}

// Empty text means there is no state, which keeps it apart from "idle", the answer for a workflow
// that is not running, finished or failed.
QString OverviewWorld::workflow() const {
    auto* state = appState();
    if (state == nullptr) return {};
    const auto& value = state->workflow().value();
    if (std::holds_alternative<WorkflowState::Running>(value)) return QStringLiteral("running");
    if (std::holds_alternative<WorkflowState::Finished>(value)) return QStringLiteral("finished");
    if (std::holds_alternative<WorkflowState::Failed>(value)) return QStringLiteral("failed");
    return QStringLiteral("idle");
}

}  // namespace velmora::test

// The storage trend card's scenes.
#include "TrendWorld.hpp"

#include "Features/Overview/StorageTrendModel.hpp"
#include "Model/Date.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Platform/HomeFolder.hpp"
#include "State/VelmoraAppState.hpp"
#include "ToolbarWorld.hpp"
#include "../Gigabytes.hpp"

namespace velmora::test {

namespace {

// Every scene counts its days back from this moment, and pin() sets the model's clock to it. The
// two must stay the same, or scans would move into other days and periods.
constexpr long long trendNow = 1'801'410'000;
constexpr long long day = 86'400;

// A scan starts at the given distance before trendNow and completes 40 seconds later.
ScanSummary scan(const std::string& id, long long daysAgo, const std::string& root, std::int64_t bytes,
                 long long hoursAgo = 0) {
    ScanSummary summary;
    summary.scanId = id;
    summary.createdAt = dateFromUnix(trendNow - daysAgo * day - hoursAgo * 3600, 0);
    summary.completedAt = dateFromUnix(trendNow - daysAgo * day - hoursAgo * 3600 + 40, 0);
    summary.rootPaths = {root};
    summary.totalAllocSize = bytes;
    return summary;
}

// The run lies one hour after the moment that daysAgo names, so it comes after a scan made with
// the same number.
UndoLogEntry run(const std::string& scanId, long long daysAgo, std::int64_t bytes) {
    UndoLogEntry entry;
    entry.scanId = scanId;
    entry.createdAt =
        std::chrono::system_clock::time_point(std::chrono::seconds(trendNow - daysAgo * day + 3600));
    ReclaimPlanItem item;
    item.path = ReclaimPlanItem::fileURL("/home/user/.cache/run-" + std::to_string(daysAgo));
    item.sizeBytes = bytes;
    entry.succeededItems.push_back(item);
    return entry;
}

}  // namespace

TrendWorld::TrendWorld(QObject* parent) : ToolbarWorldHolder(parent) {}

void TrendWorld::fill(const QString& scene) {
    auto* state = appState();
    // The none scene leaves the state as it is. Any name not tested below gets the scene of the
    // last branch.
    if (state == nullptr || scene == QStringLiteral("none")) return;
    const std::string home = HomeFolder::path();
    std::vector<ScanSummary> scans;
    std::vector<UndoLogEntry> history;
    // From 9 hours to 1 hour before 15:40 UTC is 06:40 to 14:40, which is the same calendar day in
    // Berlin too.
    if (scene == QStringLiteral("oneDay")) {
        // Five scans of one day, hours apart.
        scans = {scan("S5", 0, home, 231 * GB, 1), scan("S4", 0, home, 229 * GB, 3),
                 scan("S3", 0, home, 224 * GB, 5), scan("S2", 0, home, 226 * GB, 7),
                 scan("S1", 0, home, 221 * GB, 9)};
    } else if (scene == QStringLiteral("recent")) {
        // The second root ends in a slash, a different spelling of the same home folder. Only the
        // scan of 5 days ago lies within the last 30 days.
        scans = {scan("S3", 5, home, 212 * GB), scan("S2", 50, home + "/", 204 * GB),
                 scan("S1", 80, home, 198 * GB)};
    } else {
        // The newest scan comes first, since the front one becomes the current scan. F1 covers
        // only a folder below the home folder.
        scans = {scan("S4", 2, home, 231 * GB), scan("F1", 4, home + "/Projects", 40 * GB),
                 scan("S3", 20, home, 226 * GB), scan("S2", 45, home, 214 * GB),
                 scan("S1", 80, home, 205 * GB)};
        history = {run("S3", 12, 9 * GB), run("S2", 40, 6 * GB)};
    }
    // The id is copied before the list is moved away. Each branch above fills the list, so front()
    // has an element.
    const std::string current = scans.front().scanId;
    state->setScans(std::move(scans));
    state->setHistory(std::move(history));
    state->setCurrentScanId(current);
}

void TrendWorld::pin(QObject* trendModel) {
    auto* model = qobject_cast<StorageTrendModel*>(trendModel);
    if (model == nullptr) return;
    model->setCalendar(Calendar("Europe/Berlin", 2));
    model->setClock([] { return dateFromUnix(trendNow, 0); });
}

}  // namespace velmora::test

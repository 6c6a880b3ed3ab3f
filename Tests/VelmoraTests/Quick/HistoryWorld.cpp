// Reclaim history for the History page's views.
#include "HistoryWorld.hpp"

#include <filesystem>
#include <fstream>

#include <QThreadPool>

#include "../ReclaimFakes.hpp"
#include "Features/History/HistoryModel.hpp"
#include "Platform/HomeFolder.hpp"
#include "State/LedgerModel.hpp"
#include "State/VelmoraAppState.hpp"
#include "ToolbarWorld.hpp"
#include "../Gigabytes.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

ReclaimPlanItem from(ReclaimSource source, const std::string& path, std::int64_t size) {
    ReclaimPlanItem item = trashItem(path, size);
    item.source = std::move(source);
    return item;
}

// The runs happened before the page is looked at, on the hour, so that
// their dates and the regrowth's "since" read like the same days.
std::int64_t lastHour() {
    const auto now = std::chrono::floor<std::chrono::hours>(std::chrono::system_clock::now());
    return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

UndoLogEntry run(const std::string& id, int hoursAgo, std::vector<ReclaimPlanItem> items) {
    UndoLogEntry entry;
    entry.planId = id;
    entry.createdAt = std::chrono::system_clock::from_time_t(lastHour() - hoursAgo * 3600);
    entry.succeededItems = std::move(items);
    return entry;
}

ReclaimLedgerEntry measured(const std::string& id, std::int64_t planned, std::int64_t before,
                            std::int64_t settled) {
    ReclaimLedgerEntry entry;
    entry.planId = id;
    entry.plannedBytes = planned;
    entry.freeBefore = before;
    entry.freeSettled = settled;
    return entry;
}

}  // namespace

HistoryWorld::HistoryWorld(QObject* parent) : ToolbarWorldHolder(parent) {}

HistoryWorld::~HistoryWorld() = default;

void HistoryWorld::fill(const QString& scene, QObject* historyModel) {
    auto* state = appState();
    auto* model = qobject_cast<HistoryModel*>(historyModel);
    if (state == nullptr || model == nullptr) return;
    std::map<std::string, ReclaimLedgerEntry> entries;
    RegrowthReport regrowth;
    std::vector<UndoLogEntry> history;
    if (scene == QStringLiteral("reading")) {
        state->setIsRefreshing(true);
        state->setRefreshingParts({RefreshPart::history});
    } else if (scene == QStringLiteral("full")) {
        const fs::path trash = fs::path(HomeFolder::path()) / ".local/share/Trash/files";
        fs::create_directories(trash);
        std::ofstream(trash / "caches") << "x";

        UndoLogEntry caches =
            run("A1", 2,
                {from(ReclaimSource::devCache("Gradle"), "/home/user/.gradle/caches", 12 * GB),
                 from(ReclaimSource::devCache("npm"), "/home/user/.npm", 3 * GB),
                 from(ReclaimSource::path("feature-x"), "/home/user/code/app-wt/feature-x", GB)});
        caches.trashURLs = {{ReclaimPlanItem::fileURL("/home/user/.gradle/caches"),
                             ReclaimPlanItem::fileURL((trash / "caches").string())}};
        caches.worktreeRemovals = {
            {"/home/user/code/app", "/home/user/code/app-wt/feature-x", "feature-x", std::nullopt, ""}};
        entries["A1"] = measured("A1", 16 * GB, 40 * GB, 55 * GB);
        entries["A1"].cleanedBytes = 16 * GB;  // what the tools reported freed
        regrowth.byRun["A1"] =
            RunRegrowth{"A1", dateFromUnix(lastHour() - 2 * 3600, 0), 2'400'000'000, 16 * GB};

        // A Flatpak application's data folder, which goes to the Trash (flatpak
        // itself uninstalls the application).
        const std::string editorData = "/home/user/.var/app/org.example.Editor";
        UndoLogEntry shortRun =
            run("A2", 30, {from(ReclaimSource::appBundle("org.example.Editor", "Editor"), editorData, 900'000'000)});
        ReclaimLedgerEntry held = measured("A2", 900'000'000, 50 * GB, 50'100'000'000);
        held.items.push_back(
            {editorData, 900'000'000, std::nullopt, ReclaimLedgerItem::How::trashed, std::nullopt});
        entries["A2"] = held;

        UndoLogEntry permanent =
            run("A3", 80, {from(ReclaimSource::devCache("Docker"), "docker://images", 8 * GB)});
        permanent.mode = ReclaimMode::permanent;

        UndoLogEntry failed =
            run("A4", 200, {from(ReclaimSource::path("logs"), "/home/user/logs", 200'000'000)});
        failed.failedItems.push_back({from(ReclaimSource::path("db"), "/home/user/db", GB), "Busy", true});
        failed.failedItems.push_back({from(ReclaimSource::path("tmp"), "/home/user/tmp", 1), "Busy", true});
        history = {caches, shortRun, permanent, failed};
    } else if (scene == QStringLiteral("mixed")) {
        // Quick Clean: IDE caches and yarn to the Trash, Go's module cache by its tool.
        const fs::path trash = fs::path(HomeFolder::path()) / ".local/share/Trash/files";
        fs::create_directories(trash);
        const std::string ide = "/home/user/.cache/JetBrains";
        const std::string yarn = "/home/user/.cache/yarn";
        ReclaimPlanItem go = from(ReclaimSource::devCache("Go"), "/home/user/go/pkg/mod", 30'110'000);
        go.cleanCommand = CleanCommand::shellCommand("/usr/bin/go", {"clean", "-modcache"});
        UndoLogEntry quick = run("D1", 1,
                                 {from(ReclaimSource::devCache("JetBrains"), ide, 80'000'000),
                                  from(ReclaimSource::devCache("yarn"), yarn, 12'290'000), go});
        for (const auto& [path, name] : {std::pair{ide, "JetBrains"}, std::pair{yarn, "yarn"}}) {
            std::ofstream(trash / name) << "x";
            quick.trashURLs[ReclaimPlanItem::fileURL(path)] =
                ReclaimPlanItem::fileURL((trash / name).string());
        }
        quick.freedBytes[go.path] = 30'110'000;
        UndoLogEntry moves =
            run("D2", 26, {from(ReclaimSource::path("logs"), "/home/user/logs", 200'000'000)});
        history = {quick, moves};
    } else if (scene == QStringLiteral("interrupted")) {
        // A run stopped while it moved its fifth item, above a run that ended.
        UndoLogEntry stopped = run("C1", 1,
                                   {from(ReclaimSource::devCache("npm"), "/home/user/.npm", 3 * GB),
                                    from(ReclaimSource::devCache("Cargo"), "/home/user/.cargo/registry", 2 * GB),
                                    from(ReclaimSource::devCache("Gradle"), "/home/user/.gradle/caches", GB),
                                    from(ReclaimSource::devCache("pip"), "/home/user/.cache/pip", 400'000'000)});
        stopped.interrupted = true;
        stopped.failedItems.push_back({from(ReclaimSource::devCache("Go"), "/home/user/go/pkg/mod", 2 * GB),
                                       UndoLogEntry::interruptedItemDescription(), true});
        UndoLogEntry nothingYet = run("C2", 5, {});
        nothingYet.interrupted = true;
        nothingYet.failedItems.push_back({from(ReclaimSource::path("Videos"), "/home/user/Videos/old", 6 * GB),
                                          UndoLogEntry::interruptedItemDescription(), true});
        UndoLogEntry ended = run("C3", 28, {from(ReclaimSource::path("logs"), "/home/user/logs", 200'000'000)});
        history = {stopped, nothingYet, ended};
    } else if (scene == QStringLiteral("trash-run") || scene == QStringLiteral("trash-emptied") ||
               scene == QStringLiteral("undone") || scene == QStringLiteral("unrecorded")) {
        // A Trash run whose copy is there, emptied or put back, beside a run
        // during which free space fell.
        const fs::path trash = fs::path(HomeFolder::path()) / ".local/share/Trash/files";
        fs::create_directories(trash);
        fs::remove(trash / "talk.webm");
        fs::remove(trash / "recording.mov");
        if (scene == QStringLiteral("trash-run") || scene == QStringLiteral("unrecorded"))
            std::ofstream(trash / "talk.webm") << "x";
        std::ofstream(trash / "recording.mov") << "x";
        const std::string talk = "/home/user/Videos/talk.webm";
        UndoLogEntry video = run("B1", 1, {from(ReclaimSource::path("talk.webm"), talk, 1'070'000'000)});
        video.trashURLs = {{ReclaimPlanItem::fileURL(talk), ReclaimPlanItem::fileURL((trash / "talk.webm").string())}};
        ReclaimLedgerEntry videoEntry = measured("B1", 1'070'000'000, 40 * GB, 40 * GB);
        videoEntry.trashedBytes = 1'070'000'000;
        videoEntry.items.push_back({talk, 1'070'000'000, 0, ReclaimLedgerItem::How::trashed, std::nullopt});
        if (scene == QStringLiteral("undone")) videoEntry.restoredPaths.push_back(talk);
        entries["B1"] = videoEntry;

        const std::string recording = "/home/user/Videos/recording.mov";
        UndoLogEntry fell = run("B2", 26, {from(ReclaimSource::path("recording.mov"), recording, 140'000'000)});
        fell.failedItems.push_back(
            {from(ReclaimSource::path("locked.db"), "/home/user/locked.db", 80'000'000), "Busy", true});
        fell.trashURLs = {
            {ReclaimPlanItem::fileURL(recording), ReclaimPlanItem::fileURL((trash / "recording.mov").string())}};
        ReclaimLedgerEntry fellEntry = measured("B2", 220'000'000, 40 * GB, 40 * GB - 438'700'000);
        fellEntry.trashedBytes = 140'000'000;
        fellEntry.items.push_back({recording, 140'000'000, 0, ReclaimLedgerItem::How::trashed, std::nullopt});
        entries["B2"] = fellEntry;
        history = {video, fell};
    }
    LedgerModel::Reads reads;
    reads.entries = [entries](const LedgerModel::Reads::Store&, const std::vector<std::string>&) {
        return entries;
    };
    reads.regrowth = [regrowth](const LedgerModel::Reads::Store&, const ScanSummary&, std::size_t) {
        return regrowth;
    };
    ledger_ = std::make_unique<LedgerModel>(std::move(reads));
    // A put-back the index could not mark: the page says its figures still count it.
    if (scene == QStringLiteral("unrecorded"))
        ledger_->reportWriteFailure(ReclaimLedgerRecorder::Write::putBack,
                                    "Index write failed: database or disk is full");
    model->setLedger(ledger_.get());
    state->setHistory(history);
    std::vector<std::string> ids;
    for (const auto& entry : history) ids.push_back(entry.planId);
    ledger_->refresh(state->sharedStore(), ScanSummary{}, ids, QThreadPool::globalInstance());
}

}  // namespace velmora::test

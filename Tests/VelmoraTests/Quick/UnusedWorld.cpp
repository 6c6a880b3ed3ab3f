// The Unused section's scenes over a real application state.
#include "UnusedWorld.hpp"

#include <fmt/format.h>

#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>

#include "Design/Formatting/Formatting.hpp"
#include "Features/Unused/UnusedDetailLine.hpp"
#include "Features/Unused/UnusedPageModel.hpp"
#include "Features/Unused/UnusedRowListModel.hpp"
#include "Features/Unused/UnusedTexts.hpp"
#include "Features/Unused/WorktreeEntryDetails.hpp"
#include "PlantedNamesWorld.hpp"
#include "Platform/HomeFolder.hpp"
#include "SceneUnusedSource.hpp"
#include "State/VelmoraAppState.hpp"
#include "ToolbarWorld.hpp"
#include "Unused/SpotlightGate.hpp"
#include "Unused/UnusedCatalog.hpp"

namespace velmora::test {

namespace {

// The state's home folder: items below another user's home are never
// reclaimed, so the scenes' items lie in the test's own.
const std::string home = HomeFolder::path();

// Makes an unused item that the Trash action can remove, with two signals that both speak for
// removal. Callers replace the action or the signals where their case differs.
UnusedItem item(UnusedKind kind, const std::string& path, std::int64_t size,
                UnusedConfidence confidence = UnusedConfidence::high,
                ReclaimSafety safety = ReclaimSafety::confirm) {
    UnusedItem made;
    made.kind = kind;
    made.path = path;
    // A Docker id such as "docker:image:postgres:13" has no slash, so rfind() gives npos, plus 1
    // wraps to 0, and the whole id becomes the title.
    made.title = path.substr(path.rfind('/') + 1);
    made.allocSize = size;
    made.confidence = confidence;
    made.safety = safety;
    made.signals = {{UnusedSignalKind::spotlightLastUsed, UnusedVerdict::unused, std::nullopt,
                     "Not opened in 200 days", "Desktop search", true, std::nullopt},
                    {UnusedSignalKind::dateAdded, UnusedVerdict::unused, std::nullopt, "Added 2 years ago",
                     "file system", false, std::nullopt}};
    made.suggestedAction = UnusedAction::trash(path);
    return made;
}

// Works on a copy and adds a blocker after the signals already there, so the item still carries
// its reasons for removal along with the one against it.
UnusedItem blocked(UnusedItem made) {
    made.signals.push_back({UnusedSignalKind::worktreeChanges, UnusedVerdict::blocker, std::nullopt,
                            "Open in an editor", "open files", true, std::nullopt});
    return made;
}

// Covers several kinds in one list, with one blocked document, one destructive app and one item
// whose action is a command.
std::vector<UnusedItem> mixedItems() {
    std::vector<UnusedItem> items;
    for (int i = 0; i < 5; ++i) {
        // Sizes fall in steps of 150'000'000, from 1'200'000'000 for installer-0 to 600'000'000
        // for installer-4, so the files have a definite order by size.
        items.push_back(item(UnusedKind::neverOpenedDownload,
                             fmt::format("{}/Downloads/installer-{}.iso", home, i),
                             1'200'000'000 - i * 150'000'000));
    }
    items.push_back(item(UnusedKind::staleDocument, home + "/Documents/old-thesis-draft.pdf", 84'000'000,
                         UnusedConfidence::medium));
    items.push_back(blocked(item(UnusedKind::staleDocument, home + "/Documents/notes.odt", 60'000'000)));
    items.push_back(item(UnusedKind::inactiveProjectBuild, home + "/code/site/node_modules", 640'000'000));
    items.push_back(item(UnusedKind::unlaunchedApp, home + "/.var/app/org.example.OldGame", 8'400'000'000,
                         UnusedConfidence::high, ReclaimSafety::destructive));
    auto image = item(UnusedKind::unreferencedDockerImage, "docker:image:postgres:13", 410'000'000);
    // The image's path is an id and not a file, so the Trash action set by item() is replaced by a
    // Docker command.
    image.suggestedAction = UnusedAction::shell("/usr/bin/docker", {"image", "rm", "postgres:13"});
    items.push_back(image);
    return items;
}

// 2024-03-01 12:00 UTC, less the days.
UnusedDate daysAgo(int days) {
    return UnusedDate(std::chrono::seconds(1'709'294'400 - std::int64_t(days) * 86'400));
}

// One document with a signal of each sort: a blocker with a list of details, two dated reasons and
// a piece of context without a source. Both details() and rows() show it.
UnusedItem detailedDocument() {
    auto made = item(UnusedKind::staleDocument, home + "/Documents/Quarterly report (final, reviewed).docx",
                     84'000'000, UnusedConfidence::medium);
    // Replaces the signals from item(). Texts and dates are written separately and must agree by
    // hand: 212 days in both, and 400 days for 13 months. The address holds 60 letters in a row, a
    // long stretch without a break.
    made.signals = {
        {UnusedSignalKind::worktreeChanges, UnusedVerdict::blocker, std::nullopt, "Open in an editor",
         "open files", true, std::vector<std::string>{"libreoffice (4121)", "soffice.bin (4133)"}},
        {UnusedSignalKind::spotlightLastUsed, UnusedVerdict::unused, daysAgo(212), "Not opened in 212 days",
         "Desktop search", true, std::nullopt},
        {UnusedSignalKind::contentModified, UnusedVerdict::unused, daysAgo(400), "Not modified in 13 months",
         "file system", false, std::nullopt},
        {UnusedSignalKind::whereFrom, UnusedVerdict::context, std::nullopt, "Downloaded from mail", "", false,
         std::vector<std::string>{"https://mail.example.com/attachments/7f3a/" + std::string(60, 'q') +
                                  "/Quarterly%20report.docx"}}};
    return made;
}

// Every worktree of the scenes belongs to the same repository and was last active 41 days ago;
// only role, folder and branch vary.
WorktreeDetail treeDetail(WorktreeDetail::Role role, const std::string& tree, const std::string& branch) {
    WorktreeDetail detail;
    detail.role = role;
    detail.repoPath = home + "/code/velmora";
    detail.defaultBranch = "main";
    detail.worktreePath = tree;
    detail.branch = branch;
    detail.agent = WorktreeAgent::claudeCode;
    detail.lastActivity = daysAgo(41);
    return detail;
}

// The tree is the worktree's folder and the path is what the item would remove. The two are equal
// for a whole worktree, while a build item's path lies inside its tree.
UnusedItem treeItem(WorktreeDetail::Role role, const std::string& tree, const std::string& path,
                    std::int64_t size, const std::string& branch) {
    // Kind, action and signals all follow from this one choice, so a new role has to be sorted
    // into one of the two groups here.
    const bool build =
        role == WorktreeDetail::Role::buildOutput || role == WorktreeDetail::Role::incrementalCache;
    auto made = item(build ? UnusedKind::worktreeBuildOutput : UnusedKind::staleWorktree, path, size);
    made.worktree = treeDetail(role, tree, branch);
    made.signals.clear();
    if (build) {
        made.suggestedAction = UnusedAction::trash(path);
        made.signals = {{UnusedSignalKind::buildOutputIgnored, UnusedVerdict::unused, std::nullopt, "Ignored",
                         "git check-ignore", true, std::nullopt}};
    } else {
        // A whole worktree is removed through git, run in the main repository, and not by moving
        // its folder. The "--" ends the options, so a path starting with a dash is still read as a
        // path.
        made.suggestedAction = UnusedAction::shell(
            "/usr/bin/git", {"-C", home + "/code/velmora", "worktree", "remove", "--", tree});
        made.signals = {{UnusedSignalKind::worktreeMergedAncestor, UnusedVerdict::unused, std::nullopt,
                         "Merged", "git merge-base", true, std::vector<std::string>{"Merged into main"}},
                        {UnusedSignalKind::worktreeIdle, UnusedVerdict::unused, daysAgo(41), "Idle 41d",
                         "git reflog", true, std::nullopt}};
    }
    return made;
}

// Two worktrees: a merged one, listed both as a whole and with its build folder, and an unmerged
// one, listed only through three build items. details() looks both up by the same paths, so a
// changed path must change there too.
std::vector<UnusedItem> worktreeItems() {
    const std::string merged = home + "/.claude/worktrees/fix-scan-progress";
    const std::string unmerged = home + "/code/velmora-wt/trash-undo";
    auto notMerged = treeItem(WorktreeDetail::Role::buildOutput, unmerged, unmerged + "/node_modules",
                              1'234'567'890, "trash-undo");
    // The status is set once and copied to the other two items of this worktree, so that all three
    // tell the same about it.
    notMerged.worktree->worktreeStatus = {"Not merged", "Never pushed"};
    auto cache = treeItem(WorktreeDetail::Role::incrementalCache, unmerged,
                          unmerged + "/target/debug/incremental", 412'000'000, "trash-undo");
    cache.worktree->worktreeStatus = notMerged.worktree->worktreeStatus;
    auto target = treeItem(WorktreeDetail::Role::buildOutput, unmerged, unmerged + "/target", 2'100'000'000,
                           "trash-undo");
    target.worktree->worktreeStatus = notMerged.worktree->worktreeStatus;
    return {treeItem(WorktreeDetail::Role::worktree, merged, merged, 3'400'000'000, "fix-scan-progress"),
            treeItem(WorktreeDetail::Role::buildOutput, merged, merged + "/target", 2'900'000'000,
                     "fix-scan-progress"),
            notMerged, cache, target};
}

}  // namespace

UnusedWorld::UnusedWorld(QObject* parent) : ToolbarWorldHolder(parent) {}

// Builds the items and the run for the name, hands them to the fake source, lets the state's own
// loading finish and then sets the final values directly. An unknown name gives a finished run
// with no items and no notes.
void UnusedWorld::scene(const QString& name) {
    if (!world_) return;
    auto& state = *world_->stateObject();
    UnusedRunSummary run;
    // The same id is set as the current scan further down, which ties the run to the scan.
    run.scanId = "S";
    std::vector<UnusedItem> items;
    if (name == QStringLiteral("mixed") || name == QStringLiteral("notes")) items = mixedItems();
    if (name == QStringLiteral("notes")) {
        run.notes = {{"Downloads", UnusedSourceNote::Status::permissionDenied,
                      "The Downloads folder could not be listed, so its files were not checked."},
                     {"docker", UnusedSourceNote::Status::unavailable, "Docker is not running."},
                     {"git", UnusedSourceNote::Status::failed,
                      "git did not answer in time for 3 repositories; their worktrees and build folders were "
                      "left out of this run and will be checked again on the next refresh."}};
    }
    if (name == QStringLiteral("empty")) {
        // What a run on this system says of the files in Downloads and
        // Documents it found: nothing records when they were opened.
        UnusedContext context;
        context.env.spotlight = std::make_shared<UnavailableSpotlightReader>();
        for (const char* what : {"files in Downloads", "documents and media"}) {
            // The gate gives a note only if it has something to say, and the path it is asked
            // about merely stands for a found file.
            if (auto note = SpotlightGate::read({home + "/Downloads/a.iso"}, home, what, context).note)
                run.notes.push_back(std::move(*note));
        }
    }
    if (name == QStringLiteral("blocked")) {
        // Every item of this scene has a blocker, one of them on top of a destructive safety.
        items = {blocked(item(UnusedKind::staleDocument, home + "/Documents/a.odt", 60'000'000)),
                 blocked(item(UnusedKind::unlaunchedApp, home + "/.var/app/org.example.Chat", 900'000'000,
                              UnusedConfidence::high, ReclaimSafety::destructive))};
    }
    if (name == QStringLiteral("worktrees")) {
        items = worktreeItems();
        const std::string held = home + "/code/velmora-wt/old-spike";
        auto locked = treeItem(WorktreeDetail::Role::worktree, held, held, 860'000'000, "old-spike");
        // The blocker and lockPidDead describe the same lock, whose process is gone, and have to
        // be changed together.
        locked.signals.push_back({UnusedSignalKind::worktreeLocked, UnusedVerdict::blocker, std::nullopt,
                                  "Locked by pid 4242, which is gone", "git worktree list", true, std::nullopt});
        locked.worktree->lockPidDead = true;
        items.push_back(locked);
        run.worktreeCensus = WorktreeCensus{1234, 18, 3, 3};
    }
    if (name == QStringLiteral("planted")) {
        // Sizes fall by 1'000'000 a name, which keeps the table's order by size. They stay above
        // zero for up to 90 names: the 90th gets 1'000'000.
        std::int64_t size = 90'000'000;
        for (const auto& planted : everyPlantedName()) {
            items.push_back(item(UnusedKind::neverOpenedDownload, home + "/Downloads/" + planted, size));
            size -= 1'000'000;
        }
    }
    if (name == QStringLiteral("many") || name == QStringLiteral("huge")) {
        // Each item has 1000 bytes, so the huge scene adds up to 10'000'000 bytes and the many
        // scene to 1'234'000.
        const int count = name == QStringLiteral("huge") ? 10'000 : 1234;
        for (int i = 0; i < count; ++i) {
            items.push_back(
                item(UnusedKind::neverOpenedDownload, fmt::format("{}/Downloads/f-{}", home, i), 1000));
        }
    }
    // The run found what the scene lists, when the scene's dates count from.
    run.computedAt = daysAgo(0);
    // Count and total are taken from the list itself, so the run agrees with the rows in every
    // scene. The blocked scene, for example, gives 2 items and 960'000'000 bytes.
    run.itemCount = static_cast<std::int64_t>(items.size());
    for (const auto& found : items) run.totalBytes += found.allocSize;
    const bool loading = name == QStringLiteral("loading");
    // The source gets copies, because the list is moved into the state at the end. The loading
    // scene leaves out the run, so the source has no finished result to give.
    world_->unusedSource().setScene({items, loading ? std::nullopt : std::optional<UnusedRunSummary>(run)});
    state.setCurrentScanId(std::string("S"));
    // The page loads the new scan's items (keeping only Trash items whose
    // file exists, none of the scene's) and, without a run, recomputes them:
    // the scene's values go in once that is over.
    for (int round = 0; round < 4; ++round) {
        (void)QTest::qWaitFor([&] { return state.pool()->activeThreadCount() == 0 && !state.isComputingUnused(); },
                        10000);
        // Handling queued events can start new work on the pool, so waiting once is not enough. A
        // round waits at most 10 seconds, and a timeout is ignored, so the scene's values are set
        // even then.
        QCoreApplication::processEvents();
    }
    // This has to follow the waiting, since a load that finished later would replace these items.
    state.setUnusedItems(std::move(items));
    if (loading) {
        // The loading scene is a missing run together with the computing flag; the other scenes
        // set the opposite pair.
        state.setUnusedRun(std::nullopt);
        state.setIsComputingUnused(true);
    } else {
        state.setIsComputingUnused(false);
        state.setUnusedRun(run);
    }
}

// Adds up to count items of the group to what is selected already. Items that cannot be selected
// are not in the list it draws from, and a wrong page, an unknown group or one absent from the
// catalog changes nothing.
void UnusedWorld::select(QObject* page, const QString& group, int count) {
    auto* model = qobject_cast<UnusedPageModel*>(page);
    const auto id = unusedKindGroupFromRaw(group.toStdString());
    if (!model || !id) return;
    auto& browser = model->browser();
    const auto* found = browser.catalog().group(*id);
    if (!found) return;
    // The selection is copied, extended and set back as a whole, so the browser sees one change
    // however many items are added.
    auto selection = browser.selection();
    const auto ids = found->selectableIDs();
    for (int i = 0; i < count && i < static_cast<int>(ids.size()); ++i) {
        selection.ids.insert(ids[static_cast<std::size_t>(i)]);
    }
    browser.setSelection(std::move(selection));
    // The summary is worked out from the selection just set, so it must come after it; otherwise
    // the totals would be those of the earlier selection.
    browser.setSummary(browser.selection().summary(browser.catalog()));
}

// An unknown group name or another type of page leaves the browser where it is.
void UnusedWorld::open(QObject* page, const QString& group) {
    auto* model = qobject_cast<UnusedPageModel*>(page);
    const auto id = unusedKindGroupFromRaw(group.toStdString());
    if (model && id) model->browser().open(*id);
}

// The name has to be one that worktreeTabFromRaw() knows; any other leaves the tab unchanged.
void UnusedWorld::showTab(QObject* page, const QString& tab) {
    auto* model = qobject_cast<UnusedPageModel*>(page);
    const auto id = worktreeTabFromRaw(tab.toStdString());
    if (model && id) model->browser().setWorktreeTab(*id);
}

// The scenes give destructive safety only to unlaunched apps, which is why this goes to the apps
// group. It needs a scene that has such an app.
void UnusedWorld::selectDestructive(QObject* page) {
    select(page, QStringLiteral("apps"), 1);
}

// Gives the details of one fixed example without a page or a scene: "item" for the document,
// "whole" for the merged worktree, and any other word for the builds of the unmerged one.
QVariantMap UnusedWorld::details(const QString& shown) const {
    const auto shortPath = [](const std::string& path) { return abbreviateHome(path, home); };
    if (shown == QStringLiteral("item")) {
        return UnusedTexts::itemDetailsMap(
            UnusedItemDetails::of(detailedDocument(), shortPath, [](UnusedDate date) {
                // The item's date has a different clock resolution from Date, so it is cast before
                // the formatter takes it.
                return formatShortDate(std::chrono::time_point_cast<Date::duration>(date));
            }));
    }
    const auto role = shown == QStringLiteral("whole") ? UnusedEntry::Role::wholeWorktree
                                                       : UnusedEntry::Role::worktreeBuild;
    const std::string tree = role == UnusedEntry::Role::wholeWorktree
                                 ? home + "/.claude/worktrees/fix-scan-progress"
                                 : home + "/code/velmora-wt/trash-undo";
    // Both role and path are compared, because the merged worktree is in the list as a whole and
    // through its build folder. A build entry is found by its worktree's path, not by that of a
    // build folder.
    for (const auto& entry : UnusedCatalog::worktreeEntries(worktreeItems(), {})) {
        if (entry.role == role && entry.path == tree) {
            return UnusedTexts::worktreeDetailsMap(WorktreeEntryDetails::of(entry, shortPath));
        }
    }
    // Reached only if the fixtures and the paths above no longer agree; the caller then gets an
    // empty map.
    return {};
}

}  // namespace velmora::test

namespace velmora::test {

// Makes rows straight from catalog entries, without a page or a scene, so it works before scene()
// is called. Fields that the items do not bring about are set on the entries by hand.
QVariantList UnusedWorld::rows() const {
    std::vector<UnusedEntry> entries;
    auto document = UnusedCatalog::entry(detailedDocument());
    // Matches the 212 days that the document's desktop search signal states.
    document.lastUsed = daysAgo(212);
    entries.push_back(document);
    auto locked = UnusedCatalog::entry(
        item(UnusedKind::neverOpenedDownload, home + "/Downloads/tax-2019.zip", 320'000'000));
    // The verdict and the flag are set separately, so both are needed for a row that is protected
    // and cannot be selected.
    locked.protection = ProtectionVerdict::inside(home + "/Downloads");
    locked.isSelectable = false;
    entries.push_back(locked);
    auto game = item(UnusedKind::unlaunchedApp, home + "/.var/app/org.example.OldGame", 8'400'000'000,
                     UnusedConfidence::high, ReclaimSafety::destructive);
    auto destructive = UnusedCatalog::entry(game);
    destructive.lastUsed = daysAgo(800);
    entries.push_back(destructive);
    entries.push_back(UnusedCatalog::entry(
        blocked(item(UnusedKind::staleDocument, home + "/Documents/notes.odt", 60'000'000))));
    auto image = item(UnusedKind::unreferencedDockerImage, "docker:image:postgres:13", 410'000'000,
                      UnusedConfidence::medium);
    image.suggestedAction = UnusedAction::shell("/usr/bin/docker", {"image", "rm", "postgres:13"});
    // Added after the two signals from item(), as context and not as a reason; 300 days fit the 10
    // months in its text.
    image.signals.push_back({UnusedSignalKind::dockerImageAge, UnusedVerdict::context, daysAgo(300),
                             "Pulled 10 months ago", "docker", false, std::nullopt});
    entries.push_back(UnusedCatalog::entry(image));
    for (const auto& entry : UnusedCatalog::worktreeEntries(worktreeItems(), {})) {
        // The whole worktree entries are left out, so only the rows for builds are added.
        if (entry.role == UnusedEntry::Role::worktreeBuild) entries.push_back(entry);
    }
    QVariantList rows;
    // The age is counted from the scene's fixed day and not from the real clock, so the rows read
    // the same on every run: 212 days for the document and 800 for the game.
    for (const auto& entry : entries) rows.push_back(UnusedRowListModel::rowOf(entry, daysAgo(0)));
    return rows;
}

}  // namespace velmora::test

// The Unused section's scenes over a real application state.
#include "UnusedWorld.hpp"

#include <fmt/format.h>

#include "Features/Unused/UnusedPageModel.hpp"
#include "State/VelmoraAppState.hpp"
#include "ToolbarWorld.hpp"

namespace velmora::test {

namespace {

const std::string home = "/home/velmora-user";

UnusedItem item(UnusedKind kind, const std::string& path, std::int64_t size,
                UnusedConfidence confidence = UnusedConfidence::high, ReclaimSafety safety = ReclaimSafety::confirm) {
    UnusedItem made;
    made.kind = kind;
    made.path = path;
    made.title = path.substr(path.rfind('/') + 1);
    made.allocSize = size;
    made.confidence = confidence;
    made.safety = safety;
    made.signals = {{UnusedSignalKind::spotlightLastUsed, UnusedVerdict::unused, std::nullopt, "Not opened in 200 days",
                     "Desktop search", true, std::nullopt},
                    {UnusedSignalKind::dateAdded, UnusedVerdict::unused, std::nullopt, "Added 2 years ago",
                     "file system", false, std::nullopt}};
    made.suggestedAction = UnusedAction::trash(path);
    return made;
}

UnusedItem blocked(UnusedItem made) {
    made.signals.push_back({UnusedSignalKind::worktreeChanges, UnusedVerdict::blocker, std::nullopt,
                            "Open in an editor", "open files", true, std::nullopt});
    return made;
}

std::vector<UnusedItem> mixedItems() {
    std::vector<UnusedItem> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(item(UnusedKind::neverOpenedDownload, fmt::format("{}/Downloads/installer-{}.iso", home, i),
                             1'200'000'000 - i * 150'000'000));
    }
    items.push_back(item(UnusedKind::staleDocument, home + "/Documents/old-thesis-draft.pdf", 84'000'000,
                         UnusedConfidence::medium));
    items.push_back(blocked(item(UnusedKind::staleDocument, home + "/Documents/notes.odt", 60'000'000)));
    items.push_back(item(UnusedKind::inactiveProjectBuild, home + "/code/site/node_modules", 640'000'000));
    items.push_back(item(UnusedKind::oldIOSBackup, home + "/Backups/phone-2021", 8'400'000'000,
                         UnusedConfidence::high, ReclaimSafety::destructive));
    auto image = item(UnusedKind::unreferencedDockerImage, "docker:image:postgres:13", 410'000'000);
    image.suggestedAction = UnusedAction::shell("/usr/bin/docker", {"image", "rm", "postgres:13"});
    items.push_back(image);
    return items;
}

}  // namespace

UnusedWorld::UnusedWorld(QObject* parent) : QObject(parent) {}

QObject* UnusedWorld::worldObject() const { return world_.data(); }

void UnusedWorld::setWorldObject(QObject* world) {
    world_ = qobject_cast<ToolbarWorld*>(world);
    Q_EMIT worldChanged();
}

void UnusedWorld::scene(const QString& name) {
    if (!world_) return;
    auto& state = *qobject_cast<VelmoraAppState*>(world_->stateObject());
    state.setCurrentScanId(std::string("S"));
    UnusedRunSummary run;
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
    if (name == QStringLiteral("blocked")) {
        items = {blocked(item(UnusedKind::staleDocument, home + "/Documents/a.odt", 60'000'000)),
                 blocked(item(UnusedKind::oldIOSBackup, home + "/Backups/b", 900'000'000, UnusedConfidence::high,
                              ReclaimSafety::destructive))};
    }
    if (name == QStringLiteral("many")) {
        for (int i = 0; i < 1234; ++i) {
            items.push_back(item(UnusedKind::neverOpenedDownload, fmt::format("{}/Downloads/f-{}", home, i), 1000));
        }
    }
    state.setUnusedItems(std::move(items));
    if (name == QStringLiteral("loading")) {
        state.setUnusedRun(std::nullopt);
        state.setIsComputingUnused(true);
    } else {
        state.setIsComputingUnused(false);
        state.setUnusedRun(run);
    }
}

void UnusedWorld::select(QObject* page, const QString& group, int count) {
    auto* model = qobject_cast<UnusedPageModel*>(page);
    const auto id = unusedKindGroupFromRaw(group.toStdString());
    if (!model || !id) return;
    auto& browser = model->browser();
    const auto* found = browser.catalog().group(*id);
    if (!found) return;
    auto selection = browser.selection();
    for (int i = 0; i < count && i < static_cast<int>(found->selectableIDs.size()); ++i) {
        selection.ids.insert(found->selectableIDs[static_cast<std::size_t>(i)]);
    }
    browser.setSelection(std::move(selection));
    browser.setSummary(browser.selection().summary(browser.catalog()));
}

void UnusedWorld::selectDestructive(QObject* page) { select(page, QStringLiteral("iosBackups"), 1); }

}  // namespace velmora::test

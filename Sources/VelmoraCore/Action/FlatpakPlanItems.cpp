/*
 * Finds the Flatpak folder that a path belongs to, and holds back an application's data while the
 * application stays installed. `folder` makes the match and supplies the removal command;
 * `withheldData` judges by the plan and the disk, `blockedBy` by the failures so far in a run. The
 * last two complement each other: a planned uninstall silences `withheldData`, and if that
 * uninstall fails, `blockedBy` stops the data item. This works only if the uninstall runs before
 * the data item.
 */
#include "Action/FlatpakPlanItems.hpp"

#include <algorithm>
#include <cctype>

#include <sys/stat.h>

#include <fmt/format.h>

#include "Action/AdminPasswordText.hpp"
#include "Model/FlatpakUninstall.hpp"

namespace velmora {

namespace {

// Ignores letter case; ids of different length do not match. The casts are needed because
// std::tolower is undefined for negative char values.
bool sameId(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string leftAlone(std::string_view id) {
    return fmt::format("Left alone: flatpak did not uninstall {}, so its data is not moved to the Trash.",
                       id);
}

bool uninstalls(const ReclaimPlanItem& item, std::string_view id) {
    const auto uninstalled = FlatpakUninstall::appId(item.cleanCommand);
    return uninstalled && sameId(*uninstalled, id);
}

bool isInstalled(std::string_view id, const FlatpakInstallations& flatpak) {
    struct stat info {};
    // One installation that has the folder is enough. lstat does not follow links, so a symbolic
    // link counts even when its target is gone.
    for (const auto& installation : flatpak.installations) {
        const std::string folder = installation.appsFolder() + "/" + std::string(id);
        if (lstat(folder.c_str(), &info) == 0) return true;
    }
    return false;
}

}  // namespace

std::optional<FlatpakPlanItems::Folder> FlatpakPlanItems::folder(std::string_view path,
                                                                 std::string_view bundleId,
                                                                 const FlatpakInstallations& flatpak) {
    if (const auto app = flatpak.app(path); app && app->id == bundleId) {
        std::optional<std::string> refusal;
        // The folder is still returned, with its command, when the refusal is set, so callers must
        // look at the refusal first.
        if (!app->user) refusal = AdminPasswordText::needsAdmin();
        return Folder{std::string(app->folder), FlatpakUninstall::command(std::string(app->id)), true,
                      std::move(refusal)};
    }
    // The subtraction below needs the id to be a view into `path`, not a copy. In
    // "/h/.var/app/org.a.B/cache" the id starts at 12 and is 7 long, so the cut at 19 leaves
    // "/h/.var/app/org.a.B".
    if (const auto id = flatpak.dataFolderId(path); id && *id == bundleId) {
        // The data folder ends where its id does.
        const auto end = static_cast<std::size_t>(id->data() - path.data()) + id->size();
        return Folder{std::string(path.substr(0, end)), CleanCommand::removeDirectory(), false, std::nullopt};
    }
    return std::nullopt;
}

std::optional<std::string> FlatpakPlanItems::blockedBy(const ReclaimPlanItem& item,
                                                       const std::vector<ReclaimItemFailure>& failed) {
    if (item.source.kind != ReclaimSource::Kind::appBundle) return std::nullopt;
    if (item.cleanCommand.kind != CleanCommand::Kind::removeDirectory) return std::nullopt;
    for (const auto& failure : failed) {
        if (uninstalls(failure.item, item.source.first)) return leftAlone(item.source.first);
    }
    return std::nullopt;
}

std::optional<std::string> FlatpakPlanItems::withheldData(const ReclaimPlanItem& item,
                                                          const std::vector<ReclaimPlanItem>& plan,
                                                          const FlatpakInstallations& flatpak) {
    if (item.source.kind != ReclaimSource::Kind::appBundle) return std::nullopt;
    if (item.cleanCommand.kind != CleanCommand::Kind::removeDirectory) return std::nullopt;
    const std::string& id = item.source.first;
    const auto path = item.filePath();
    if (!path) return std::nullopt;
    const auto data = folder(*path, id, flatpak);
    // Only an item for the data folder itself is withheld; one for something below it has a longer
    // path and passes.
    if (!data || data->isApp || data->path != *path) return std::nullopt;
    for (const auto& other : plan) {
        if (uninstalls(other, id)) return std::nullopt;
    }
    if (!isInstalled(id, flatpak)) return std::nullopt;
    return leftAlone(id);
}

}  // namespace velmora

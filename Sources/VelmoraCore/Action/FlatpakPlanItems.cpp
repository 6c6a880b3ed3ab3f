#include "Action/FlatpakPlanItems.hpp"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "Model/AdminPasswordText.hpp"
#include "Model/FlatpakUninstall.hpp"

namespace velmora {

namespace {

bool sameId(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::optional<FlatpakPlanItems::Folder> FlatpakPlanItems::folder(std::string_view path,
                                                                 std::string_view bundleId,
                                                                 const FlatpakInstallations& flatpak) {
    if (const auto app = flatpak.app(path); app && app->id == bundleId) {
        std::optional<std::string> refusal;
        if (!app->user) refusal = AdminPasswordText::needsAdmin();
        return Folder{std::string(app->folder), FlatpakUninstall::command(std::string(app->id)), true,
                      std::move(refusal)};
    }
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
        const auto id = FlatpakUninstall::appId(failure.item.cleanCommand);
        if (id && sameId(*id, item.source.first)) {
            return fmt::format(
                "Left alone: flatpak did not uninstall {}, so its data is not moved to the Trash.", *id);
        }
    }
    return std::nullopt;
}

}  // namespace velmora

#include "Action/FlatpakPlanItems.hpp"

#include "Model/FlatpakUninstall.hpp"

namespace velmora {

std::optional<FlatpakPlanItems::Folder> FlatpakPlanItems::folder(std::string_view path,
                                                                 std::string_view bundleId,
                                                                 const FlatpakInstallations& flatpak) {
    if (const auto app = flatpak.app(path); app && app->id == bundleId) {
        return Folder{std::string(app->folder), FlatpakUninstall::command(std::string(app->id))};
    }
    if (const auto id = flatpak.dataFolderId(path); id && *id == bundleId) {
        // The data folder ends where its id does.
        const auto end = static_cast<std::size_t>(id->data() - path.data()) + id->size();
        return Folder{std::string(path.substr(0, end)), CleanCommand::removeDirectory()};
    }
    return std::nullopt;
}

}  // namespace velmora

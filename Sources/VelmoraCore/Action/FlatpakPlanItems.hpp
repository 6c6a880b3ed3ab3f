// A Flatpak application's files in a plan built from the index: not one item
// per indexed entry, but one item per folder the application owns. Its
// application folder is uninstalled by flatpak, never moved; one of the
// system installation needs an administrator, so the application is left out
// of the plan with that reason. Its data folder goes to the Trash whole, and
// only after flatpak uninstalled the application: a failed uninstall leaves
// the application installed with its data.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Model/CleanCommand.hpp"
#include "Model/ReclaimItemFailure.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Platform/FlatpakInstallations.hpp"

namespace velmora {

struct FlatpakPlanItems {
    struct Folder {
        std::string path;
        CleanCommand command;
        bool isApp = false;  // the application folder, uninstalled by flatpak
        // Why the application cannot be removed by this user (the system
        // installation's): the application is left out of the plan.
        std::optional<std::string> refusal;
        bool operator==(const Folder&) const = default;
    };

    // The application folder or data folder of the application `bundleId`
    // that holds the path (or is it), with the command that removes it;
    // nothing for any other path.
    static std::optional<Folder> folder(std::string_view path, std::string_view bundleId,
                                        const FlatpakInstallations& flatpak);

    // Why an item of an application's removal may not run after the items
    // that failed before it: an item that moves a folder of the application
    // whose flatpak uninstall failed in this run. Nothing otherwise.
    static std::optional<std::string> blockedBy(const ReclaimPlanItem& item,
                                                const std::vector<ReclaimItemFailure>& failed);
    // Why an application's data folder may not go in a run of `plan`: the
    // plan holds no uninstall of its application (it was left out before
    // the run: protected, never reclaimed, its tool missing) while the
    // application is still installed. Nothing for every other item, and
    // once the application is gone (a retry after its uninstall).
    static std::optional<std::string> withheldData(const ReclaimPlanItem& item,
                                                   const std::vector<ReclaimPlanItem>& plan,
                                                   const FlatpakInstallations& flatpak);
};

}  // namespace velmora

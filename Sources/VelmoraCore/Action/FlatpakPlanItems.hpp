// A Flatpak application's files in a plan built from the index: not one item
// per indexed entry, but one item per folder the application owns. Its
// application folder is uninstalled by flatpak, never moved (the executor
// refuses one of the system installation, which needs an administrator); its
// data folder goes to the Trash whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Model/CleanCommand.hpp"
#include "Platform/FlatpakInstallations.hpp"

namespace velmora {

struct FlatpakPlanItems {
    struct Folder {
        std::string path;
        CleanCommand command;
        bool operator==(const Folder&) const = default;
    };

    // The application folder or data folder of the application `bundleId`
    // that holds the path (or is it), with the command that removes it;
    // nothing for any other path.
    static std::optional<Folder> folder(std::string_view path, std::string_view bundleId,
                                        const FlatpakInstallations& flatpak);
};

}  // namespace velmora

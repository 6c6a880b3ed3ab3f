// Where Flatpak keeps applications for this user: its installations (the
// system-wide one and the user's own below the data home), each with an "app"
// folder holding one folder per application id, and the folder of the
// applications' data below the home folder. These are application bundles
// here: the folder <installation>/app/<id> is the application, its id is
// <id>. Paths only: nothing here reads the disk, so a value may be kept for a
// whole walk and shared by its threads.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/PlatformPathRules.hpp"

namespace velmora {

struct FlatpakInstallation {
    std::string path;   // without a trailing "/"
    bool user = false;  // the user's own installation, else the system-wide one

    // The folder holding one folder per application.
    std::string appsFolder() const { return path + "/app"; }
    // The desktop file the installation exports for an application.
    std::string desktopFile(std::string_view id) const;
    // The hicolor icon themes where an application's icons lie: the one the
    // installation exports for all of its applications, then the
    // application's own export folder.
    std::vector<std::string> iconThemes(std::string_view id) const;

    bool operator==(const FlatpakInstallation&) const = default;
};

struct FlatpakInstallations {
    std::vector<FlatpakInstallation> installations;  // the system-wide one first
    std::string appDataFolder;                       // the folder of the per-app data folders, or empty

    // One application folder <installation>/app/<id> and what it belongs to.
    struct App {
        std::string_view folder;  // views into the path asked about
        std::string_view id;
        std::string_view installation;
        bool user = false;
        bool operator==(const App&) const = default;
    };

    // The places under the rules for a home folder and its data home; none
    // where the rules map no Flatpak installation.
    static FlatpakInstallations make(const PlatformPathRules& rules, const std::string& home,
                                     const std::string& dataHome);
    // make() with the data home of $XDG_DATA_HOME (when absolute) or ~/.local/share.
    static FlatpakInstallations forHome(const std::string& home,
                                        const PlatformPathRules& rules = PlatformPathRules::system());
    // forHome() of the current user's home folder, read anew at each call.
    static FlatpakInstallations system();

    // The application folder that is the path or holds it, when its name has
    // the shape of an application id.
    std::optional<App> app(std::string_view path) const;
    // Whether the path lies below an installation's "app" folder.
    bool isInsideAppsFolder(std::string_view path) const;
    // The user's own installation, if any.
    const FlatpakInstallation* user() const;
    // The id named by a per-app data folder: the component after the first
    // "/.var/app/" of the path, wherever it occurs (below any home folder),
    // when it has the shape of an id. A view into `path`.
    std::optional<std::string_view> dataFolderId(std::string_view path) const;
    // The path of one application's data folder; empty when none is mapped.
    std::string dataFolder(std::string_view id) const;

    // A dot inside, and not at the start (".removed" and the like are no
    // applications): the shape of a reverse-domain application id.
    static bool hasIdShape(std::string_view name);

    bool operator==(const FlatpakInstallations&) const = default;

private:
    std::string dataMarker_;  // "/.var/app/" for the data folder below any home folder
};

}  // namespace velmora

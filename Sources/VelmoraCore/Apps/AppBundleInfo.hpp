// Who an application bundle is: what its Info.plist says, or for a Flatpak
// application its folder's name and its exported desktop file.
#pragma once

#include <string>

namespace velmora {

struct AppBundleInfo {
    std::string bundleId;     // CFBundleIdentifier (a Flatpak application: its id)
    std::string displayName;  // CFBundleDisplayName, else CFBundleName, else the folder's name without ".app"
                              // (a Flatpak application: the desktop file's Name, else its id)
    std::string bundleURL;    // path of the ".app" folder (or the Flatpak application's folder)

    bool operator==(const AppBundleInfo&) const = default;
};

}  // namespace velmora

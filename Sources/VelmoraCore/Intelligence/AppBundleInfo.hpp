// What an application bundle's Info.plist says about it.
#pragma once

#include <string>

namespace velmora {

struct AppBundleInfo {
    std::string bundleId;     // CFBundleIdentifier
    std::string displayName;  // CFBundleDisplayName, else CFBundleName, else the folder's name without ".app"
    std::string bundleURL;    // path of the ".app" folder

    bool operator==(const AppBundleInfo&) const = default;
};

}  // namespace velmora

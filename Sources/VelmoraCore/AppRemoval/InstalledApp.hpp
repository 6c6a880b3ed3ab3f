// One application bundle found in an applications folder.
#pragma once

#include <string>

namespace velmora {

struct InstalledApp {
    std::string path;      // the ".app" folder as built from the listing
    std::string bundleId;  // never empty
    std::string name;      // the display name

    bool operator==(const InstalledApp&) const = default;
};

}  // namespace velmora

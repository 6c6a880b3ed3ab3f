// Code-signing facts of an application bundle: its team and the application
// groups it is entitled to. Linux signs no bundles, so the system never has one.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct AppSigningInfo {
    std::optional<std::string> teamId;
    std::vector<std::string> appGroups;

    bool operator==(const AppSigningInfo&) const = default;
};

}  // namespace velmora

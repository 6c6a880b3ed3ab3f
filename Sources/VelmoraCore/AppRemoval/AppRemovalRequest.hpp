// Which application to plan the removal of, as the caller found it.
#pragma once

#include <optional>
#include <string>

namespace velmora {

struct AppRemovalRequest {
    std::string bundleId;                // in any case
    std::string displayName;             // shown to the user; also the name of the app's own executables
    std::optional<std::string> appPath;  // where the caller believes the bundle lies

    bool operator==(const AppRemovalRequest&) const = default;
};

}  // namespace velmora

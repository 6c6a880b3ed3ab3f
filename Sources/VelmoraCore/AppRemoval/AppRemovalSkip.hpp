// One found leftover that stays in place, with the reason it stays.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "AppRemoval/AppRemovalItemKind.hpp"
#include "AppRemoval/AppRemovalSkipReason.hpp"

namespace velmora {

struct AppRemovalSkip {
    std::string path;
    std::optional<AppRemovalItemKind> kind;  // none for a privileged helper tool
    AppRemovalSkipReason reason;

    // {"path", "kind" (left out when absent), "reason"}.
    nlohmann::json toJSON() const;
    // A missing "kind" reads as absent; throws std::invalid_argument otherwise
    // when the JSON is not a skip.
    static AppRemovalSkip fromJSON(const nlohmann::json& json);

    bool operator==(const AppRemovalSkip&) const = default;
};

}  // namespace velmora

// One file or folder that an application's removal moves to the Trash: the
// bundle or one leftover, with its kind and its size as measured.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "AppRemoval/AppRemovalItemKind.hpp"

namespace velmora {

struct AppRemovalItem {
    std::string path;  // absolute
    AppRemovalItemKind kind = AppRemovalItemKind::app;
    std::int64_t sizeBytes = 0;

    // {"path", "kind" (raw text), "sizeBytes"}.
    nlohmann::json toJSON() const;
    // Throws std::invalid_argument when a key is missing or the kind unknown.
    static AppRemovalItem fromJSON(const nlohmann::json& json);

    bool operator==(const AppRemovalItem&) const = default;
};

}  // namespace velmora

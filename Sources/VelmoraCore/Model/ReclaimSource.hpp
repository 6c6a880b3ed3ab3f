// Where a plan item came from; coded as a one-key JSON object.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace velmora {

struct ReclaimSource {
    enum class Kind { devCache, appBundle, path, unused };

    Kind kind = Kind::path;
    std::string first;   // detectorName, bundleId, label (path), or kind (unused)
    std::string second;  // displayName (appBundle) or label (unused)

    static ReclaimSource devCache(std::string detectorName) {
        return {Kind::devCache, std::move(detectorName), {}};
    }
    static ReclaimSource appBundle(std::string bundleId, std::string displayName) {
        return {Kind::appBundle, std::move(bundleId), std::move(displayName)};
    }
    static ReclaimSource path(std::string label) { return {Kind::path, std::move(label), {}}; }
    static ReclaimSource unused(std::string kind, std::string label) {
        return {Kind::unused, std::move(kind), std::move(label)};
    }

    nlohmann::json toJSON() const;
    // Throws std::invalid_argument when the JSON is not a source.
    static ReclaimSource fromJSON(const nlohmann::json& json);

    bool operator==(const ReclaimSource&) const = default;
};

}  // namespace velmora

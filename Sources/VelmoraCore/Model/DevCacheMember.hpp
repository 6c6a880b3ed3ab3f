// One separately reclaimable part of a developer-cache location.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace velmora {

struct DevCacheMember {
    std::string path;  // absolute
    int64_t sizeBytes = 0;

    nlohmann::json toJSON() const;
    // Both keys are required; throws std::invalid_argument otherwise.
    static DevCacheMember fromJSON(const nlohmann::json& json);
    // The members' sizes added up.
    static int64_t totalBytes(const std::vector<DevCacheMember>& members);

    bool operator==(const DevCacheMember&) const = default;
};

}  // namespace velmora

// One path's change in bytes: what a growth explanation is made of. Items of
// a date period carry no source; items of a disk-watch event name where the
// change was seen. Identity: path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace velmora {

struct GrowthItem {
    std::string path;
    std::int64_t deltaBytes = 0;  // negative for shrinkage
    std::optional<std::string> source{};

    const std::string& id() const { return path; }
    bool operator==(const GrowthItem&) const = default;
};

// {"path", "deltaBytes", "source"}; "source" only when present.
void to_json(nlohmann::ordered_json& json, const GrowthItem& item);
void from_json(const nlohmann::ordered_json& json, GrowthItem& item);

}  // namespace velmora

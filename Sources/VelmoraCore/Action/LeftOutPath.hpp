// One item that the never-reclaimed rules left out of a plan: its path and
// the sentence that says why.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace velmora {

struct LeftOutPath {
    std::string path;
    std::string message;

    // {"path": ..., "message": ...}, the path as WirePath writes it.
    nlohmann::json toJSON() const;
    // Needs both keys as text; throws std::invalid_argument otherwise.
    static LeftOutPath fromJSON(const nlohmann::json& json);

    bool operator==(const LeftOutPath&) const = default;
};

}  // namespace velmora

// What the scan found at a plan item's place, carried from the plan to the
// mover: where the item really was (its folder with the links resolved,
// joined with its name), the file resource identifier of that very file or
// folder, and when the scan began. The mover acts on the item only while
// the name in the folder it opens still holds this file at this place, and
// a permanent deletion only while nothing inside changed after the scan
// began: the user reviewed what the scan found, nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Model/Date.hpp"

namespace velmora {

struct ScannedItem {
    std::string realPath;
    std::vector<std::uint8_t> fileResourceIdentifier;
    std::optional<Date> scanBegan{};

    // {"url": the file URL of realPath, "fileResourceIdentifier": Base64,
    // "scanBegan": the index's date text when known}.
    nlohmann::json toJSON() const;
    // Throws std::invalid_argument when the JSON is not one.
    static ScannedItem fromJSON(const nlohmann::json& json);

    bool operator==(const ScannedItem&) const = default;
};

}  // namespace velmora

// One plan item whose clean command failed, with the error's sentence and
// whether running it again may succeed.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Model/ReclaimPlanItem.hpp"

namespace velmora {

struct ReclaimItemFailure {
    ReclaimPlanItem item;
    std::string errorDescription;
    bool retriable = false;

    // "item", "errorDescription", "retriable".
    nlohmann::json toJSON() const;
    // A missing "retriable" reads as false; the other two are required.
    // Throws std::invalid_argument (or the item's error) otherwise.
    static ReclaimItemFailure fromJSON(const nlohmann::json& json);

    bool operator==(const ReclaimItemFailure&) const = default;
};

}  // namespace velmora

/*
 * Writes a failed plan item to JSON and reads it back, leaving the nested item to
 * ReclaimPlanItem's own conversion.
 */
#include "Model/ReclaimItemFailure.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace velmora {

nlohmann::json ReclaimItemFailure::toJSON() const {
    return {{"item", item.toJSON()}, {"errorDescription", errorDescription}, {"retriable", retriable}};
}

ReclaimItemFailure ReclaimItemFailure::fromJSON(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("a failure must be an object");
    const auto item = json.find("item");
    const auto description = json.find("errorDescription");
    const auto retriable = json.find("retriable");
    // Only the presence of "item" is tested here; its content is checked by
    // ReclaimPlanItem::fromJSON, whose exceptions pass through to the caller.
    if (item == json.end() || description == json.end() || !description->is_string()) {
        throw std::invalid_argument("a failure needs item and errorDescription");
    }
    // A "retriable" that is present but null or a number is refused, not read as false.
    if (retriable != json.end() && !retriable->is_boolean()) throw std::invalid_argument("retriable must be Boolean");
    return {ReclaimPlanItem::fromJSON(*item), description->get<std::string>(),
            retriable != json.end() && retriable->get<bool>()};
}

}  // namespace velmora

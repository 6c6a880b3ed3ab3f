/*
 * Writes the outcome of a run as JSON, reads it back and totals what the run freed. The JSON form
 * carries the plan id, the mode, the three item lists and the Trash URLs, so a result read back
 * has empty run-only fields such as `freedBytes`, and its total then rests on planned sizes.
 * Reading checks each shape before converting it and throws std::invalid_argument on a mismatch.
 */
#include "Action/ReclaimResult.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Action/JSONArrays.hpp"
#include "Model/FreedBytes.hpp"

namespace velmora {

using nlohmann::json;

int64_t ReclaimResult::totalReclaimedBytes() const {
    return FreedBytes::total(succeededItems, failedItems, freedBytes);
}

json ReclaimResult::toJSON() const {
    // An empty map still becomes an empty object, not null, which matters because fromJSON()
    // refuses a "trashURLs" that is not an object.
    return {{"planId", planId},
            {"mode", std::string(rawValue(mode))},
            {"succeededItems", toJSONArray(succeededItems)},
            {"failedItems", toJSONArray(failedItems)},
            {"alreadyGoneItems", toJSONArray(alreadyGoneItems)},
            {"trashURLs", json(trashURLs)}};
}

ReclaimResult ReclaimResult::fromJSON(const json& value) {
    if (!value.is_object()) throw std::invalid_argument("a result must be an object");
    const auto plan = value.find("planId");
    const auto mode = value.find("mode");
    if (plan == value.end() || !plan->is_string() || mode == value.end() || !mode->is_string()) {
        throw std::invalid_argument("a result needs planId and mode");
    }
    // get_ref needs the value to be a string, which the check above has ensured.
    const auto parsedMode = reclaimModeFromRaw(mode->get_ref<const std::string&>());
    if (!parsedMode) throw std::invalid_argument("unknown mode");
    // The initialisers follow the order in which the fields are declared, so a field added among
    // them shifts the rest.
    ReclaimResult result{plan->get<std::string>(),
                         *parsedMode,
                         fromJSONField<ReclaimPlanItem>(value, "succeededItems", true, "a result"),
                         fromJSONField<ReclaimItemFailure>(value, "failedItems", true, "a result"),
                         fromJSONField<ReclaimPlanItem>(value, "alreadyGoneItems", false, "a result"),
                         {},
                         {},
                         {},
                         false};
    if (const auto urls = value.find("trashURLs"); urls != value.end()) {
        if (!urls->is_object()) throw std::invalid_argument("trashURLs must be an object");
        for (const auto& [key, url] : urls->items()) {
            if (!url.is_string()) throw std::invalid_argument("a Trash URL must be text");
            result.trashURLs[key] = url.get<std::string>();
        }
    }
    return result;
}

}  // namespace velmora

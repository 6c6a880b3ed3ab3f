/*
 * Turns the four counts of a worktree check into a JSON object and back, reading the same keys it
 * writes.
 */
#include "Unused/WorktreeCensus.hpp"

#include <nlohmann/json.hpp>

#include "UnusedValues/UnusedJSON.hpp"

namespace velmora {

nlohmann::ordered_json WorktreeCensus::toJSON() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["checked"] = checked;
    json["repos"] = repos;
    json["listed"] = listed;
    json["hiddenSmall"] = hiddenSmall;
    return json;
}

WorktreeCensus WorktreeCensus::fromJSON(const nlohmann::json& json) {
    using namespace UnusedJSON;
    const auto& census = object(json, "census");
    // The values fill the struct by position, so their order must follow the order of its fields.
    return {integerMember(census, "checked"), integerMember(census, "repos"), integerMember(census, "listed"),
            integerMember(census, "hiddenSmall")};
}

}  // namespace velmora

/*
 * Writes a growth item as a JSON object with its keys in the order set here, and reads it back.
 */
#include "Model/GrowthItem.hpp"

#include <nlohmann/json.hpp>

namespace velmora {

void to_json(nlohmann::ordered_json& json, const GrowthItem& item) {
    json = nlohmann::ordered_json::object();
    json["path"] = item.path;
    json["deltaBytes"] = item.deltaBytes;
    if (item.source) json["source"] = *item.source;
}

void from_json(const nlohmann::ordered_json& json, GrowthItem& item) {
    // Read into a local first: a missing key or wrong type throws and leaves item unchanged.
    GrowthItem read;
    read.path = json.at("path").get<std::string>();
    read.deltaBytes = json.at("deltaBytes").get<std::int64_t>();
    if (const auto it = json.find("source"); it != json.end() && !it->is_null()) read.source = it->get<std::string>();
    item = std::move(read);
}

}  // namespace velmora

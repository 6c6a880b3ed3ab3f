/*
 * Turns a withheld plan item into JSON and back, leaving the inner item to ReclaimPlanItem and the
 * path's spelling to WirePath, so both directions must keep using the same pair.
 */
#include "Protection/ProtectedPlanItem.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Model/WirePath.hpp"

namespace velmora {

nlohmann::json ProtectedPlanItem::toJSON() const {
    nlohmann::json out{{"item", item.toJSON()}, {"reason", reason}};
    if (protectedPath) out["protectedPath"] = WirePath::text(*protectedPath);
    return out;
}

ProtectedPlanItem ProtectedPlanItem::fromJSON(const nlohmann::json& value) {
    if (!value.is_object()) throw std::invalid_argument("a protected item must be an object");
    const auto item = value.find("item");
    const auto reason = value.find("reason");
    // Only presence is checked for "item"; its content is left to ReclaimPlanItem::fromJSON below.
    if (item == value.end() || reason == value.end() || !reason->is_string()) {
        throw std::invalid_argument("a protected item needs item and reason");
    }
    std::optional<std::string> path;
    // Null counts as absent, while any other value that isn't text is refused rather than dropped.
    if (const auto p = value.find("protectedPath"); p != value.end() && !p->is_null()) {
        if (!p->is_string()) throw std::invalid_argument("protectedPath must be text");
        path = WirePath::path(p->get_ref<const std::string&>());
    }
    return {ReclaimPlanItem::fromJSON(*item), std::move(path), reason->get<std::string>()};
}

}  // namespace velmora

/*
 * Converts a skip to JSON and back, leaving the reason's form to AppRemovalSkipReason. Reading is
 * strict: malformed input throws instead of giving a partly filled skip.
 */
#include "AppRemoval/AppRemovalSkip.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace velmora {

using nlohmann::json;

json AppRemovalSkip::toJSON() const {
    json value{{"path", path}};
    if (kind) value["kind"] = rawValue(*kind);
    value["reason"] = reason.toJSON();
    return value;
}

AppRemovalSkip AppRemovalSkip::fromJSON(const json& value) {
    if (!value.is_object()) throw std::invalid_argument("a skip must be an object");
    const auto path = value.find("path");
    if (path == value.end() || !path->is_string()) throw std::invalid_argument("missing text path");
    const auto reason = value.find("reason");
    if (reason == value.end()) throw std::invalid_argument("missing reason");
    AppRemovalSkip skip{path->get<std::string>(), std::nullopt, AppRemovalSkipReason::fromJSON(*reason)};
    // Only a missing key means no kind. A null value is not a string and throws, and an unknown
    // name throws too, so neither is mistaken for a skip without a kind.
    if (const auto kind = value.find("kind"); kind != value.end()) {
        if (!kind->is_string()) throw std::invalid_argument("kind must be text");
        skip.kind = appRemovalItemKindFromRaw(kind->get<std::string>());
        if (!skip.kind) throw std::invalid_argument("unknown app removal kind " + kind->get<std::string>());
    }
    return skip;
}

}  // namespace velmora

/*
 * Converts a removal item to and from JSON, using the raw text of its kind so that both directions
 * agree; decoding checks each field before building the item.
 */
#include "AppRemoval/AppRemovalItem.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace velmora {

using nlohmann::json;

json AppRemovalItem::toJSON() const {
    return json{{"path", path}, {"kind", rawValue(kind)}, {"sizeBytes", sizeBytes}};
}

AppRemovalItem AppRemovalItem::fromJSON(const json& value) {
    if (!value.is_object()) throw std::invalid_argument("an app removal item must be an object");
    const auto path = value.find("path");
    const auto kind = value.find("kind");
    const auto size = value.find("sizeBytes");
    // The end test must come first, since an end iterator may not be dereferenced.
    if (path == value.end() || !path->is_string()) throw std::invalid_argument("missing text path");
    if (kind == value.end() || !kind->is_string()) throw std::invalid_argument("missing text kind");
    // Floating-point numbers are refused, even whole ones such as 12.0.
    if (size == value.end() || !size->is_number_integer())
        throw std::invalid_argument("missing integer sizeBytes");
    const auto decoded = appRemovalItemKindFromRaw(kind->get<std::string>());
    if (!decoded) throw std::invalid_argument("unknown app removal kind " + kind->get<std::string>());
    return {path->get<std::string>(), *decoded, size->get<std::int64_t>()};
}

}  // namespace velmora

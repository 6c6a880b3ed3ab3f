/*
 * Writes a member to JSON and reads it back with its path in WirePath's form, and adds up member
 * sizes.
 */
#include "Model/DevCacheMember.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Model/WirePath.hpp"

namespace velmora {

int64_t DevCacheMember::totalBytes(const std::vector<DevCacheMember>& members) {
    // Starts at zero, which is also the total of an empty list.
    int64_t total = 0;
    for (const auto& member : members) total += member.sizeBytes;
    return total;
}

nlohmann::json DevCacheMember::toJSON() const {
    return {{"path", WirePath::text(path)}, {"sizeBytes", sizeBytes}};
}

DevCacheMember DevCacheMember::fromJSON(const nlohmann::json& value) {
    if (!value.is_object()) throw std::invalid_argument("a member must be an object");
    const auto path = value.find("path");
    const auto size = value.find("sizeBytes");
    // Each end() test stands before the use of its iterator, which must not be dereferenced at the
    // end. A size such as 12.5 is refused.
    if (path == value.end() || !path->is_string() || size == value.end() || !size->is_number_integer()) {
        throw std::invalid_argument("a member needs path and sizeBytes");
    }
    return {WirePath::path(path->get_ref<const std::string&>()), size->get<int64_t>()};
}

}  // namespace velmora

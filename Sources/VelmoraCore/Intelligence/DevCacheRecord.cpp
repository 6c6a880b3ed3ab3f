/*
 * Decodes a stored row's member list and derives the title shown for it. Bad member data becomes a
 * result kind, not an exception.
 */
#include "Intelligence/DevCacheRecord.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace velmora {

DevCacheRecord::Grouping DevCacheRecord::grouping() const {
    using Kind = Grouping::Kind;
    // An absent or blank column means the row has no members and is reclaimed whole.
    if (!membersJSON || membersJSON->find_first_not_of(" \t\r\n") == std::string::npos)
        return {Kind::whole, {}};
    try {
        const auto value = nlohmann::json::parse(*membersJSON);
        if (!value.is_array() || value.empty()) return {Kind::unreadable, {}};
        std::vector<DevCacheMember> members;
        // One entry that does not decode makes the whole list unreadable.
        for (const auto& entry : value) members.push_back(DevCacheMember::fromJSON(entry));
        return {Kind::members, std::move(members)};
    } catch (const nlohmann::json::exception&) {
    } catch (const std::invalid_argument&) {
    }
    return {Kind::unreadable, {}};
}

std::string DevCacheRecord::displayTitle() const {
    if (label && !label->empty()) return *label;
    std::string_view p = path;
    while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    // "/a/b/" gives "b", while "/" stays "/".
    const auto slash = p.rfind('/');
    return std::string(slash == std::string_view::npos || p.size() == 1 ? p : p.substr(slash + 1));
}

}  // namespace velmora

// One stored developer-cache finding: a row of dev_caches.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Model/DevCacheDuplicates.hpp"
#include "Model/DevCacheMember.hpp"

namespace velmora {

struct DevCacheRecord {
    std::optional<int64_t> id;  // absent until inserted
    std::string scanId;
    std::string detectorName;
    std::string path;
    int64_t sizeBytes = 0;
    std::string safety;  // "auto", "confirm" or "destructive"
    std::string cleanCommandJSON;
    std::optional<std::string> label;
    std::optional<std::string> note;
    std::optional<std::string> membersJSON;
    std::optional<std::string> duplicatesJSON;

    // How the row is reclaimed: as a whole, member by member, or (members
    // that do not decode, or an empty list) not at all.
    struct Grouping {
        enum class Kind { whole, members, unreadable };
        Kind kind = Kind::whole;
        std::vector<DevCacheMember> members;  // for `members`, never empty
    };
    Grouping grouping() const;

    // The members of a `members` grouping; empty otherwise.
    std::vector<DevCacheMember> members() const;
    // The duplicate annotation; nothing when absent or unreadable.
    std::optional<DevCacheDuplicates> duplicates() const;
    // The label when it is not empty, else the last path component.
    std::string displayTitle() const;
    // A path such as "docker://images" that names no file.
    bool isPseudoPath() const { return !path.starts_with('/'); }
    // A row of an AI agent or a local model store.
    bool isAgentModelRow() const { return agentModelDetectorNames().contains(detectorName); }

    // The stored form of a location's path: a file path without trailing
    // "/", or a scheme, "://" and the rest, with a "local" host dropped
    // ("docker://local/images" becomes "docker://images").
    static std::string storedPath(std::string_view path);
    static const std::set<std::string, std::less<>>& agentModelDetectorNames();

    bool operator==(const DevCacheRecord&) const = default;
};

}  // namespace velmora

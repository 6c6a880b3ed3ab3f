// One stored developer-cache finding: a row of dev_caches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Intelligence/DevCacheMember.hpp"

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

    // The label when it is not empty, else the last path component.
    std::string displayTitle() const;

    bool operator==(const DevCacheRecord&) const = default;
};

}  // namespace velmora

// The table of well-known growth places and the match of a grown path to the
// deepest of them that holds it. The table is compiled into path patterns
// for one home folder at a time and kept process-wide.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Investigation/GrowthHotFolder.hpp"

namespace velmora {

class GrowthHotFolders {
public:
    struct Match {
        GrowthHotFolder folder;
        std::string matchedPath;  // the first `depth` components, in the path's own case
        std::int64_t depth = 0;
        bool operator==(const Match&) const = default;
    };

    // The rows in table order (the order breaks ties); the macOS places with
    // the Linux places added to the rows they belong to.
    static const std::vector<GrowthHotFolder>& all();

    // The deepest row that holds the path; at one depth the most specific
    // pattern, then the earlier row. None for no row. Never fails.
    static std::optional<Match> match(std::string_view path, std::string_view home);
};

}  // namespace velmora

// What the reclaim sheet's section of left-out items shows: the items the
// plan builder left out because Velmora never reclaims them, as the command
// line lists them: a caption with their number, then one row per item (its
// location with the home folder as "~", the full path as the tooltip, the
// rule's sentence), at most 50 rows and a line for the rest. Empty without
// left-out items. Pure.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Action/LeftOutPath.hpp"

namespace velmora {

struct NeverReclaimedSectionContent {
    static constexpr std::size_t rowLimit = 50;

    struct Row {
        std::string location;
        std::string help;
        std::string message;
    };

    std::string caption;
    std::vector<Row> rows;
    std::string moreText;  // "+1 more items", or empty

    bool empty() const { return rows.empty(); }

    static NeverReclaimedSectionContent make(const std::vector<LeftOutPath>& leftOut);
};

}  // namespace velmora

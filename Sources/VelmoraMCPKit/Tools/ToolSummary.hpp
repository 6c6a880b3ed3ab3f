// The short plain-text digest of a tool payload: a headline, at most three
// fact lines and at most six chart rows between two fence lines.
#pragma once

#include <string>
#include <vector>

namespace velmora {

struct ToolSummary {
    std::string headline;
    std::vector<std::string> lines;
    std::vector<std::string> chart;

    std::string text() const;
};

}  // namespace velmora

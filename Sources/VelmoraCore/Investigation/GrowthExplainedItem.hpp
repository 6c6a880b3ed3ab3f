// One grown path of an explanation with what explains it, where known.
// Identity: its path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Investigation/GrowthExplanationSource.hpp"

namespace velmora {

struct GrowthExplainedItem {
    std::string path;
    std::int64_t deltaBytes = 0;
    std::optional<std::string> label;
    std::optional<GrowthExplanationSource> source;
    std::optional<std::string> detail;
    std::optional<std::string> category;  // the stored name of the path's category

    const std::string& id() const { return path; }
    bool operator==(const GrowthExplainedItem&) const = default;
};

}  // namespace velmora

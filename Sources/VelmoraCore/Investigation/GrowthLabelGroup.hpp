// The growth gathered under one label. Identity: its label.
#pragma once

#include <cstdint>
#include <string>

#include "Investigation/GrowthExplanationSource.hpp"

namespace velmora {

struct GrowthLabelGroup {
    std::string label;
    std::int64_t bytes = 0;
    GrowthExplanationSource source = GrowthExplanationSource::hotFolder;
    std::int64_t itemCount = 0;

    const std::string& id() const { return label; }
    bool operator==(const GrowthLabelGroup&) const = default;
};

}  // namespace velmora

// How much of a folder the type mix and the age profiles cover: false
// `complete` when the time budget stopped the profile early.
#pragma once

#include <cstdint>

namespace velmora {

struct InvestigationProfileCoverage {
    std::int64_t fileCount = 0;
    std::int64_t bytes = 0;
    bool complete = true;

    bool operator==(const InvestigationProfileCoverage&) const = default;
};

}  // namespace velmora

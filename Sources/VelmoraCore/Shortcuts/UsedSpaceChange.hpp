// How much the used space of one volume changed between two disk-watch
// samples; positive when the disk filled up.
#pragma once

#include <cstdint>

#include "Model/Date.hpp"

namespace velmora {

struct UsedSpaceChange {
    Date since{};                // the earlier sample
    Date until{};                // the later sample
    std::int64_t deltaBytes = 0;  // used at `until` minus used at `since`

    // The span in days, rounded half away from zero, at least 1.
    std::int64_t days() const;

    bool operator==(const UsedSpaceChange&) const = default;
};

}  // namespace velmora

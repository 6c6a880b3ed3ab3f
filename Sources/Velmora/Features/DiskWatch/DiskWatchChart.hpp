// The value domain of the disk watch chart: from a little below the smallest
// used value (or the floor line, whichever is lower) up to the capacity.
#pragma once

#include <cstdint>
#include <vector>

#include "Services/Watch/DiskWatchController.hpp"

namespace velmora {

struct DiskWatchChart {
    using Point = DiskWatchController::UsedPoint;

    struct Domain {
        double lower = 0;
        double upper = 1;
        bool operator==(const Domain&) const = default;
    };

    // Always from the committed floor, so that the scale does not follow a drag.
    static Domain domain(const std::vector<Point>& points, std::int64_t capacity, std::int64_t floor);
};

}  // namespace velmora

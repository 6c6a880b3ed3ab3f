// The two thresholds the disk watch chart edits, and a proposed value of one:
// what the chart hands its host while a threshold is dragged or stepped.
#pragma once

#include <cstdint>

namespace velmora {

enum class WatchThreshold { floor, growth };

struct WatchThresholdDrag {
    WatchThreshold threshold = WatchThreshold::floor;
    std::int64_t bytes = 0;
    bool operator==(const WatchThresholdDrag&) const = default;
};

}  // namespace velmora

// What one run of the disk watch's retention deleted.
#pragma once

#include <cstdint>

namespace velmora {

struct WatchRetentionResult {
    std::int64_t samplesDeleted = 0;
    std::int64_t eventsDeleted = 0;

    bool operator==(const WatchRetentionResult&) const = default;
};

}  // namespace velmora

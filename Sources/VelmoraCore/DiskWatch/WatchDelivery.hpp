// One notification to post: the event it was recorded on and what it says.
#pragma once

#include <cstdint>

#include "DiskWatch/WatchNotice.hpp"

namespace velmora {

struct WatchDelivery {
    std::int64_t eventId = 0;
    WatchNotice notice;

    bool operator==(const WatchDelivery&) const = default;
};

}  // namespace velmora

// One notification to post: the event it was recorded on and what it says,
// when it was marked on the event and the marks the event had before it
// (what taking the notice back restores).
#pragma once

#include <cstdint>
#include <optional>

#include "DiskWatch/WatchNotice.hpp"
#include "Model/Date.hpp"

namespace velmora {

struct WatchDelivery {
    std::int64_t eventId = 0;
    WatchNotice notice;
    Date notifiedAt{};
    std::optional<Date> priorNotifiedAt;
    std::optional<std::int64_t> priorNotifiedDelta;

    bool operator==(const WatchDelivery&) const = default;
};

}  // namespace velmora

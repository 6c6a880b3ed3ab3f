// What one notification about a disk-watch event says: the figure to report,
// since when growth counts, and the floor of a low-space notice.
#pragma once

#include <cstdint>
#include <optional>

#include "DiskWatch/LowFreeLimit.hpp"
#include "DiskWatch/WatchEventKind.hpp"
#include "Model/Date.hpp"

namespace velmora {

struct WatchNotice {
    WatchEventKind kind = WatchEventKind::growth;
    std::int64_t bytes = 0;             // the growth, or the free bytes
    std::optional<Date> since;          // the baseline's time (growth only)
    std::optional<LowFreeLimit> limit;  // the floor (low space only)

    bool operator==(const WatchNotice&) const = default;
};

}  // namespace velmora

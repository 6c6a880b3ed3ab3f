// One week's summary: how much the used space changed, the sources that grew
// most and the source furthest over its rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct WatchWeeklySummary {
    struct Growth {
        std::string source;
        std::int64_t bytes = 0;  // since the source's week baseline

        bool operator==(const Growth&) const = default;
    };

    std::int64_t usedChangeBytes = 0;  // negative when the used space shrank
    std::vector<Growth> sources;       // largest first, at most WatchWeekly::maxSources
    std::optional<std::string> overSource;

    bool operator==(const WatchWeeklySummary&) const = default;
};

}  // namespace velmora

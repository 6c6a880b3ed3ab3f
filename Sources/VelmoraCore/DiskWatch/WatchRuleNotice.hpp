// One notice the watch rules want delivered: a source passed its limit, or a
// further step above it.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

struct WatchRuleNotice {
    std::string source;
    std::int64_t limitBytes = 0;
    std::int64_t currentBytes = 0;
    int level = 0;               // whole steps above the limit
    std::int64_t stepBytes = 0;  // the threshold passed: limit + level × step

    bool operator==(const WatchRuleNotice&) const = default;
};

}  // namespace velmora

// One measurement of one developer-cache source, as the watch-rule engine
// takes it in: from a scan's rows or from running the detector now.
#pragma once

#include <cstdint>

#include "DiskWatch/WatchRuleState.hpp"
#include "Model/Date.hpp"

namespace velmora {

struct WatchRuleReading {
    std::int64_t bytes = 0;  // a negative figure counts as 0
    Date at{};               // for a scan reading, the scan's time
    WatchRuleState::Origin origin = WatchRuleState::Origin::scan;
    bool slow = false;  // a live run over the slow-run limit; ignored for scan readings

    bool operator==(const WatchRuleReading&) const = default;
};

}  // namespace velmora

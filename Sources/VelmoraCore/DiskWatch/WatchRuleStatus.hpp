// What a view shows for one rule: its limit and the size last measured.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "DiskWatch/WatchRuleState.hpp"
#include "Model/Date.hpp"

namespace velmora {

struct WatchRuleStatus {
    std::string source;
    std::int64_t limitBytes = 0;
    std::optional<std::int64_t> currentBytes;  // absent when never measured
    std::optional<Date> measuredAt;
    std::optional<WatchRuleState::Origin> origin;

    const std::string& id() const { return source; }
    bool isOver() const { return currentBytes && *currentBytes >= limitBytes; }

    bool operator==(const WatchRuleStatus&) const = default;
};

}  // namespace velmora

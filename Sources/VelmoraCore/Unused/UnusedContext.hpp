// What every collector of one evaluation is given, the same value for all:
// the scan, the index reads, the outside world and the evaluation's stop
// token. Collectors change nothing the context reaches and check the token
// between their steps (and pass it to the child processes they run).
#pragma once

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>

#include "Unused/UnusedIndexReading.hpp"
#include "UnusedServices/UnusedEnvironment.hpp"

namespace velmora {

struct UnusedContext {
    std::string scanId;
    std::shared_ptr<const UnusedIndexReading> index;
    UnusedEnvironment env;
    std::stop_token stop;

    const UnusedThresholds& thresholds() const { return env.thresholds; }
    const std::string& home() const { return env.homeDirectory; }
    // The environment clock's time, read at each call.
    UnusedDate now() const { return env.clock->now(); }
    bool stopRequested() const { return stop.stop_requested(); }

    // True when the clock's time minus the date is strictly more than the
    // days: a date exactly that old is not older, a future date never is.
    bool isOlder(UnusedDate date, std::int64_t days) const;
};

}  // namespace velmora

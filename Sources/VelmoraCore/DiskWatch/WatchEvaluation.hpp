// What recording one sample gave: the sample as stored, every action the
// rules returned, the events the write touched (read again after it, in the
// order of first touch) and the notifications to post.
#pragma once

#include <vector>

#include "DiskWatch/GrowthEvent.hpp"
#include "DiskWatch/VolumeSample.hpp"
#include "DiskWatch/WatchAction.hpp"
#include "DiskWatch/WatchDelivery.hpp"

namespace velmora {

struct WatchEvaluation {
    VolumeSample sample;
    std::vector<WatchAction> actions;
    std::vector<GrowthEvent> touchedEvents;
    std::vector<WatchDelivery> deliveries;

    bool operator==(const WatchEvaluation&) const = default;
};

}  // namespace velmora

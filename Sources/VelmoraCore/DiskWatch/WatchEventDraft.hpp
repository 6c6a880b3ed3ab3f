// The content of an event the rules want opened; the store gives it its id.
#pragma once

#include <cstdint>

#include "DiskWatch/WatchEventKind.hpp"
#include "Model/Date.hpp"

namespace velmora {

struct WatchEventDraft {
    WatchEventKind kind = WatchEventKind::growth;
    Date openedAt{};
    std::int64_t baselineSampleId = 0;
    std::int64_t latestSampleId = 0;
    std::int64_t deltaBytes = 0;
    std::int64_t thresholdBytes = 0;

    bool operator==(const WatchEventDraft&) const = default;
};

}  // namespace velmora

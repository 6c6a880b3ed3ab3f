// One disk-watch event (a row of `growth_events`): used space that grew past
// the growth threshold, or free space under the floor, with the samples it is
// measured between, its notifications and its attribution.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "DiskWatch/AttributionState.hpp"
#include "DiskWatch/GrowthAttribution.hpp"
#include "DiskWatch/VolumeSample.hpp"
#include "DiskWatch/WatchEventKind.hpp"
#include "Model/Date.hpp"

namespace velmora {

struct GrowthEvent {
    std::int64_t id = 0;
    std::string volumeUUID;
    WatchEventKind kind = WatchEventKind::growth;
    Date openedAt{};
    std::optional<Date> closedAt;  // absent while open
    std::int64_t baselineSampleId = 0;
    std::int64_t latestSampleId = 0;
    // growth: bytes grown since the baseline; lowFree: free bytes at the latest sample.
    std::int64_t deltaBytes = 0;
    // The growth threshold or free-space floor the event was opened against.
    std::int64_t thresholdBytes = 0;
    std::optional<Date> notifiedAt;
    std::optional<std::int64_t> notifiedDelta;
    std::optional<Date> acknowledgedAt;
    AttributionState attributionState = AttributionState::pending;
    std::optional<std::string> attributionJSON;
    std::optional<std::string> explanationJSON;  // opaque to the disk watch
    std::optional<VolumeSample> baseline;        // when still stored
    std::optional<VolumeSample> latest;

    bool operator==(const GrowthEvent&) const = default;

    bool isOpen() const { return !closedAt.has_value(); }
    // The stored attribution; absent when there is none or it does not decode.
    std::optional<GrowthAttribution> attribution() const;
};

}  // namespace velmora

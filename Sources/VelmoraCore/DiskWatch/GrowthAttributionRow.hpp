// One folder that grew, as a growth attribution lists it: how much it holds
// on disk now, how much the compared scan recorded, and where it came from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "DiskWatch/AttributionSource.hpp"

namespace velmora {

struct GrowthAttributionRow {
    std::string path;             // absolute, no trailing slash
    std::int64_t deltaBytes = 0;  // liveBytes - indexedBytes
    std::int64_t liveBytes = 0;
    std::int64_t indexedBytes = 0;
    std::optional<std::string> signature;  // a label of a well-known path
    AttributionSource source = AttributionSource::journal;
    std::optional<std::int64_t> events;  // replayed events inside it (journal rows)
    bool truncated = false;              // the live measurement hit its deadline: lower bounds

    bool operator==(const GrowthAttributionRow&) const = default;
};

}  // namespace velmora

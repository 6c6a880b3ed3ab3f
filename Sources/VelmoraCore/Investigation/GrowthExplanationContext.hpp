// What the growth explainer knows besides the deltas: the home folder, the
// scan's developer-cache rows and unused items, the categories of the grown
// paths, the local snapshot count, the marker test of path signatures and
// the time zone in which a scan date is written, and what tells which
// reclaimable things grew.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Model/Category.hpp"
#include "Model/DevCacheRecord.hpp"
#include "PathSignatures/PathSignatures.hpp"
#include "UnusedValues/UnusedItem.hpp"

namespace velmora {

struct GrowthExplanationContext {
    std::string home;  // normalised at construction
    std::vector<DevCacheRecord> devCaches;
    std::vector<UnusedItem> unused;
    std::map<std::string, Category> categories;  // by normalised path
    std::optional<std::int64_t> snapshotCount;
    PathSignatures::MarkerProbe markerExists;  // may be empty: markers are looked up on disk
    std::string timeZone;                      // an IANA time-zone name
    // Whether anything at or below a path grew; empty when every reclaimable
    // thing inside a grown folder counts as grown (a scan-to-scan delta).
    std::function<bool(std::string_view path)> holdsGrowth;

    GrowthExplanationContext(std::string_view home, std::vector<DevCacheRecord> devCaches,
                             std::vector<UnusedItem> unused, std::map<std::string, Category> categories,
                             std::optional<std::int64_t> snapshotCount, PathSignatures::MarkerProbe markerExists,
                             std::string timeZone);
};

}  // namespace velmora

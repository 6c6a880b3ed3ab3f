// The per-scan caches and page models the application state owns: the
// storage-map store (its own file), and at its least until its page lands
// the time-range cache (a new object drops every cached result).
#pragma once

#include "State/StorageMapStore.hpp"

namespace velmora {

// Time-range query results: added-date flags, extents, timelines and diffs.
class TimeRangeStore {};

}  // namespace velmora

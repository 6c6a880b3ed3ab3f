// Reads the Trash folders: per folder its allocated bytes, entry count and
// whether it could be read, and the largest entries across all folders.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Model/Date.hpp"
#include "Trash/TrashLocation.hpp"
#include "Trash/TrashLocationSummary.hpp"
#include "Trash/TrashSnapshot.hpp"

namespace velmora::TrashInventory {

// Receives a snapshot of what is measured so far, the entries measured and
// the entries to measure in all.
using PartialReport = std::function<void(const TrashSnapshot&, std::int64_t measured, std::int64_t total)>;
using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

// Never fails: a folder that cannot be listed ends in its status. Partial
// reports come at most every 0.12 s of `clock` and never for the last entry.
TrashSnapshot read(
    const std::vector<TrashLocation>& locations, std::int64_t itemLimit, Date now,
    const PartialReport& onPartial = nullptr,
    const SteadyClock& clock = [] { return std::chrono::steady_clock::now(); });

// Allocated bytes (st_blocks * 512) of an entry, never following a link. A
// folder is the sum over everything below it, folders included, without the
// folder itself; what cannot be read adds 0. Hard links count in full.
std::int64_t allocatedSize(const std::string& path, bool isDirectory);

// The status of a folder listing that failed with `error` (an errno value).
TrashLocationSummary::Status status(int error, const std::string& path);

}  // namespace velmora::TrashInventory

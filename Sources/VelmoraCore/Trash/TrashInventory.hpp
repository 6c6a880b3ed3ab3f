// Reads the Trash folders: per folder the bytes emptying it would free, its
// entry count and whether it could be read, and the largest entries across
// all folders. On file systems that make reflinks (XFS, btrfs) the blocks a
// file shares with another file are not counted: emptying does not free them.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Model/Date.hpp"
#include "Platform/FileSharing.hpp"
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
// Entries are measured by `freedSize`, with `sharing` for the folders on a
// file system that makes reflinks.
TrashSnapshot read(
    const std::vector<TrashLocation>& locations, std::int64_t itemLimit, Date now,
    const PartialReport& onPartial = nullptr,
    const SteadyClock& clock = [] { return std::chrono::steady_clock::now(); },
    const std::shared_ptr<const FileSharing>& sharing = FileSharing::system());

// Allocated bytes (st_blocks * 512) of an entry, never following a link. A
// folder is the sum over everything below it, folders included, without the
// folder itself; what cannot be read adds 0. Hard links count in full.
std::int64_t allocatedSize(const std::string& path, bool isDirectory);

// What emptying the entry would free: `allocatedSize`, except that a regular
// file whose extents `sharing` reports shared with another file counts only
// its unshared extents. Without `sharing` (a file system without reflinks),
// the allocated size.
std::int64_t freedSize(const std::string& path, bool isDirectory, const FileSharing* sharing);

// Whether the files of the folder may share blocks with other files: it lies
// on XFS or btrfs.
bool makesReflinks(const FileSharing& sharing, const std::string& folder);

// The status of a folder listing that failed with `error` (an errno value).
TrashLocationSummary::Status status(int error, const std::string& path);

}  // namespace velmora::TrashInventory

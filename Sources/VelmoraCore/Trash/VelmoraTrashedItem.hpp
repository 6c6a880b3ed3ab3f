// An item that one of our reclaim runs moved to the Trash and that is still
// there, as the undo log recorded it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

struct VelmoraTrashedItem {
    std::string originalURL;  // as the undo-log entry stores it
    std::string trashedURL;   // as the undo-log entry stores it
    std::int64_t bytes = 0;   // the plan item's size; 0 without a plan item
    std::chrono::system_clock::time_point reclaimedAt;
    std::optional<std::int64_t> entryId;
    std::string planId;
    std::string sourceLabel;  // empty without a plan item
    // The path whose name the label holds, if it holds one (made UTF-8 for
    // the plan's JSON): the kept copy of a duplicate, else the item's own.
    std::string labelPath;
    bool canRestore = false;
    // The Trash holds the original copy and a clone of the kept file sits at
    // the original path.
    bool isCloneSwap = false;

    // The path of the Trash URL.
    std::string id() const;
    // The last path component of the original URL.
    std::string name() const;

    bool operator==(const VelmoraTrashedItem&) const = default;
};

}  // namespace velmora

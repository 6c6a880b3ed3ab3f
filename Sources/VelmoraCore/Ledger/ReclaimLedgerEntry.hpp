// One reclaim run in the ledger: what the plan promised, what went to the
// Trash, what cleaning commands removed, the free space of the watched volume
// before the run, right after it and once it settled, and the paths the user
// later put back from the Trash. The History page, the ledger views and the
// MCP reclaim history read these; the ledger recorder writes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Ledger/ReclaimLedgerItem.hpp"
#include "Model/Date.hpp"

namespace velmora {

struct ReclaimLedgerEntry {
    std::string planId;  // UUID text, upper case; the entry's key
    Date recordedAt{};
    std::int64_t plannedBytes = 0;
    std::int64_t trashedBytes = 0;
    std::int64_t cleanedBytes = 0;
    std::optional<std::int64_t> freeBefore;
    std::optional<std::int64_t> freeAfter;
    std::optional<std::int64_t> freeSettled;
    std::vector<ReclaimLedgerItem> items;  // in the order of the run's outcome
    // Paths of the run that are back out of the Trash; the only field that
    // changes after the entry is made.
    std::vector<std::string> restoredPaths;

    // The settled (else the after) free space minus the before figure; absent
    // without a before figure or without both later ones.
    std::optional<std::int64_t> measuredFreedBytes() const;
    // The planned bytes of the trashed items that were not put back.
    std::int64_t inTrashBytes() const;
    // inTrashBytes + cleanedBytes + the planned bytes of cleaned items whose
    // remainder was never measured.
    std::int64_t removedBytes() const;
    // The run gave back clearly less than it could, with the Trash taken out
    // (ShortfallRule); false without a measured gain.
    bool isShort() const;

    bool operator==(const ReclaimLedgerEntry&) const = default;
};

}  // namespace velmora

// An item of a scan that shows no sign of use, as stored in unused_items,
// and the plan item that reclaims it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Model/ReclaimSafety.hpp"
#include "Model/UnusedSignal.hpp"
#include "Unused/UnusedAction.hpp"
#include "Unused/UnusedKind.hpp"

namespace velmora {

struct UnusedItem {
    // One stored signal: its verdict and its sentence for the user.
    struct Signal {
        UnusedVerdict verdict = UnusedVerdict::context;
        std::string detail;
        bool operator==(const Signal&) const = default;
    };

    std::string path;  // an absolute path or a pseudo-path (scheme://rest)
    std::string title;
    int64_t allocSize = 0;
    UnusedKind kind = UnusedKind::staleDocument;
    std::vector<Signal> signals;
    UnusedAction suggestedAction;
    ReclaimSafety safety = ReclaimSafety::confirm;

    // Some signal says the item must not be reclaimed.
    bool isBlocked() const;
    // The plan item: a shell action runs at the item's own plan URL, a Trash
    // move at its action's path.
    ReclaimPlanItem planItem() const;
    // The URL of a stored path (the plan URL of a location text).
    static std::string displayURL(std::string_view path);

    // The scan's items, largest first, then by path; rows that do not decode
    // are skipped. Throws IndexStoreError::readFailed.
    static std::vector<UnusedItem> unusedItems(IndexStore& store, const std::string& scanId);

    bool operator==(const UnusedItem&) const = default;
};

}  // namespace velmora

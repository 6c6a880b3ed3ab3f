// The result of a reclaim run as the application keeps it: one status per
// item, where the trashed items went, and the index work that is still to do
// or that an undo needs. Retry and undo return an updated copy.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Action/ReclaimItemOutcome.hpp"
#include "IndexPatch/ReclaimIndexEdit.hpp"
#include "IndexPatch/ReclaimIndexReceipt.hpp"
#include "Model/ReclaimPlanItem.hpp"

namespace velmora {

struct ReclaimOutcome {
    std::string scanId;
    std::vector<ReclaimItemOutcome> items;
    std::map<std::string, std::string> trashURLs;  // item URL -> its URL in the Trash
    std::vector<ReclaimIndexReceipt> receipts;     // one per applied index patch
    std::optional<std::string> indexError;         // the last failed index update
    std::vector<ReclaimIndexEdit> pendingEdits;
    std::vector<ReclaimPlanItem> pendingMeasure;  // tool-cleaned folders still to measure
    std::vector<std::string> planIds;             // one per run that reached the engine
    // A run asked to stop (a signal): the items it never started, and what
    // deletions it stopped part-way had deleted (those items failed).
    bool stopped = false;
    std::vector<ReclaimPlanItem> notRun{};
    std::int64_t partlyFreedBytes = 0;

    ReclaimOutcome() = default;
    ReclaimOutcome(std::string scanId, std::vector<ReclaimItemOutcome> items,
                   std::map<std::string, std::string> trashURLs = {}, std::vector<ReclaimIndexReceipt> receipts = {},
                   std::optional<std::string> indexError = std::nullopt)
        : scanId(std::move(scanId)),
          items(std::move(items)),
          trashURLs(std::move(trashURLs)),
          receipts(std::move(receipts)),
          indexError(std::move(indexError)) {}

    // What the items freed, with what stopped deletions had deleted.
    std::int64_t freedBytes() const;
    // The planned sizes of every item that was still there (failed and protected count).
    std::int64_t plannedBytes() const;
    std::size_t unmeasuredCount() const;
    std::vector<ReclaimItemOutcome> failures() const;
    std::vector<ReclaimItemOutcome> retriable() const;
    std::vector<ReclaimItemOutcome> alreadyGone() const;
    std::size_t trashedCount() const;
    std::size_t restoredCount() const;
    // Some items failed and some did not.
    bool isPartial() const;
    // No tool command cleaned anything (true for no items).
    bool onlyTrash() const;
    bool isUpdatingIndex() const { return !pendingEdits.empty() || !pendingMeasure.empty(); }

    bool operator==(const ReclaimOutcome&) const = default;
};

}  // namespace velmora

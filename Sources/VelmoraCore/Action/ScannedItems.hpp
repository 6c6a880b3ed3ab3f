// Gives plan items what the scan found at their places (ReclaimPlanItem::
// scanned), so that the mover acts only on those files at those places: the
// file resource identifier of the scan's record, the real place, and when
// the scan began. Items that are no files or folders, duplicate actions and
// items that already carry one are left as they are.
#pragma once

#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Model/ReclaimPlanItem.hpp"

namespace velmora::ScannedItems {

// For a plan being built: each item's real place is read now (its folder's
// links resolved) and the scan's record there gives its identity; an item
// the scan did not record (a further name of a hard-linked file, a path
// sized by a walk of its own) gets the identity of what is there now, which
// is what the plan shows. An item with nothing there gets none.
void attachWhilePlanning(IndexStore& store, const std::string& scanId, std::vector<ReclaimPlanItem>& items);

// For a plan about to run that was made without them (by an older version,
// or by a planner of its own): the scan's record at the item's path as the
// plan writes it, when there is one; the place is that path. Links are not
// resolved now, so a link swapped in since cannot lead to another record.
void attachBeforeRunning(IndexStore& store, const std::string& scanId, std::vector<ReclaimPlanItem>& items);

}  // namespace velmora::ScannedItems

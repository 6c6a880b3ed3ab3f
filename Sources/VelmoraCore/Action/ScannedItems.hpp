// Gives plan items what the scan found at their places (ReclaimPlanItem::
// scanned), so that the mover acts only on those files at those places: the
// file resource identifier, type and birth time of the scan's record (the
// inode generation of that file where the scan knew no birth time), the real
// place, the identifier of the folder that held it, and when the scan
// began. Items that are no files or folders, duplicate actions and items
// that already carry one are left as they are.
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

// For a plan a planner of its own makes from what is on the disk now (an
// application's files, what an unfinished swap left): each file or folder
// item gets the identity of what is at its real place now, which is what
// the plan shows; an item with nothing there gets none.
void attachObserved(std::vector<ReclaimPlanItem>& items);

// For a plan about to run that was made without them (by an older version,
// or by a planner of its own): the scan's record at the item's path as the
// plan writes it; the place is that path. Links are not resolved now, so a
// link swapped in since cannot lead to another record. An item the scan did
// not record gets none, and the mover does not move it.
void attachBeforeRunning(IndexStore& store, const std::string& scanId, std::vector<ReclaimPlanItem>& items);

// For an item whose name is absent: whether it is gone from the folder that
// held it (that very folder is still where the path leads), so that it may
// leave the scan; true for an item that carries no folder identity.
bool isGoneFromItsFolder(const ReclaimPlanItem& item);

}  // namespace velmora::ScannedItems

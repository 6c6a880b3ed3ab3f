// The index after the Trash changed outside a reclaim run: an item put back
// from the Trash page, the Trash emptied. The scan is patched the way a
// reclaim and its undo patch it, so that the pages agree with the disk
// without a rescan: a put-back item's rows come back at its place (and leave
// the Trash folder, where a later scan may have found it), and an emptied
// Trash folder keeps only the rows of what is still in it.
//
// Both run on the caller's thread, walk the disk and write the index in one
// transaction each, registered as a reclaim with the index activity registry.
// They throw IndexStoreError (an abandoned or deleted scan, a failed write);
// nothing is written then.
#pragma once

#include <string>
#include <vector>

#include "Action/ReclaimRunner.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Trash/TrashLocation.hpp"
#include "Trash/VelmoraTrashedItem.hpp"

namespace velmora::TrashIndexUpdate {

// After `item` was put back at its original path. A walk that finds nothing
// there changes nothing.
void putBack(IndexStore& store, const std::string& scanId, const VelmoraTrashedItem& item,
             const ReclaimRunner::Walk& walk);
void putBack(IndexStore& store, const std::string& scanId, const VelmoraTrashedItem& item);

// After the Trash folders of `locations` (each a trash's files folder) were
// emptied: each trash folder's rows are replaced by the records of what is
// left in it (its empty folders, items that could not be deleted).
void emptied(IndexStore& store, const std::string& scanId, const std::vector<TrashLocation>& locations,
             const ReclaimRunner::Walk& walk);
void emptied(IndexStore& store, const std::string& scanId, const std::vector<TrashLocation>& locations);

}  // namespace velmora::TrashIndexUpdate

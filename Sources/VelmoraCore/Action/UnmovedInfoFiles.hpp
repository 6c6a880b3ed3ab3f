// The info files a run of this index staged in a Trash for moves that never
// happened: a kill or a power cut between a batch's staging and its renames
// leaves each of them without its item. The run's record names where each
// item of the batch was going (the "moving" step) before any of their info
// files is written, so the next run can take back exactly those info files
// whose item is not in the Trash, and never one another tool wrote: an info
// file at such a place that names another item stays.
#pragma once

#include <cstddef>
#include <vector>

#include "Model/UndoLogEntry.hpp"

namespace velmora {
class IndexStore;
}

namespace velmora::UnmovedInfoFiles {

// Removes the info file of every item an unfinished run names as possibly
// moved whose place in a trash's files folder holds nothing, when that info
// file (or what a power cut left of it) names the item; returns how many
// it removed.
std::size_t withdraw(const std::vector<UndoLogEntry>& runs);

// The same for the index's last run, for a reader of the Trash (its page)
// that runs no reclaim itself: only while no reclaim holds the index, since
// a run in progress has staged info files it is about to move. Returns 0
// when a reclaim runs or the runs cannot be read.
std::size_t withdrawWhileNoRun(IndexStore& store);

}  // namespace velmora::UnmovedInfoFiles

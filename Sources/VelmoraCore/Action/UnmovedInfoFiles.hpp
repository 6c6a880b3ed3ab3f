// The info files a run of this index staged in a Trash for moves that never
// happened: a kill or a power cut between a batch's staging and its renames
// leaves each of them without its item. The run's record names where each
// item of the batch was going (the "moving" step) before any of their info
// files is written, so the info files whose item is not in the Trash can be
// taken back exactly, and never one another tool wrote: an info file at such
// a place that names another item stays.
//
// Each look acts through descriptors: the trash folder is opened once, its
// files/ and info/ folders from it, the info file is read from the info
// folder and removed relative to it, and only while its name still holds
// the very file that was read.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Model/ReclaimPlanItem.hpp"
#include "Model/UndoLogEntry.hpp"

namespace velmora::UnmovedInfoFiles {

// Removes the info file of the item's move to `place` (a trash's
// files/<name>) when nothing is at that place and the info file (or what a
// power cut left of it) names the item; whether it removed one.
bool withdraw(const ReclaimPlanItem& item, const std::string& place);

// The same for every item an unfinished run names as possibly moved, at the
// place its record gives; returns how many it removed.
std::size_t withdraw(const std::vector<UndoLogEntry>& runs);

}  // namespace velmora::UnmovedInfoFiles

// Reclaim runs that a kill or a power cut stopped before their end, settled
// against the disk by the next program that opens the index (or the next
// run). Such a run's record names the items in flight when it stopped (the
// Trash moves of a batch being carried out, the item being deleted) as ones
// that may have moved, and the index never heard of what the run removed.
// Settling looks at each item in flight:
//
// - a Trash move found in its place in the Trash, with the identity the scan
//   recorded, moved: it is on record as moved, with what it holds there;
// - one still where it was, with that identity, never moved: it leaves the
//   record, and so does the info file staged for it (UnmovedInfoFiles);
// - one in neither place stays a failure that says so;
// - an item being deleted that is gone was deleted, unless it is still in
//   the staging folder beside its place (StagingFolder): it first goes back
//   to its place. A file still there, the scanned one, was not; a folder
//   still there may be partly deleted and stays on record so (plans measure
//   it on disk, UnfinishedRuns).
//
// Then every item of the run that is no longer at its path leaves the scan
// (the index patch a finished run applies), and the record is rewritten as
// settled: still a run that did not get to its end, no longer in flight.
//
// A run still going has the same record as a killed one, so settling needs
// the index's reclaim lock. Nothing here throws: what cannot be read or
// written is logged and left for the next look.
#pragma once

#include <cstddef>

#include "IndexStore/IndexStore.hpp"
#include "Model/Logger.hpp"

namespace velmora::KilledRuns {

// Settles every killed run of the index, for a caller that holds its
// reclaim lock; returns how many it settled.
std::size_t settle(IndexStore& store, Logger& log = Logger::scan());

// The same under the reclaim lock, taken without waiting: nothing while a
// reclaim (or a put-back) runs on the index, or when the lock cannot be had.
std::size_t settleWhileNoRun(IndexStore& store, Logger& log = Logger::scan());

}  // namespace velmora::KilledRuns

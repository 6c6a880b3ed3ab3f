// The places that a scan's reclaim runs touched and that the scan may still
// hold as it found them: runs that did not get to their end (a kill or a
// power cut stops a run before the index hears of what it removed, and a
// folder being deleted may be half gone). A plan measures an item that lies
// at, inside or around such a place on disk before it offers it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Model/UndoLogEntry.hpp"

namespace velmora {

class UnfinishedRuns {
public:
    // The places of every item (done, failed or in flight) of the entries.
    explicit UnfinishedRuns(const std::vector<UndoLogEntry>& entries);
    // Those of the scan's runs on record as not finished. Throws
    // IndexStoreError::readFailed.
    static UnfinishedRuns ofScan(IndexStore& store, const std::string& scanId);

    bool empty() const { return places_.empty(); }
    // Whether the item is at one of the places, inside one or holds one.
    bool touch(const ReclaimPlanItem& item) const;

private:
    std::set<std::string, std::less<>> places_;
};

}  // namespace velmora

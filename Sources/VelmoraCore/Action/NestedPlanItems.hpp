// Items of one plan that another item of it already takes along. A Trash
// move takes a folder with everything in it, so an item at or inside the
// path of such a move would be counted twice and then fail (or be moved
// twice) when its turn comes. Folding lists those items as covered and
// counts their bytes once, so that a plan's total is what the run frees.
#pragma once

#include <string>
#include <vector>

#include "Action/ReclaimPlan.hpp"

namespace velmora {

// An item left out of a plan's items because another item covers it.
struct CoveredPlanItem {
    ReclaimPlanItem item;
    std::string coveringPath;  // the path of the item that takes it along
    bool operator==(const CoveredPlanItem&) const = default;
};

class NestedPlanItems {
public:
    struct Result {
        ReclaimPlan plan;                      // the remaining items, in order
        std::vector<CoveredPlanItem> covered;  // in plan order
        // The paths of items that were chosen more than once, each path once:
        // the first item at the path stands for the others.
        std::vector<std::string> repeated;
    };

    // Moves every file item at or inside the path of another file item that
    // is moved as a whole (a Trash move) out of the items: to the outermost
    // such item, or for equal paths to the first one (and names that path
    // once among the repeated ones). The covering item
    // takes the strictest safety of what it covers, so the plan asks what
    // its most dangerous part needs. Items of tool commands cover nothing
    // (a tool may leave part of its folder), pseudo locations neither.
    static Result fold(ReclaimPlan plan);
    // The covered items that lie inside another item, without the repeats
    // of an item's own path.
    static std::vector<CoveredPlanItem> insideOthers(const std::vector<CoveredPlanItem>& covered);
};

}  // namespace velmora

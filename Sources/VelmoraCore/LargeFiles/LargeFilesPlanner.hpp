// Turns the ticked rows of a large-file list into one reclaim plan: each pick
// goes through the single-item planner with the protection file read anew,
// files in application bundles and media libraries are refused first, and
// the items of all picks are merged with each location once. A pick the
// protection list holds is refused and also withheld in the plan (its
// protected items), so that the plan's sheet lists it as left out; a plan of
// such picks alone still comes back, to say why. Never fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Explain/SingleItemPlanner.hpp"
#include "LargeFiles/LargeFilesPlan.hpp"
#include "Protection/ProtectedPlanItem.hpp"

namespace velmora {

class LargeFilesPlanner {
public:
    struct Pick {
        std::string path;
        std::int64_t bytes = 0;
        bool operator==(const Pick&) const = default;
    };

    LargeFilesPlanner(IndexStore& store, std::string home,
                      SingleItemPlanner::FileExists fileExists = &SingleItemPlanner::defaultFileExists);

    LargeFilesPlan plan(const std::optional<std::string>& scanId, const std::vector<Pick>& picks,
                        const std::vector<DevCacheRecord>& devCaches, const std::vector<UnusedItem>& unusedItems) const;

    const SingleItemPlanner& planner() const { return planner_; }
    SingleItemPlanner& planner() { return planner_; }

private:
    // The pick as a withheld item of the plan, when the protection list refused it.
    std::optional<ProtectedPlanItem> withheld(const std::optional<std::string>& scanId, const Pick& pick,
                                              const SingleItemRefusal& refusal) const;

    SingleItemPlanner planner_;
};

}  // namespace velmora

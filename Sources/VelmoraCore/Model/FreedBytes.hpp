// What a reclaim run freed, item by item and in all: an item counts what its
// tool reported or what a deletion stopped part-way had deleted where that
// is known, else its planned size; a failed item counts only what it freed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Model/ReclaimItemFailure.hpp"
#include "Model/ReclaimPlanItem.hpp"

namespace velmora {

struct FreedBytes {
    using ByPath = std::map<std::string, int64_t>;  // item path URL -> bytes freed

    // What a succeeded item freed: its entry in `freed`, else its planned size.
    static int64_t of(const ReclaimPlanItem& item, const ByPath& freed);
    // What the failed items freed part-way.
    static int64_t ofFailures(const std::vector<ReclaimItemFailure>& failed, const ByPath& freed);
    // The run's whole figure: its succeeded items and what its failures freed.
    static int64_t total(const std::vector<ReclaimPlanItem>& succeeded,
                         const std::vector<ReclaimItemFailure>& failed, const ByPath& freed);
};

}  // namespace velmora

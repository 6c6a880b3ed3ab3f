// The bytes and record count of every category of one scan: from the scan's
// statistics cache when it is current, else by one GROUP BY over its records.
#pragma once

#include <string>
#include <vector>

#include "DateRange/DateRangeTypes.hpp"
#include "IndexStore/IndexStore.hpp"

namespace velmora {

class CategoryRollup {
public:
    // Largest first. From the cache, equal totals come in the order of the
    // stored texts; from the GROUP BY, in the database's order. Texts that
    // name no category are left out. Throws IndexStoreError::readFailed.
    static std::vector<CategoryRollupRow> categoryRollup(IndexStore& store, const std::string& scanId);

    // The statement of the uncached totals (one bound parameter, the scan id).
    static const char* const uncachedSQL;
};

}  // namespace velmora

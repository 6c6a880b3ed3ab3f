// The largest files of one scan (or one folder of it) for the Large Files
// page: single files at or above the minimum size, and application bundles
// and media libraries each folded into one row with the total of everything
// inside. One read over the scan's rows, no sorting in SQL; a bounded top-N
// in memory; partial lists reported at most every 0.12 s; the read stops with
// the list so far when the stop token is requested (checked every 64 rows).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "LargeFiles/LargeFileRow.hpp"
#include "LargeFiles/LargeFilesFilter.hpp"
#include "Model/Date.hpp"
#include "Platform/Calendar.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "Query/StreamProgress.hpp"

namespace velmora {

class LargeFilesQuery {
public:
    using Options = StreamOptions<std::vector<LargeFileRow>>;
    static constexpr std::int64_t checkEvery = 64;

    // At most `limit` rows, larger first, equal sizes by path. The age cutoff
    // is counted back from `now` in `calendar`; `home` feeds the exclusion
    // rule. Reports carry the caller's expected count only when no packages
    // are wanted (then every row of the scope is read). Throws
    // IndexStoreError::readFailed (no done report then).
    static std::vector<LargeFileRow> largeFiles(IndexStore& store, const std::string& scanId,
                                                const LargeFilesFilter& filter, std::int64_t limit,
                                                const std::string& home, Date now, const Calendar& calendar,
                                                const Options& options = {},
                                                const PlatformPathRules& rules = PlatformPathRules::system());

    // The statement for a filter over the given index, and whether it binds
    // the path range and the minimum size.
    static std::string statementText(const LargeFilesFilter& filter, const std::string& indexName, bool withScope);
};

}  // namespace velmora

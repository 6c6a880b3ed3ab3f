// The answer of a file search: the filter as applied (limit filled in,
// prefix expanded), the listed rows, and the count and bytes of all matches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Query/QueryFileRow.hpp"
#include "Query/QueryFilter.hpp"

namespace velmora {

struct FileSearchResult {
    QueryFilter filter;
    std::vector<QueryFileRow> files;
    std::int64_t matchCount = 0;
    std::int64_t matchBytes = 0;
    std::vector<std::string> unsupportedFilters;  // set but not applied: "neverOpened"

    bool operator==(const FileSearchResult&) const = default;
};

}  // namespace velmora

// Compact text renderings of index query results for a model's tool call:
// every name and path quoted as data, each digest cut by whole lines to the
// caller's character budget.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Query/AppCost.hpp"
#include "Query/AppCostLookup.hpp"
#include "Query/DevCacheSummary.hpp"
#include "Query/FileSearchResult.hpp"
#include "Query/FolderListing.hpp"
#include "Query/RangeSummary.hpp"

namespace velmora {

class ToolDigest {
public:
    static std::string files(const FileSearchResult& result, std::int64_t maxChars, std::string_view home);
    static std::string folders(const FolderListing& listing, std::int64_t maxChars, std::string_view home);
    static std::string apps(const std::vector<AppCost>& apps, std::int64_t maxChars);
    static std::string app(const AppCostLookup& lookup, std::string_view query, std::int64_t maxChars,
                           std::string_view home);
    static std::string devCaches(const DevCacheSummary& summary, std::int64_t maxChars, std::string_view home);
    static std::string range(const RangeSummary& summary, std::int64_t maxChars, std::string_view home);
};

}  // namespace velmora

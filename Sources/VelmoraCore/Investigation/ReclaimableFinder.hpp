// The reclaimable things inside one folder, from what the scan's detectors
// already found (developer-cache rows and unused items), each path claimed
// once, and the developer-cache location that contains the whole folder.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Model/DevCacheRecord.hpp"
#include "Query/InvestigationReclaimable.hpp"
#include "UnusedValues/UnusedItem.hpp"

namespace velmora {

class ReclaimableFinder {
public:
    struct Result {
        std::vector<InvestigationReclaimable> inside;  // most bytes first, then by id
        std::optional<InvestigationReclaimable> enclosing;
        bool operator==(const Result&) const = default;
    };

    // `folder` is absolute without a trailing "/" (the root is "/"). Pure.
    static Result find(const std::string& folder, const std::vector<DevCacheRecord>& caches,
                       const std::vector<UnusedItem>& unused);

    // True when the path or one of its ancestors (the root included) is in the set.
    static bool isCovered(std::string_view path, const std::set<std::string, std::less<>>& taken);

    // The path equals the folder or lies below it.
    static bool liesIn(std::string_view path, std::string_view folder);
};

}  // namespace velmora

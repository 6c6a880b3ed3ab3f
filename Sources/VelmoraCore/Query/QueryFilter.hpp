// The filter of a file search. A filter carries no scan and no home folder;
// the query facade that runs it supplies both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Model/Category.hpp"
#include "Model/Date.hpp"
#include "Query/FileSort.hpp"

namespace velmora {

struct QueryFilter {
    std::optional<Category> category;
    std::optional<std::string> pathPrefix;  // only entries below this folder
    std::optional<std::int64_t> minBytes;   // inclusive
    std::optional<std::int64_t> maxBytes;   // inclusive
    std::optional<Date> addedAfter;         // inclusive
    std::optional<Date> addedBefore;        // exclusive
    std::optional<Date> modifiedAfter;      // inclusive
    std::optional<Date> modifiedBefore;     // exclusive
    std::optional<bool> neverOpened;        // the index cannot answer it
    FileSort sort = FileSort::largest;
    std::optional<std::int64_t> limit;  // absent means 10; brought into 1 … 50

    bool operator==(const QueryFilter&) const = default;

    // One object with the field names as keys in field order, absent fields
    // left out, dates as stored date text.
    nlohmann::ordered_json toJSON() const;
    // Missing or null keys leave a field absent; "sort" must be one of its
    // three texts; a wrong type or an unknown category text fails the whole
    // read (nothing); other keys are ignored.
    static std::optional<QueryFilter> fromJSON(const nlohmann::json& json);
};

}  // namespace velmora

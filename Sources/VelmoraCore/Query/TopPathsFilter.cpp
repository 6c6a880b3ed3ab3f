/*
 * Turns the filter's variant into a query and its second bound value.
 */
#include "Query/TopPathsFilter.hpp"

namespace velmora {

const char* TopPathsFilter::sql() const {
    if (std::holds_alternative<Bundle>(value))
        return "SELECT allocSize, isDirectory, path FROM scan_records WHERE scanId = ? AND bundleId = ?";
    return "SELECT allocSize, isDirectory, path FROM scan_records WHERE scanId = ? AND category = ?";
}

std::string TopPathsFilter::argument() const {
    if (const auto* category = std::get_if<Category>(&value))
        return std::string(Categories::rawValue(*category));
    if (const auto* bundle = std::get_if<Bundle>(&value)) return bundle->bundleId;
    // A System Data bucket is not in the SQL: it reads the whole category, and the caller must
    // narrow the rows with bucket().
    return std::string(Categories::rawValue(Category::systemData));
}

}  // namespace velmora

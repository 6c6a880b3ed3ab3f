/*
 * Maps sort orders to texts and back. Reading compares against the output of the writing function,
 * so the two directions cannot drift apart.
 */
#include "Query/FileSort.hpp"

namespace velmora {

std::string_view FileSorts::rawValue(FileSort sort) {
    switch (sort) {
        case FileSort::largest:
            return "largest";
        case FileSort::newestAdded:
            return "newestAdded";
        case FileSort::oldestModified:
            // Leaves the switch for the shared return below, which gives every path a value.
            break;
    }
    return "oldestModified";
}

std::optional<FileSort> FileSorts::fromRaw(std::string_view raw) {
    for (const auto sort : allCases) {
        if (rawValue(sort) == raw) return sort;
    }
    return std::nullopt;
}

}  // namespace velmora

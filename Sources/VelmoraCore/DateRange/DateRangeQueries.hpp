// Date reads over the file rows of a scan: the date span of a scan or a
// folder, whether a scan recorded added dates at all, and where the folder
// key of a stored path ends. Each read opens its own read transaction.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "DateRange/DateInterval.hpp"
#include "DateRange/FileDateField.hpp"
#include "IndexStore/IndexStore.hpp"

namespace velmora {

class DateRangeQueries {
public:
    // The earliest and latest date of the scan's file rows (below `rootPath`
    // when given) that have the date; none when no file has it. A modified
    // date at the distant past counts as no date. Throws IndexStoreError.
    static std::optional<DateInterval> dateExtent(IndexStore& store, const std::string& scanId,
                                                  FileDateField field,
                                                  const std::optional<std::string>& rootPath);

    // Whether the first or the last 2,000 file rows of the scan carry a date
    // added. Throws IndexStoreError.
    static bool hasAddedDates(IndexStore& store, const std::string& scanId);

    // The end of the folder key of a stored path: the byte offset just after
    // the component `depth` levels below the root prefix, when something
    // follows it; none for a path that is not that deep.
    static std::optional<size_t> folderKeyEnd(std::string_view path, size_t prefixCount, int depth);

    // The condition that a file row has the date, with its bound text.
    struct DatedRow {
        const char* sql;
        std::optional<std::string> argument;
    };
    static DatedRow datedRowCondition(FileDateField field);
};

}  // namespace velmora

// Date reads over the file rows of a scan: the date span of a scan or a
// folder, whether a scan recorded added dates at all, where the folder key of
// a stored path ends, and the split of a scan's bytes by a date interval
// (per side and category, per folder, largest files). Each read opens its own
// read transaction and throws IndexStoreError::readFailed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DateRange/DateBucketGranularity.hpp"
#include "DateRange/DateInterval.hpp"
#include "DateRange/DateRangeTypes.hpp"
#include "DateRange/FileDateField.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/Calendar.hpp"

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
    // The end of the key of the folder that holds a stored file, cut at
    // `depth` levels below the root prefix (the root followed by "/", or
    // "/"): a file in a shallower folder counts in that folder itself, and a
    // file directly in the root in the root; none for a path that is not
    // below the prefix.
    static std::optional<size_t> holdingFolderKeyEnd(std::string_view path, size_t prefixCount, int depth);

    // The scan's file rows (below `rootPath` when given) split into those
    // dated inside the interval, outside it and undated, each by category.
    static DateRangeBreakdown dateRangeBreakdown(IndexStore& store, const std::string& scanId,
                                                 const DateInterval& interval, FileDateField field,
                                                 const std::optional<std::string>& rootPath);

    // The folders `depth` levels (at least 1) below the root, or below each of
    // the scan's roots, that received bytes inside the interval: most bytes
    // first, equal bytes by path; at most `limit`.
    static std::vector<DatedFolderRow> datedFolders(IndexStore& store, const std::string& scanId,
                                                    const DateInterval& interval, FileDateField field,
                                                    const std::optional<std::string>& rootPath, int depth,
                                                    int limit);
    // The same for the folders that hold the files, cut at `depth` levels
    // (holdingFolderKeyEnd): a file in a shallower folder counts in that
    // folder, a file directly in a root in the root itself.
    static std::vector<DatedFolderRow> holdingFolders(IndexStore& store, const std::string& scanId,
                                                      const DateInterval& interval, FileDateField field,
                                                      const std::optional<std::string>& rootPath, int depth,
                                                      int limit);

    // Bytes and files of the dated files per calendar day, week or month of
    // the calendar (its time zone and first weekday), earliest first; buckets
    // without files are left out.
    static std::vector<DateHistogramBucket> dateHistogram(IndexStore& store, const std::string& scanId,
                                                          FileDateField field, DateBucketGranularity granularity,
                                                          const std::optional<std::string>& rootPath,
                                                          const Calendar& calendar);

    // The largest files dated inside (or outside) the interval, equal sizes
    // by path; at most `limit`.
    static std::vector<DatedFileRow> largestDatedFiles(IndexStore& store, const std::string& scanId,
                                                       const DateInterval& interval, FileDateField field,
                                                       bool inRange, const std::optional<std::string>& rootPath,
                                                       int limit);

    // The condition that a file row has the date, with its bound text.
    struct DatedRow {
        const char* sql;
        std::optional<std::string> argument;
    };
    static DatedRow datedRowCondition(FileDateField field);
};

}  // namespace velmora

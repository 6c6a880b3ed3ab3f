// When space arrived and where it went, for one scan and one interval: the
// day timeline (bytes per calendar day, week or month with categories and top
// folders) and the period growth (bytes per parent folder). Each is one
// streamed pass over the dated file rows in one read transaction, with
// running totals in small maps; no row becomes an object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DateRange/DayTimelineTypes.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/GrowthItem.hpp"

namespace velmora {

class DayTimelineQueries {
public:
    // What the time range page and the growth-timeline tool pass.
    static constexpr std::int64_t dayTimelineFolderDepth = 2;
    static constexpr std::int64_t dayTimelineTopFolders = 3;

    // Which folder a bucket's file counts in: the folder `folderDepth` levels
    // below a root (only files deeper than that count), or the folder that
    // holds the file, cut at that depth (files in shallower folders count in
    // those; only files directly in a root count in none).
    enum class FolderKeys { atDepth, holding };

    // The files dated inside the interval, bucketed by the calendar (its time
    // zone and first weekday); no granularity lets the interval's length
    // choose. Folders are named `folderDepth` (at least 1) levels below a root
    // as `keys` says. Throws IndexStoreError.
    static DayTimeline dayTimeline(IndexStore& store, const std::string& scanId, const DateInterval& interval,
                                   FileDateField field, std::optional<DateBucketGranularity> granularity,
                                   const std::optional<std::string>& rootPath, std::int64_t folderDepth,
                                   std::int64_t topFolders, const Calendar& calendar,
                                   FolderKeys keys = FolderKeys::atDepth);

    // The bytes of the files dated inside the interval per parent folder, cut
    // to `maxDepth` (at least 1) components below the root; most bytes first,
    // then by path; at most `limit`. A folder's path keeps its bytes, so
    // that it names that folder (a name that is not UTF-8 too) where it is
    // planned or investigated. Throws IndexStoreError.
    static std::vector<GrowthItem> periodGrowthItems(IndexStore& store, const std::string& scanId,
                                                     const DateInterval& interval, FileDateField field,
                                                     const std::optional<std::string>& rootPath,
                                                     std::int64_t maxDepth, std::int64_t limit);

    // Whether the scan holds a file dated inside the interval at `path` or
    // below it. Throws IndexStoreError.
    static bool holdsDatedFile(IndexStore& store, const std::string& scanId, const DateInterval& interval,
                               FileDateField field, std::string_view path);

    // The end of a file's grouping key: its parent folder cut to at most
    // maxDepth components below the root prefix, or the root itself.
    static std::optional<std::size_t> parentKeyEnd(std::string_view path, std::size_t prefixCount,
                                                   std::int64_t maxDepth);
};

}  // namespace velmora

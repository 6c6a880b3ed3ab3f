// The date figures of a scan's file rows (below a root when given), all in
// one pass over the rows: the split by an interval into in range, outside and
// undated per category, the largest files of one side, the folders some
// levels below the root with their bytes per side, and the histogram of
// bytes per calendar day, week or month. Each part is computed only when the
// request asks for it; each gives what its own query of DateRangeQueries
// gives. One read transaction; throws IndexStoreError::readFailed.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DateRange/DateBucketGranularity.hpp"
#include "DateRange/DateInterval.hpp"
#include "DateRange/DateRangeTypes.hpp"
#include "DateRange/FileDateField.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

struct DateRangeReport {
    struct Request {
        DateInterval interval{};
        FileDateField field = FileDateField::modified;
        std::optional<std::string> rootPath;

        bool breakdown = false;
        // The largest files dated inside (or outside) the interval, equal
        // sizes by path; at most `limit`.
        struct Largest {
            bool inRange = true;
            int limit = 0;
        };
        std::optional<Largest> largest;
        // The folders `depth` levels (at least 1) below the root, or below
        // each of the scan's roots, with bytes in the interval: most bytes
        // first, equal bytes by path; at most `limit`. With `holding`, a file
        // in a shallower folder counts in that folder (DateRangeQueries::
        // holdingFolderKeyEnd).
        struct Folders {
            int depth = 1;
            int limit = 0;
            bool holding = false;
        };
        std::optional<Folders> folders;
        // Bytes and files of the dated files per bucket of the calendar,
        // earliest first; the calendar must outlive the call. With `starts`,
        // only the buckets that start inside it, and the rows that cannot
        // fall into one of them are passed over before their date is read.
        struct Histogram {
            DateBucketGranularity granularity = DateBucketGranularity::day;
            const Calendar* calendar = nullptr;
            std::optional<DateInterval> starts;
        };
        std::optional<Histogram> histogram;

        // A request of no part yet.
        static Request of(const DateInterval& interval, FileDateField field,
                          std::optional<std::string> rootPath) {
            Request request;
            request.interval = interval;
            request.field = field;
            request.rootPath = std::move(rootPath);
            return request;
        }
    };

    DateRangeBreakdown breakdown;
    std::vector<DatedFileRow> largest;
    std::vector<DatedFolderRow> folders;
    std::vector<DateHistogramBucket> histogram;

    static DateRangeReport of(IndexStore& store, const std::string& scanId, const Request& request);
};

}  // namespace velmora

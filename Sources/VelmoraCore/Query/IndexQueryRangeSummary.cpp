// The range summary of the query facade.
#include <algorithm>

#include "DateRange/DateRangeQueries.hpp"
#include "DateRange/DateRangeReport.hpp"
#include "Query/IndexQuery.hpp"
#include "Query/QueryLimits.hpp"

namespace velmora {

namespace {

// The range summary never lists more folders than this.
constexpr int maxSummaryFolders = 10;
// Levels below the root at which the summary's folders are keyed; a file
// in a shallower folder (~/Downloads) counts in that folder.
constexpr int summaryFolderDepth = 2;

}  // namespace

RangeSummary IndexQuery::rangeSummary(Date start, Date end, FileDateField field,
                                      const std::optional<std::string>& rootPath,
                                      std::optional<std::int64_t> limit) const {
    const DateInterval interval{std::min(start, end), std::max(start, end)};
    const std::optional<std::string> root = rootPath ? std::optional(expand(*rootPath)) : std::nullopt;
    const int rows = QueryLimits::clamp(limit);

    RangeSummary summary;
    summary.field = field;
    summary.start = interval.start;
    summary.end = interval.end;
    summary.missingAddedDates = field == FileDateField::added && !DateRangeQueries::hasAddedDates(*store_, scanId_);

    // The breakdown, the folders and the largest files in one pass over the rows.
    auto request = DateRangeReport::Request::of(interval, field, root);
    request.breakdown = true;
    request.folders =
        DateRangeReport::Request::Folders{summaryFolderDepth, std::min(rows, maxSummaryFolders), true};
    request.largest = DateRangeReport::Request::Largest{true, rows};
    DateRangeReport report = DateRangeReport::of(*store_, scanId_, request);
    const DateRangeBreakdown& breakdown = report.breakdown;
    summary.inRangeBytes = breakdown.inRange.allocSize;
    summary.inRangeFileCount = breakdown.inRange.fileCount;
    summary.byCategory = breakdown.inRange.byCategory;
    summary.outsideBytes = breakdown.outside.allocSize;
    summary.undatedBytes = breakdown.undated.allocSize;

    summary.topFolders = std::move(report.folders);

    for (DatedFileRow& file : report.largest) {
        QueryFileRow row{std::move(file.path), file.allocSize};
        (field == FileDateField::added ? row.addedAt : row.modifiedAt) = file.date;
        row.category = file.category;
        summary.largestFiles.push_back(std::move(row));
    }
    return summary;
}

}  // namespace velmora

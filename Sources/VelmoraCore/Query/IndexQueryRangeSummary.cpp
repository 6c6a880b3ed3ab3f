// The range summary of the query facade.
#include <algorithm>

#include "DateRange/DateRangeQueries.hpp"
#include "Query/IndexQuery.hpp"
#include "Query/QueryLimits.hpp"

namespace velmora {

namespace {

// The range summary never lists more folders than this.
constexpr int maxSummaryFolders = 10;
// Levels below the root at which the summary's folders are keyed.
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

    const DateRangeBreakdown breakdown = DateRangeQueries::dateRangeBreakdown(*store_, scanId_, interval, field, root);
    summary.inRangeBytes = breakdown.inRange.allocSize;
    summary.inRangeFileCount = breakdown.inRange.fileCount;
    summary.byCategory = breakdown.inRange.byCategory;
    summary.outsideBytes = breakdown.outside.allocSize;
    summary.undatedBytes = breakdown.undated.allocSize;

    summary.topFolders = DateRangeQueries::datedFolders(*store_, scanId_, interval, field, root, summaryFolderDepth,
                                                        std::min(rows, maxSummaryFolders));

    for (DatedFileRow& file : DateRangeQueries::largestDatedFiles(*store_, scanId_, interval, field, true, root, rows)) {
        QueryFileRow row{std::move(file.path), file.allocSize};
        (field == FileDateField::added ? row.addedAt : row.modifiedAt) = file.date;
        row.category = file.category;
        summary.largestFiles.push_back(std::move(row));
    }
    return summary;
}

}  // namespace velmora

// The largest paths of a category, an application bundle id or a System
// Data bucket, and the System Data split into buckets: each streams every
// matching record of one scan once in one read transaction (no sorting in
// SQL), keeps the largest rows, reports progress at most every 0.12 s to an
// optional callback on the querying thread, and stops with the partial
// result when the stop token is requested (checked every 1024 records).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Query/CategoryPathRow.hpp"
#include "Query/StreamProgress.hpp"
#include "Query/SystemDataBucketRow.hpp"
#include "Query/SystemDataDetails.hpp"
#include "Query/TopPathsFilter.hpp"

namespace velmora {

class StreamingTopPaths {
public:
    using PathOptions = StreamOptions<std::vector<CategoryPathRow>>;
    using BucketOptions = StreamOptions<std::vector<SystemDataBucketRow>>;
    using DetailsOptions = StreamOptions<SystemDataDetails>;

    // Largest first, equal sizes by path; files and folders alike; a limit
    // of 0 or less gives an empty list (every record is still read). The
    // result is the value of the last report. Throws IndexStoreError::readFailed
    // (no last report then).
    static std::vector<CategoryPathRow> topPaths(IndexStore& store, const std::string& scanId,
                                                 const TopPathsFilter& filter, std::int64_t limit,
                                                 const PathOptions& options = {});

    static std::vector<CategoryPathRow> topPaths(IndexStore& store, const std::string& scanId,
                                                 Category category, std::int64_t limit) {
        return topPaths(store, scanId, TopPathsFilter::category(category), limit);
    }
    static std::vector<CategoryPathRow> recordsForBundle(IndexStore& store, const std::string& scanId,
                                                         const std::string& bundleId, std::int64_t limit) {
        return topPaths(store, scanId, TopPathsFilter::bundle(bundleId), limit);
    }
    static std::vector<CategoryPathRow> topSystemDataPaths(IndexStore& store, const std::string& scanId,
                                                           SystemDataBucket bucket, std::int64_t limit) {
        return topPaths(store, scanId, TopPathsFilter::systemDataBucket(bucket), limit);
    }

    // One row per bucket that holds a System Data record, in bucket order.
    static std::vector<SystemDataBucketRow> systemDataBuckets(IndexStore& store, const std::string& scanId,
                                                              const BucketOptions& options = {});

    // Both of the above for System Data from one read of its records: the
    // paths of topPaths(Category::systemData, limit) and systemDataBuckets().
    static SystemDataDetails systemDataDetails(IndexStore& store, const std::string& scanId, std::int64_t limit,
                                               const DetailsOptions& options = {});

    static const char* const bucketSQL;
};

}  // namespace velmora

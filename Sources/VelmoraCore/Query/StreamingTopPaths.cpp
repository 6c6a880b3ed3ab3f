/*
 * Runs one SELECT over a scan's records and folds the rows, as they arrive, into a bounded
 * collector of paths, per-bucket sums, or both. The work happens inside the callback given to
 * `store.read`: prepare, bind, then for each row update the accumulators first and ask StreamCheck
 * afterwards whether to go on. The accumulators are complete between rows, so progress reports, a
 * stopped read and a full read all build their value with the same functions.
 */
#include "Query/StreamingTopPaths.hpp"

#include <algorithm>
#include <array>

#include "Platform/ColumnBytes.hpp"

#include "Classification/SystemDataRules.hpp"
#include "Query/TopPathsCollector.hpp"

namespace velmora {

// Column order matters to the reader: here the path is column 0 and the size column 1, unlike
// TopPathsFilter::sql(), which puts the size first and the path at 2.
const char* const StreamingTopPaths::bucketSQL =
    "SELECT path, allocSize FROM scan_records WHERE scanId = ? AND category = ?";

namespace {

// The row check of a streaming read: every 1024 rows, the cancellation test
// and, at most every 0.12 s, a report built by `current`.
template <class Value>
class StreamCheck {
public:
    // The clock is read only when there is a callback. Starting from the current time holds the
    // first report back a full interval. The options are kept by reference, so they must outlive
    // the check.
    explicit StreamCheck(const StreamOptions<Value>& options)
        : options_(options), lastReport_(options.onUpdate ? options.now() : Time{}) {}

    // Counts one row; false when the read must stop.
    template <class Current>
    bool afterRow(const Current& current) {
        ++read_;
        // A read of 3000 rows is checked at rows 1024 and 2048; the last 952 rows reach the
        // callback only through `finish`. The stop test comes before the report, so a stopped read
        // builds no interim value.
        if (read_ % StreamRules::checkEvery != 0) return true;
        if (options_.stop.stop_requested()) return false;
        if (options_.onUpdate) {
            const auto now = options_.now();
            if (now - lastReport_ >= StreamRules::reportInterval) {
                lastReport_ = now;
                options_.onUpdate(StreamProgress<Value>{current(), read_, options_.expected, false});
            }
        }
        return true;
    }

    // Sends the closing report however recent the previous one was, and after a stop too; `read_`
    // then tells how many rows the partial result covers.
    Value finish(Value result) const {
        if (options_.onUpdate)
            options_.onUpdate(StreamProgress<Value>{result, read_, options_.expected, true});
        return result;
    }

private:
    using Time = std::chrono::steady_clock::time_point;
    const StreamOptions<Value>& options_;
    Time lastReport_;
    std::int64_t read_ = 0;
};

struct BucketSums {
    std::array<std::int64_t, SystemDataBuckets::allCases.size()> bytes{};
    std::array<std::int64_t, SystemDataBuckets::allCases.size()> rows{};

    void add(std::string_view path, std::int64_t allocSize) {
        // The bucket's enum value serves as the array index and rowsInOrder() turns it back
        // through `allCases`, so the enum values must equal the positions in `allCases`.
        const auto index = static_cast<std::size_t>(SystemDataRules::classify(path));
        bytes[index] += allocSize;
        rows[index] += 1;
    }

    std::vector<SystemDataBucketRow> rowsInOrder() const {
        std::vector<SystemDataBucketRow> result;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Tests the row count and not the bytes, so a bucket whose records all have size 0
            // still gets its row.
            if (rows[i] > 0) result.push_back({SystemDataBuckets::allCases[i], bytes[i], rows[i]});
        }
        std::sort(result.begin(), result.end(),
                  [](const SystemDataBucketRow& a, const SystemDataBucketRow& b) {
                      return SystemDataBuckets::sortOrder(a.bucket) < SystemDataBuckets::sortOrder(b.bucket);
                  });
        return result;
    }
};

// The path of a row of TopPathsFilter::sql().
std::string_view pathOf(const SQLiteStatement& st) {
    return columnBytes(st, 2).value_or(std::string_view{});
}

// Makes an owned copy of the path, because the collector keeps the row after the statement has
// stepped on.
void offer(TopPathsCollector& collector, const SQLiteStatement& st, std::string_view path) {
    collector.offer({std::string(path), st.columnInt64(0), st.columnInt64(1) != 0});
}

}  // namespace

std::vector<CategoryPathRow> StreamingTopPaths::topPaths(IndexStore& store, const std::string& scanId,
                                                         const TopPathsFilter& filter, std::int64_t limit,
                                                         const PathOptions& options) {
    // Points into `filter`, and is null for a category or bundle filter, whose rows need no
    // further test.
    const SystemDataBucket* bucket = filter.bucket();
    const std::string argument = filter.argument();
    return store.read([&](SQLiteDatabase& db) {
        TopPathsCollector collector(limit);
        StreamCheck<std::vector<CategoryPathRow>> check(options);
        auto st = db.prepare(filter.sql());
        st.bindAll(scanId, argument);
        while (st.step()) {
            const std::int64_t allocSize = st.columnInt64(0);
            // The size is tested first: once the collector is full, most work on a too small row,
            // reading its path and classifying it, is skipped.
            if (collector.accepts(allocSize)) {
                const std::string_view path = pathOf(st);
                if (bucket == nullptr || SystemDataRules::classify(path) == *bucket) offer(collector, st, path);
            }
            if (!check.afterRow([&] { return collector.sorted(); })) break;
        }
        return check.finish(collector.sorted());
    });
}

SystemDataDetails StreamingTopPaths::systemDataDetails(IndexStore& store, const std::string& scanId,
                                                       std::int64_t limit, const DetailsOptions& options) {
    const auto filter = TopPathsFilter::category(Category::systemData);
    const std::string argument = filter.argument();
    return store.read([&](SQLiteDatabase& db) {
        TopPathsCollector collector(limit);
        BucketSums sums;
        StreamCheck<SystemDataDetails> check(options);
        const auto current = [&] { return SystemDataDetails{collector.sorted(), sums.rowsInOrder()}; };
        auto st = db.prepare(filter.sql());
        st.bindAll(scanId, argument);
        while (st.step()) {
            const std::string_view path = pathOf(st);
            const std::int64_t allocSize = st.columnInt64(0);
            // Summed before the size test, so the bucket totals cover every row read and do not
            // depend on `limit`.
            sums.add(path, allocSize);
            if (collector.accepts(allocSize)) offer(collector, st, path);
            if (!check.afterRow(current)) break;
        }
        return check.finish(current());
    });
}

std::vector<SystemDataBucketRow> StreamingTopPaths::systemDataBuckets(IndexStore& store,
                                                                      const std::string& scanId,
                                                                      const BucketOptions& options) {
    return store.read([&](SQLiteDatabase& db) {
        BucketSums sums;
        StreamCheck<std::vector<SystemDataBucketRow>> check(options);
        auto st = db.prepare(bucketSQL);
        st.bindAll(scanId, Categories::rawValue(Category::systemData));
        while (st.step()) {
            sums.add(columnBytes(st, 0).value_or(std::string_view{}), st.columnInt64(1));
            if (!check.afterRow([&] { return sums.rowsInOrder(); })) break;
        }
        return check.finish(sums.rowsInOrder());
    });
}

}  // namespace velmora

// The date histogram of DateRangeQueries: bytes and files per calendar day,
// week or month, one pass over the dated file rows.
#include <map>
#include <utility>

#include "DateRange/DateBucketer.hpp"
#include "DateRange/DateRangeQueries.hpp"
#include "DateRange/DateSeconds.hpp"
#include "DateRange/FileRowStream.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/ColumnBytes.hpp"

namespace velmora {

namespace {

// Sums the rows of one bucket that arrive one after another, and adds them
// to the bucket map when the bucket changes.
class HistogramRun {
public:
    // The bucketer keeps a reference to the calendar, which must outlive this object.
    HistogramRun(const Calendar& calendar, DateBucketGranularity granularity) : bucketer_(calendar, granularity) {}

    // Expects the date text in column 0 and the bytes in column 1. A row whose date is missing or
    // cannot be parsed counts in neither total.
    void row(const SQLiteStatement& st) {
        const auto text = columnBytes(st, 0);
        if (!text) return;
        const auto seconds = StoredDateCodec::epochSeconds(text->data(), text->size());
        if (!seconds) return;
        const double start = bucketer_.bucketStart(*seconds);
        // Rows of 10, 20, 5 and 1 bytes in buckets A, A, B, A make three runs; the map ends with
        // 31 bytes and 3 files for A, and 5 bytes and 1 file for B.
        if (!running_ || start != start_) {
            flush();
            running_ = true;
            start_ = start;
        }
        bytes_ += st.columnInt64(1);
        files_ += 1;
    }

    // The last run is still outside the map and needs this flush. The map's order makes the list
    // ascend by start, and buckets without files do not appear.
    std::vector<DateHistogramBucket> finish() {
        flush();
        std::vector<DateHistogramBucket> list;
        list.reserve(buckets_.size());
        for (const auto& [start, totals] : buckets_) {
            list.push_back({dateFromSeconds(start), totals.first, totals.second});
        }
        return list;
    }

private:
    // The check on files_ keeps the first row's flush, when nothing has been summed yet, from
    // creating an entry for start 0.
    void flush() {
        if (files_ > 0) {
            auto& entry = buckets_[start_];
            entry.first += bytes_;
            entry.second += files_;
        }
        bytes_ = 0;
        files_ = 0;
    }

    DateBucketer bucketer_;
    std::map<double, std::pair<std::int64_t, std::int64_t>> buckets_;  // start -> bytes, files
    // Marks that start_ holds a real bucket, since 0 is itself a possible start.
    bool running_ = false;
    double start_ = 0;
    std::int64_t bytes_ = 0;
    std::int64_t files_ = 0;
};

}  // namespace

std::vector<DateHistogramBucket> DateRangeQueries::dateHistogram(IndexStore& store, const std::string& scanId,
                                                                 FileDateField field,
                                                                 DateBucketGranularity granularity,
                                                                 const std::optional<std::string>& rootPath,
                                                                 const Calendar& calendar) {
    HistogramRun run(calendar, granularity);
    store.read([&](SQLiteDatabase& db) {
        // Both branches select the date before allocSize, the order row() reads them in.
        if (field == FileDateField::added) {
            FileRowStream::streamFiles(db, scanId, rootPath, "addedAt, allocSize",
                                       FileRowStream::Condition{"addedAt IS NOT NULL", {}},
                                       [&](const SQLiteStatement& row) { run.row(row); });
        } else {
            // In SQL a comparison with NULL is not true, so this condition drops missing dates
            // along with the distant past.
            FileRowStream::streamFiles(db, scanId, rootPath, "modifiedAt, allocSize",
                                       FileRowStream::Condition{"modifiedAt > ?", {StoredDateCodec::distantPastText()}},
                                       [&](const SQLiteStatement& row) { run.row(row); });
        }
    });
    return run.finish();
}

}  // namespace velmora

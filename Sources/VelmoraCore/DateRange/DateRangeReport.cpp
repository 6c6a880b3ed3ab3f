// One pass over the file rows that feeds every part of a date report.
#include "DateRange/DateRangeReport.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "DateRange/CategorySlotSQL.hpp"
#include "DateRange/DateBounds.hpp"
#include "DateRange/DateBucketer.hpp"
#include "DateRange/DateRangeQueries.hpp"
#include "DateRange/DateSeconds.hpp"
#include "DateRange/FileRowStream.hpp"
#include "DateRange/SubtreeScope.hpp"
#include "IndexStore/StoredRootPaths.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/ColumnBytes.hpp"
#include "Platform/TextDecoding.hpp"
#include "StorageMap/CategorySlots.hpp"
#include "StorageMap/DirectoryTreeBuilder.hpp"

namespace velmora {

namespace {

using Request = DateRangeReport::Request;
using Side = DateBounds::Side;

// The columns: the path, the size, the date and the category slot.
constexpr FixedSQL addedColumns = "path, allocSize, addedAt, " VELMORA_CATEGORY_SLOT_SQL;
constexpr FixedSQL modifiedColumns = "path, allocSize, modifiedAt, " VELMORA_CATEGORY_SLOT_SQL;

std::size_t sideIndex(Side side) {
    return static_cast<std::size_t>(side);
}

// A stored date text as a date to the millisecond; none when it cannot be read.
std::optional<Date> parsedStoredDate(std::string_view text) {
    const auto seconds = StoredDateCodec::epochSeconds(text.data(), text.size());
    if (!seconds) return std::nullopt;
    return Date{std::chrono::milliseconds{static_cast<long long>(std::llround(*seconds * 1000.0))}};
}

// Bytes and files per side and category slot.
class BreakdownRun {
public:
    void row(Side side, int slot, std::int64_t size) {
        const auto at = static_cast<std::size_t>(slot);
        auto& bytes = bytes_[sideIndex(side)][at];
        bytes = CategorySlot::add(bytes, size);
        counts_[sideIndex(side)][at] += 1;
    }

    DateRangeBreakdown finish(const Request& request) const {
        return {request.field, request.interval, side(Side::inRange), side(Side::outside),
                side(Side::undated)};
    }

private:
    DateRangeSide side(Side which) const {
        const auto& bytes = bytes_[sideIndex(which)];
        const auto& counts = counts_[sideIndex(which)];
        DateRangeSide side;
        for (int slot = 0; slot < CategorySlot::count; ++slot) {
            const auto at = static_cast<std::size_t>(slot);
            side.allocSize = CategorySlot::add(side.allocSize, bytes[at]);
            side.fileCount += counts[at];
            const auto category = Categories::fromSlot(slot);
            if (category && counts[at] > 0) side.byCategory.push_back({*category, bytes[at], counts[at]});
        }
        std::stable_sort(side.byCategory.begin(), side.byCategory.end(),
                         [](const auto& a, const auto& b) { return a.totalAllocSize > b.totalAllocSize; });
        return side;
    }

    std::array<CategorySlots, 3> bytes_{};
    std::array<CategorySlots, 3> counts_{};
};

// The best rows by size (largest first), then path, kept in order; a row
// that cannot enter is turned away before anything is copied.
class LargestRun {
public:
    explicit LargestRun(std::size_t limit) : limit_(limit) { kept_.reserve(limit + 1); }

    void row(std::string_view path, std::int64_t size, std::string_view date, int slot) {
        if (limit_ == 0) return;
        if (kept_.size() == limit_ && !ahead(size, path, kept_.back())) return;
        const auto at =
            std::upper_bound(kept_.begin(), kept_.end(), std::pair(size, path),
                             [](const auto& key, const Kept& k) { return ahead(key.first, key.second, k); });
        kept_.insert(at, Kept{std::string(path), size, std::string(date), slot});
        if (kept_.size() > limit_) kept_.pop_back();
    }

    // A row whose date cannot be read keeps its place among the best and is
    // then left out, as a LIMIT before the reading would.
    std::vector<DatedFileRow> finish() {
        std::vector<DatedFileRow> rows;
        for (auto& kept : kept_) {
            const auto date = parsedStoredDate(kept.date);
            if (!date) continue;
            rows.push_back({std::move(kept.path), kept.size, *date, Categories::fromSlot(kept.slot)});
        }
        return rows;
    }

private:
    struct Kept {
        std::string path;
        std::int64_t size;
        std::string date;
        int slot;
    };

    // Whether a row goes before a kept one: larger, or as large with a
    // smaller path (bytes compared as unsigned, as SQLite's text order).
    static bool ahead(std::int64_t size, std::string_view path, const Kept& kept) {
        if (size != kept.size) return size > kept.size;
        return path < std::string_view(kept.path);
    }

    std::size_t limit_;
    std::vector<Kept> kept_;
};

// The folder figures below each root; a path lies below at most one root,
// since no listed root lies inside another.
class FoldersRun {
public:
    FoldersRun(std::vector<std::string> roots, int depth, int limit, bool holding)
        : depth_(std::max(depth, 1)), limit_(limit), holding_(holding) {
        for (auto& root : roots) {
            const auto scope = SubtreeScope::bounds(root);
            roots_.push_back(
                {root == "/" ? root : root + "/", scope.lowerBound, scope.upperBound, {}, nullptr});
        }
    }

    void row(std::string_view path, Side side, std::int64_t size) {
        for (auto& root : roots_) {
            if (path < std::string_view(root.lower) || path >= std::string_view(root.upper)) continue;
            const auto end = holding_
                                 ? DateRangeQueries::holdingFolderKeyEnd(path, root.prefix.size(), depth_)
                                 : DateRangeQueries::folderKeyEnd(path, root.prefix.size(), depth_);
            if (!end) return;
            const std::string_view key = path.substr(0, *end);
            // Rows of one folder mostly come together: the last key is looked
            // up once, and each stored key is decoded once.
            if (root.cached == nullptr || key != root.cachedKey) {
                root.cachedKey = key;
                auto found = byStoredKey_.find(key);
                if (found == byStoredKey_.end()) {
                    found = byStoredKey_.emplace(std::string(key), &folders_[decodeUTF8Replacing(key)]).first;
                }
                root.cached = found->second;
            }
            Totals& totals = *root.cached;
            switch (side) {
                case Side::undated:
                    totals.undatedBytes += size;
                    break;
                case Side::outside:
                    totals.outBytes += size;
                    break;
                case Side::inRange:
                    totals.inBytes += size;
                    totals.inFiles += 1;
                    break;
            }
            return;
        }
    }

    std::vector<DatedFolderRow> finish() const {
        if (limit_ <= 0) return {};
        std::vector<DatedFolderRow> rows;
        for (const auto& [key, totals] : folders_) {
            if (totals.inBytes <= 0) continue;
            rows.push_back({key, totals.inBytes, totals.outBytes, totals.inFiles, totals.undatedBytes});
        }
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            if (a.inRangeBytes != b.inRangeBytes) return a.inRangeBytes > b.inRangeBytes;
            return a.path < b.path;
        });
        if (rows.size() > static_cast<std::size_t>(limit_)) rows.resize(static_cast<std::size_t>(limit_));
        return rows;
    }

private:
    struct Totals {
        std::int64_t inBytes = 0;
        std::int64_t outBytes = 0;
        std::int64_t undatedBytes = 0;
        std::int64_t inFiles = 0;
    };
    struct Root {
        std::string prefix;
        std::string lower;
        std::string upper;
        std::string cachedKey;
        Totals* cached;
    };

    int depth_;
    int limit_;
    bool holding_;
    std::vector<Root> roots_;
    std::map<std::string, Totals> folders_;  // by decoded key
    std::map<std::string, Totals*, std::less<>> byStoredKey_;
};

// The stored texts around the moments whose bucket may start inside
// `starts`: from its start up to the end of the bucket that holds its end. A
// day is added on either side, so that a text of another form (no
// milliseconds, "T" between day and time) is never passed over by its bytes.
struct HistogramWindow {
    std::string lower;
    std::string upper;

    HistogramWindow(const Calendar& calendar, DateBucketGranularity granularity, const DateInterval& starts) {
        const auto last = calendar.interval(calendarUnit(granularity), secondsSince1970(starts.end));
        const Date until =
            last && dateFromSeconds(last->end) > starts.end ? dateFromSeconds(last->end) : starts.end;
        lower = StoredDateCodec::text(starts.start - std::chrono::hours(24));
        upper = StoredDateCodec::text(until + std::chrono::hours(24));
    }

    bool holds(std::string_view date) const {
        return date >= std::string_view(lower) && date < std::string_view(upper);
    }
};

// Sums the rows of one bucket that arrive one after another, and adds them
// to the bucket map when the bucket changes.
class HistogramRun {
public:
    explicit HistogramRun(const Request::Histogram& request)
        : bucketer_(*request.calendar, request.granularity), starts_(request.starts) {
        if (starts_) window_.emplace(*request.calendar, request.granularity, *starts_);
    }

    void row(std::string_view date, std::int64_t size) {
        if (window_ && !window_->holds(date)) return;
        const auto seconds = StoredDateCodec::epochSeconds(date.data(), date.size());
        if (!seconds) return;
        const double start = bucketer_.bucketStart(*seconds);
        if (!running_ || start != start_) {
            flush();
            running_ = true;
            start_ = start;
        }
        bytes_ += size;
        files_ += 1;
    }

    std::vector<DateHistogramBucket> finish() {
        flush();
        std::vector<DateHistogramBucket> list;
        list.reserve(buckets_.size());
        for (const auto& [start, totals] : buckets_) {
            const Date date = dateFromSeconds(start);
            if (starts_ && (date < starts_->start || date >= starts_->end)) continue;
            list.push_back({date, totals.first, totals.second});
        }
        return list;
    }

private:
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
    std::optional<DateInterval> starts_;
    std::optional<HistogramWindow> window_;
    std::map<double, std::pair<std::int64_t, std::int64_t>> buckets_;  // start -> bytes, files
    bool running_ = false;
    double start_ = 0;
    std::int64_t bytes_ = 0;
    std::int64_t files_ = 0;
};

// The roots whose folders are counted: the root asked for, else the scan's.
std::vector<std::string> folderRoots(IndexStore& store, const std::string& scanId,
                                     const std::optional<std::string>& rootPath) {
    if (rootPath) return {DirectoryTreeBuilder::normalize(*rootPath)};
    auto roots = storedRootPaths(store, scanId);
    if (roots.empty()) roots.emplace_back("/");
    return roots;
}

}  // namespace

DateRangeReport DateRangeReport::of(IndexStore& store, const std::string& scanId, const Request& request) {
    const DateBounds bounds(request.interval, request.field);
    BreakdownRun breakdown;
    std::optional<LargestRun> largest;
    if (request.largest) largest.emplace(static_cast<std::size_t>(std::max(request.largest->limit, 0)));
    const Side largestSide = request.largest && !request.largest->inRange ? Side::outside : Side::inRange;
    std::optional<FoldersRun> folders;
    if (request.folders) {
        folders.emplace(folderRoots(store, scanId, request.rootPath), request.folders->depth,
                        request.folders->limit, request.folders->holding);
    }
    std::optional<HistogramRun> histogram;
    if (request.histogram) histogram.emplace(*request.histogram);

    store.read([&](SQLiteDatabase& db) {
        const FixedSQL columns = request.field == FileDateField::added ? addedColumns : modifiedColumns;
        FileRowStream::streamFiles(
            db, scanId, request.rootPath, columns, std::nullopt, [&](const SQLiteStatement& row) {
                const auto date = columnBytes(row, 2);
                const Side side = bounds.side(date);
                const std::int64_t size = row.columnInt64(1);
                if (request.breakdown) breakdown.row(side, CategorySlot::clamp(row.columnInt64(3)), size);
                if (side != Side::undated && histogram) histogram->row(*date, size);
                if (!largest && !folders) return;
                const auto path = columnBytes(row, 0);
                if (!path) return;
                if (largest && side == largestSide)
                    largest->row(*path, size, *date, CategorySlot::clamp(row.columnInt64(3)));
                if (folders) folders->row(*path, side, size);
            });
    });

    DateRangeReport report;
    if (request.breakdown) report.breakdown = breakdown.finish(request);
    if (largest) report.largest = largest->finish();
    if (folders) report.folders = folders->finish();
    if (histogram) report.histogram = histogram->finish();
    return report;
}

}  // namespace velmora

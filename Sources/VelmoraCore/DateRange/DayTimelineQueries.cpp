/*
 * Sums the dated files of a scan into calendar buckets with category and top-folder figures, ranks
 * folders by the bytes dated in an interval, and tells whether a path holds a file dated in it.
 * The first two reads settle the roots, stream the rows that meet one shared interval condition
 * and add them up in hash maps; sorting and cutting to the limit wait until the stream has ended.
 * Pointers to the last bucket and folder are kept between rows, which works because
 * std::unordered_map does not move its elements when it grows. The third read is answered by SQL
 * alone.
 */
#include "DateRange/DayTimelineQueries.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "DateRange/CategorySlotSQL.hpp"
#include "DateRange/DateBucketer.hpp"
#include "DateRange/DateRangeQueries.hpp"
#include "DateRange/DateSeconds.hpp"
#include "DateRange/FileRowStream.hpp"
#include "DateRange/SubtreeScope.hpp"
#include "IndexStore/StoredRootPaths.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Model/UnicodeNames.hpp"
#include "Platform/ColumnBytes.hpp"
#include "StorageMap/DirectoryTreeBuilder.hpp"

namespace velmora {

namespace {

// Slots 0 to 5 are reported as categories. The last slot, 6, also takes values outside the range
// and shows only in the bucket totals, so the categories of a bucket can add up to less than its
// bytes.
constexpr int kSlots = 7;

// The root prefixes of a query; a path matches a prefix it is longer than and
// begins with. The roots never nest, so trying the last match first only
// saves work.
class RootMatcher {
public:
    explicit RootMatcher(const std::vector<std::string>& roots) {
        // The closing slash keeps siblings apart: the root "/data" becomes "/data/", which
        // "/database/x" does not begin with.
        for (const auto& root : roots) prefixes_.push_back(root == "/" ? "/" : root + "/");
    }

    // The length of the matching prefix, or none.
    std::optional<std::size_t> match(std::string_view path) {
        // Reads a prefix without checking that there is one, so the matcher needs at least one
        // root; prepare sees to that.
        if (matches(path, prefixes_[last_])) return prefixes_[last_].size();
        for (std::size_t i = 0; i < prefixes_.size(); ++i) {
            if (i != last_ && matches(path, prefixes_[i])) {
                last_ = i;
                return prefixes_[i].size();
            }
        }
        return std::nullopt;
    }

private:
    // A path equal to the prefix has nothing below the root and does not match, as "/" against the
    // prefix "/".
    static bool matches(std::string_view path, const std::string& prefix) {
        return prefix.size() < path.size() && path.starts_with(prefix);
    }

    std::vector<std::string> prefixes_;
    std::size_t last_ = 0;
};

// The root is none when the whole scan is read, and the row stream is then not narrowed; the list
// of roots has at least one entry in either case.
struct Preparation {
    std::optional<std::string> root;  // the normalized root path, when given
    std::vector<std::string> roots;
};

Preparation prepare(IndexStore& store, const std::string& scanId, const std::optional<std::string>& rootPath) {
    Preparation p;
    if (rootPath) {
        p.root = DirectoryTreeBuilder::normalize(*rootPath);
        p.roots = {*p.root};
    } else {
        p.roots = storedRootPaths(store, scanId);
        // A scan without stored roots is measured from "/", which also keeps the matcher from
        // being built on an empty list.
        if (p.roots.empty()) p.roots = {"/"};
    }
    return p;
}

// The dated-row condition and the interval, with their bound values.
FileRowStream::Condition intervalCondition(const DateInterval& interval, FileDateField field) {
    // The bounds are compared with the column as text, so they must be written by the same codec
    // as the stored dates. The start is included and the end is not: a file dated exactly at the
    // end falls into the next interval, never into both.
    const std::string start = StoredDateCodec::text(interval.start);
    const std::string end = StoredDateCodec::text(interval.end);
    if (field == FileDateField::added) {
        return {"addedAt IS NOT NULL AND addedAt >= ? AND addedAt < ?", {start, end}};
    }
    // A modified date at the distant past stands for no date, so it is shut out even when the
    // interval reaches back that far. The values must stay in the order of the question marks.
    return {"modifiedAt > ? AND modifiedAt >= ? AND modifiedAt < ?",
            {StoredDateCodec::distantPastText(), start, end}};
}

struct FolderTotals {
    std::int64_t bytes = 0;
    std::int64_t files = 0;
};

// The bytes and files here count every row of the bucket, also those that no folder entry takes
// in.
struct BucketTotals {
    std::int64_t bytes = 0;
    std::int64_t files = 0;
    std::array<std::int64_t, kSlots> categoryBytes{};
    std::array<std::int64_t, kSlots> categoryFiles{};
    std::unordered_map<std::size_t, FolderTotals> folders;  // by folder number
};

// The running totals of one day timeline.
class TimelinePass {
public:
    TimelinePass(const Calendar& calendar, DateBucketGranularity granularity, const std::vector<std::string>& roots,
                 int depth, DayTimelineQueries::FolderKeys keys)
        : bucketer_(calendar, granularity), matcher_(roots), depth_(depth), keys_(keys) {}

    // Expects the columns path, date, size and category slot in this order. A row whose date is
    // null or cannot be read is dropped before it is counted anywhere.
    void row(const SQLiteStatement& st) {
        const auto date = columnBytes(st, 1);
        if (!date) return;
        const auto seconds = StoredDateCodec::epochSeconds(date->data(), date->size());
        if (!seconds) return;
        ++rowsRead;

        const double start = bucketer_.bucketStart(*seconds);
        // Neighbouring rows often share a bucket, so the map is searched only when the start
        // changes.
        if (bucket_ == nullptr || start != bucketStart_) {
            bucket_ = &buckets[start];
            bucketStart_ = start;
            // The folder pointer leads into the previous bucket's map; kept, it would add this
            // row's bytes to the wrong bucket.
            bucketFolder_ = nullptr;
        }
        const std::int64_t size = st.columnInt64(2);
        const auto slotValue = st.columnInt64(3);
        // A slot of -1 or 9 becomes 6 here, so the array index stays in bounds.
        const auto slot = static_cast<std::size_t>(slotValue >= 0 && slotValue < kSlots ? slotValue : kSlots - 1);
        bucket_->bytes += size;
        bucket_->files += 1;
        bucket_->categoryBytes[slot] += size;
        bucket_->categoryFiles[slot] += 1;

        const auto path = columnBytes(st, 0);
        // The row is already in the bucket totals by now; a missing path, a path below no root or
        // one without a folder key only keeps it out of the folder figures.
        if (!path) return;
        const auto prefix = matcher_.match(*path);
        if (!prefix) return;
        // With the root "/data" and depth 2, "/data/a/f.txt" counts in "/data/a" under holding
        // keys and in no folder otherwise, since nothing follows its second component.
        const auto end = keys_ == DayTimelineQueries::FolderKeys::holding
                             ? DateRangeQueries::holdingFolderKeyEnd(*path, *prefix, depth_)
                             : DateRangeQueries::folderKeyEnd(*path, *prefix, depth_);
        if (!end) return;
        const auto key = path->substr(0, *end);
        if (!hasKey_ || key != cachedKey_) {
            // A new name gets the current length of folderNames as its number, which is the index
            // it is then stored at: the first folder is 0, the next 1. Stored keys that give the
            // same text share one number.
            auto [it, inserted] = numbers_.try_emplace(UnicodeNames::text(key), folderNames.size());
            if (inserted) folderNames.push_back(it->first);
            cachedKey_.assign(key);
            cachedNumber_ = it->second;
            hasKey_ = true;
        }
        // A null pointer means the bucket has just changed, so the folder must be looked up again
        // even if its number is the same.
        if (bucketFolder_ == nullptr || bucketFolderNumber_ != cachedNumber_) {
            bucketFolder_ = &bucket_->folders[cachedNumber_];
            bucketFolderNumber_ = cachedNumber_;
        }
        bucketFolder_->bytes += size;
        bucketFolder_->files += 1;
    }

    std::unordered_map<double, BucketTotals> buckets;
    std::vector<std::string> folderNames;
    // Rows with a readable date, whether or not they found a folder.
    std::int64_t rowsRead = 0;

private:
    DateBucketer bucketer_;
    RootMatcher matcher_;
    int depth_;
    DayTimelineQueries::FolderKeys keys_;
    double bucketStart_ = 0;
    BucketTotals* bucket_ = nullptr;
    std::unordered_map<std::string, std::size_t> numbers_;
    std::string cachedKey_;
    std::size_t cachedNumber_ = 0;
    bool hasKey_ = false;
    std::size_t bucketFolderNumber_ = 0;
    FolderTotals* bucketFolder_ = nullptr;
};

DayTimelineBucket makeBucket(double start, const BucketTotals& totals, const std::vector<std::string>& names,
                             CalendarUnit unit, const Calendar& calendar, std::size_t top) {
    DayTimelineBucket bucket;
    bucket.start = dateFromSeconds(start);
    const auto period = calendar.interval(unit, start);
    // When the calendar gives no period for the start, the bucket ends where it starts.
    bucket.end = period ? dateFromSeconds(period->end) : bucket.start;
    bucket.bytes = totals.bytes;
    bucket.fileCount = totals.files;
    // Stops before the last slot, which has no category of its own here; each slot below it must
    // map to one, as the result is dereferenced unchecked.
    for (int slot = 0; slot < kSlots - 1; ++slot) {
        if (totals.categoryFiles[slot] > 0) {
            bucket.byCategory.push_back(
                {*Categories::fromSlot(slot), totals.categoryBytes[slot], totals.categoryFiles[slot]});
        }
    }
    // Stable, so categories of equal bytes stay in slot order.
    std::stable_sort(bucket.byCategory.begin(), bucket.byCategory.end(),
                     [](const auto& a, const auto& b) { return a.bytes > b.bytes; });
    if (top == 0) return bucket;
    for (const auto& [number, folder] : totals.folders) bucket.topFolders.push_back({names[number], folder.bytes, folder.files});
    const auto order = [](const DayTimelineFolder& a, const DayTimelineFolder& b) {
        // The folders come from a hash map in no fixed order, so ties are settled by path to
        // decide which of them make the cut.
        if (a.bytes != b.bytes) return a.bytes > b.bytes;
        return UnicodeNames::less(a.path, b.path);
    };
    if (bucket.topFolders.size() > top) {
        // Only the first entries are put in order, as the rest are cut off next.
        std::partial_sort(bucket.topFolders.begin(), bucket.topFolders.begin() + static_cast<std::ptrdiff_t>(top),
                          bucket.topFolders.end(), order);
        bucket.topFolders.resize(top);
    } else {
        std::sort(bucket.topFolders.begin(), bucket.topFolders.end(), order);
    }
    return bucket;
}

}  // namespace

DayTimeline DayTimelineQueries::dayTimeline(IndexStore& store, const std::string& scanId,
                                            const DateInterval& interval, FileDateField field,
                                            std::optional<DateBucketGranularity> granularity,
                                            const std::optional<std::string>& rootPath, std::int64_t folderDepth,
                                            std::int64_t topFolders, const Calendar& calendar, FolderKeys keys) {
    const auto used = granularity ? *granularity : autoGranularity(interval, calendar);
    // The upper bound of 1,048,576 lets the depth fit the int that the pass takes; zero and
    // negative depths count as 1. The timeline reports this clamped value, not the one asked for.
    const auto depth = std::clamp<std::int64_t>(folderDepth, 1, 1 << 20);
    const auto top = static_cast<std::size_t>(std::max<std::int64_t>(topFolders, 0));
    const auto prepared = prepare(store, scanId, rootPath);

    TimelinePass pass(calendar, used, prepared.roots, static_cast<int>(depth), keys);
    const auto condition = intervalCondition(interval, field);
    store.read([&](SQLiteDatabase& db) {
        // The column order must match the indexes that TimelinePass::row reads.
        const FixedSQL columns = field == FileDateField::added
                                     ? FixedSQL("path, addedAt, allocSize, " VELMORA_CATEGORY_SLOT_SQL)
                                     : FixedSQL("path, modifiedAt, allocSize, " VELMORA_CATEGORY_SLOT_SQL);
        FileRowStream::streamFiles(db, scanId, prepared.root, columns, condition,
                                   [&](const SQLiteStatement& row) { pass.row(row); });
    });

    DayTimeline timeline;
    timeline.scanId = scanId;
    timeline.field = field;
    timeline.granularity = used;
    timeline.interval = interval;
    timeline.rootPath = prepared.root;
    timeline.folderRoots = prepared.roots;
    timeline.folderDepth = depth;
    timeline.rowsRead = pass.rowsRead;
    const auto unit = calendarUnit(used);
    for (const auto& [start, totals] : pass.buckets) {
        // Rows are filtered by their own date, not by bucket start, so the first bucket can start
        // before the interval: one that begins on a Wednesday gives a week bucket with the full
        // week's bounds but only the files from Wednesday on.
        timeline.buckets.push_back(makeBucket(start, totals, pass.folderNames, unit, calendar, top));
    }
    // The hash map yields the buckets in no order of time.
    std::sort(timeline.buckets.begin(), timeline.buckets.end(),
              [](const auto& a, const auto& b) { return a.start < b.start; });
    return timeline;
}

std::vector<GrowthItem> DayTimelineQueries::periodGrowthItems(IndexStore& store, const std::string& scanId,
                                                              const DateInterval& interval, FileDateField field,
                                                              const std::optional<std::string>& rootPath,
                                                              std::int64_t maxDepth, std::int64_t limit) {
    const auto depth = std::clamp<std::int64_t>(maxDepth, 1, 1 << 20);
    const auto n = static_cast<std::size_t>(std::max<std::int64_t>(limit, 0));
    const auto prepared = prepare(store, scanId, rootPath);
    RootMatcher matcher(prepared.roots);
    std::unordered_map<std::string, std::int64_t> totals;
    std::string cachedKey;
    std::int64_t* cached = nullptr;
    const auto condition = intervalCondition(interval, field);
    store.read([&](SQLiteDatabase& db) {
        FileRowStream::streamFiles(db, scanId, prepared.root, "path, allocSize", condition,
                                   [&](const SQLiteStatement& row) {
                                       const auto path = columnBytes(row, 0);
                                       if (!path) return;
                                       // A path below none of the roots is treated as lying below
                                       // "/", whose prefix is one byte long, so its bytes are
                                       // still counted.
                                       const auto prefixCount = matcher.match(*path).value_or(1);
                                       const auto end = parentKeyEnd(*path, prefixCount, depth);
                                       if (!end) return;
                                       const auto key = path->substr(0, *end);
                                       // Keys are compared and stored as raw path bytes, and the
                                       // running sum is reached through the pointer while the
                                       // folder stays the same.
                                       if (cached == nullptr || key != cachedKey) {
                                           cached = &totals[std::string(key)];
                                           cachedKey.assign(key);
                                       }
                                       *cached += row.columnInt64(1);
                                   });
    });
    std::vector<GrowthItem> items;
    items.reserve(totals.size());
    for (const auto& [path, bytes] : totals) items.push_back({path, bytes, std::nullopt});
    std::sort(items.begin(), items.end(), [](const GrowthItem& a, const GrowthItem& b) {
        if (a.deltaBytes != b.deltaBytes) return a.deltaBytes > b.deltaBytes;
        return UnicodeNames::less(a.path, b.path);
    });
    // A limit of zero or less leaves an empty list.
    if (items.size() > n) items.resize(n);
    return items;
}

bool DayTimelineQueries::holdsDatedFile(IndexStore& store, const std::string& scanId,
                                        const DateInterval& interval, FileDateField field,
                                        std::string_view path) {
    const auto normalized = DirectoryTreeBuilder::normalize(path);
    const auto scope = SubtreeScope::bounds(normalized);
    const std::string start = StoredDateCodec::text(interval.start);
    const std::string end = StoredDateCodec::text(interval.end);
    const std::string past = StoredDateCodec::distantPastText();
    return store.read([&](SQLiteDatabase& db) {
        // The path's own row, then the rows below it.
        auto own =
            db.prepare(field == FileDateField::added
                           ? "SELECT 1 FROM scan_records INDEXED BY idx_scan_records_scanId_path\n"
                             "WHERE scanId = ? AND path = ? AND isDirectory = 0 AND addedAt IS NOT NULL "
                             "AND addedAt >= ? AND addedAt < ? LIMIT 1"
                           : "SELECT 1 FROM scan_records INDEXED BY idx_scan_records_scanId_path\n"
                             "WHERE scanId = ? AND path = ? AND isDirectory = 0 AND modifiedAt > ? "
                             "AND modifiedAt >= ? AND modifiedAt < ? LIMIT 1");
        // SQLite refuses to prepare a statement whose INDEXED BY names an index that is gone or
        // unusable, so a change to this index must be carried over here.
        auto below = db.prepare(field == FileDateField::added
                                    ? "SELECT 1 FROM scan_records INDEXED BY idx_scan_records_scanId_path\n"
                                      "WHERE scanId = ? AND path >= ? AND path < ? AND isDirectory = 0 "
                                      "AND addedAt IS NOT NULL AND addedAt >= ? AND addedAt < ? LIMIT 1"
                                    : "SELECT 1 FROM scan_records INDEXED BY idx_scan_records_scanId_path\n"
                                      "WHERE scanId = ? AND path >= ? AND path < ? AND isDirectory = 0 "
                                      "AND modifiedAt > ? AND modifiedAt >= ? AND modifiedAt < ? LIMIT 1");
        // The modified variant has one more placeholder, the distant past, just before the
        // interval bounds.
        if (field == FileDateField::added) {
            own.bindAll(scanId, normalized, start, end);
            below.bindAll(scanId, scope.lowerBound, scope.upperBound, start, end);
        } else {
            own.bindAll(scanId, normalized, past, start, end);
            below.bindAll(scanId, scope.lowerBound, scope.upperBound, past, start, end);
        }
        // The rows below are searched only when the path is not itself a matching file.
        return own.step() || below.step();
    });
}

// Finds the folder that holds the file, cut at maxDepth levels below the root. For
// "/data/a/b/f.txt" with prefix length 6, depth 2 gives 9, "/data/a/b", and depth 1 gives 7,
// "/data/a". None when nothing follows the prefix.
std::optional<std::size_t> DayTimelineQueries::parentKeyEnd(std::string_view path, std::size_t prefixCount,
                                                            std::int64_t maxDepth) {
    if (path.empty() || prefixCount >= path.size()) return std::nullopt;
    std::vector<std::size_t> ends;
    std::size_t position = prefixCount;
    // One component more than the depth is collected, because the last one found may be the file
    // itself and must not become the key.
    const auto wanted = static_cast<std::size_t>(std::max<std::int64_t>(maxDepth, 0)) + 1;
    // Runs of slashes are skipped, so they do not count as levels.
    while (true) {
        while (position < path.size() && path[position] == '/') ++position;
        if (position >= path.size()) break;
        while (position < path.size() && path[position] != '/') ++position;
        ends.push_back(position);
        if (position >= path.size() || ends.size() >= wanted) break;
    }
    // The last component is left out, then the depth caps the rest: ends 7, 9 and 15 with depth 2
    // give k = 2 and the end 9.
    const auto k = std::min<std::int64_t>(static_cast<std::int64_t>(ends.size()) - 1, maxDepth);
    if (k >= 1) return ends[static_cast<std::size_t>(k - 1)];
    // A file directly in the root counts in the root itself: the key drops the prefix's closing
    // slash, giving "/data", except for "/", which is kept whole.
    return prefixCount > 1 ? prefixCount - 1 : 1;
}

}  // namespace velmora

// The Time Range page's window onto the index. It runs the page's date,
// difference and growth-event reads on the worker pool and remembers, per
// scan, the answers that depend only on the scan and a few choices: whether
// the scan has Date Added values, its date extent per field and root, its
// timelines per field, root, granularity and window, and its folder
// difference to the scan before. The range results and growth events are
// read afresh on every call. The application state owns one and replaces it
// with an empty one after a reclaim changed the index.
//
// Main thread only. Reads are not cancelled with their caller: an answer no
// longer wanted still fills the memo (its caller is only not called back once
// it is gone). Two overlapping reads of one key both read; the later answer
// stays. A failed read is remembered by none of the memos, so the next call
// reads again; a real "none" answer (no dated file, no earlier scan) is.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "DateRange/DayTimelineTypes.hpp"
#include "DiskWatch/GrowthEvent.hpp"
#include "State/TimeRangeResults.hpp"
#include "StorageMap/TreeDiff.hpp"

class QObject;
class QThreadPool;

namespace velmora {

class IndexStore;

class TimeRangeStore : public std::enable_shared_from_this<TimeRangeStore> {
public:
    using Root = std::optional<std::string>;

    // The index reads, run on a worker; tests count and script them.
    struct Reads {
        std::function<bool(IndexStore&, const std::string& scanId)> hasAddedDates;
        std::function<std::optional<DateInterval>(IndexStore&, const std::string& scanId, FileDateField,
                                                  const Root&)>
            dateExtent;
        std::function<DayTimeline(IndexStore&, const std::string& scanId, const DateInterval&, FileDateField,
                                  DateBucketGranularity, const Root&, const Calendar&)>
            dayTimeline;
        std::function<std::optional<TreeDiff>(IndexStore&, const std::string& scanId)> treeDiff;
        std::function<DateRangeBreakdown(IndexStore&, const std::string& scanId, const DateInterval&,
                                         FileDateField, const Root&)>
            breakdown;
        std::function<std::vector<DatedFileRow>(IndexStore&, const std::string& scanId, const DateInterval&,
                                                FileDateField, bool inRange, const Root&, int limit)>
            largestFiles;
        std::function<std::vector<DatedFolderRow>(IndexStore&, const std::string& scanId, const DateInterval&,
                                                  FileDateField, const Root&, int depth, int limit)>
            datedFolders;
        // Growth events only (never low-free-space ones), in the index's order.
        std::function<std::vector<GrowthEvent>(IndexStore&, Date from, Date to)> growthEvents;
        std::function<std::optional<GrowthEvent>(IndexStore&, std::int64_t id)> growthEvent;
        static Reads index();
    };

    template <class T>
    using Done = std::function<void(T)>;
    using Store = std::shared_ptr<IndexStore>;

    static constexpr std::int64_t timelineFolderDepth = 2;
    static constexpr std::int64_t timelineTopFolders = 3;
    static constexpr std::int64_t treeDiffLimit = 12;
    static constexpr int folderDepth = 1;
    static constexpr int folderLimit = 12;

    // The calendar (time zone, first weekday) of the timelines' buckets.
    explicit TimeRangeStore(Reads reads = Reads::index());
    TimeRangeStore(Reads reads, const Calendar& calendar);
    const Calendar& calendar() const { return *calendar_; }

    // Each answers on the main thread (at once from the memo) unless
    // `caller` is gone by then.
    void hasAddedDates(QThreadPool* pool, Store store, const std::string& scanId, QObject* caller,
                       Done<bool> done);
    void extent(QThreadPool* pool, Store store, const std::string& scanId, FileDateField field,
                const Root& root, QObject* caller, Done<std::optional<DateInterval>> done);
    std::optional<DayTimeline> cachedTimeline(const std::string& scanId, FileDateField field,
                                              const Root& root, DateBucketGranularity granularity,
                                              const DateInterval& interval) const;
    void timeline(QThreadPool* pool, Store store, const std::string& scanId, FileDateField field,
                  const Root& root, DateBucketGranularity granularity, const DateInterval& interval,
                  QObject* caller, Done<std::optional<DayTimeline>> done);
    void treeDiff(QThreadPool* pool, Store store, const std::string& scanId, QObject* caller,
                  Done<std::optional<TreeDiff>> done);

    // Not remembered. None when the breakdown cannot be read; a failed file
    // or folder read gives no rows. The folders of every entry of
    // `folderRoots` (none: the scan's own roots), most bytes in the range
    // first, cut to 10.
    void results(QThreadPool* pool, Store store, const std::string& scanId, const DateInterval& interval,
                 FileDateField field, const Root& root, const std::vector<Root>& folderRoots, QObject* caller,
                 Done<std::optional<TimeRangeResults>> done);
    // Empty, or none, when the read fails.
    void growthEvents(QThreadPool* pool, Store store, const DateInterval& interval, QObject* caller,
                      Done<std::vector<GrowthEvent>> done);
    void growthEvent(QThreadPool* pool, Store store, std::int64_t id, QObject* caller,
                     Done<std::optional<GrowthEvent>> done);

    // The parts joined with NUL, none written as "-".
    static std::string key(const std::vector<Root>& parts);
    // Seconds since 1970 in the shortest text that reads back as the same double.
    static std::string secondsText(Date date);

private:
    std::string timelineKey(const std::string& scanId, FileDateField field, const Root& root,
                            DateBucketGranularity granularity, const DateInterval& interval) const;
    template <class T, class Work, class Keep>
    void read(QThreadPool* pool, Work work, Keep keep, QObject* caller, Done<T> done);

    Reads reads_;
    std::shared_ptr<const Calendar> calendar_;
    std::unordered_map<std::string, bool> hasAdded_;
    std::unordered_map<std::string, std::optional<DateInterval>> extents_;
    std::unordered_map<std::string, DayTimeline> timelines_;
    std::unordered_map<std::string, std::optional<TreeDiff>> diffs_;
};

}  // namespace velmora

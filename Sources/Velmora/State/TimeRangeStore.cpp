/*
 * Serves the reads behind a date range view, each run on a worker pool and answered through a
 * callback. The added-dates flag, date extents, timelines and tree diffs are remembered in maps,
 * and a remembered answer is given before the call returns. Range results and growth events are
 * read anew on every request. The requests that miss go through one template, read(), which lets a
 * keep step store the answer before the caller is checked and called. Failed reads are not
 * remembered, so the next request tries again.
 */
#include "State/TimeRangeStore.hpp"

#include <algorithm>

#include <fmt/format.h>

#include <QCoreApplication>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include "DateRange/DateRangeQueries.hpp"
#include "DateRange/DateSeconds.hpp"
#include "DateRange/DayTimelineQueries.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "Ledger/ReclaimTrashMoves.hpp"
#include "State/Detached.hpp"

namespace velmora {

namespace {

// A read whose failure gives the fallback.
template <class T, class Read>
T orElse(Read&& read, T fallback) {
    // T is deduced from the fallback, so the fallback's type decides what the read's value is
    // converted to. The error itself is dropped.
    try {
        return read();
    } catch (...) {
        return fallback;
    }
}

}  // namespace

TimeRangeStore::Reads TimeRangeStore::Reads::index() {
    Reads reads;
    reads.hasAddedDates = &DateRangeQueries::hasAddedDates;
    reads.dateExtent = &DateRangeQueries::dateExtent;
    reads.dayTimeline = [](IndexStore& store, const std::string& scanId, const DateInterval& interval,
                           FileDateField field, DateBucketGranularity granularity, const Root& root,
                           const Calendar& calendar) {
        // The page's top folders are the folders that hold the period's files,
        // ~/Downloads with its loose downloads among them.
        return DayTimelineQueries::dayTimeline(store, scanId, interval, field, granularity, root,
                                               timelineFolderDepth, timelineTopFolders, calendar,
                                               DayTimelineQueries::FolderKeys::holding);
    };
    reads.treeDiff = [](IndexStore& store, const std::string& scanId) {
        // The qualified name is needed: inside Reads, plain treeDiff would name the member being
        // assigned here and not the free function.
        return velmora::treeDiff(store, scanId, std::nullopt, treeDiffMinimumBytes, treeDiffLimit,
                                 ReclaimTrashMoves::forTreeDiff(store));
    };
    reads.breakdown = &DateRangeQueries::dateRangeBreakdown;
    reads.largestFiles = &DateRangeQueries::largestDatedFiles;
    // Files directly in a root count in the root itself.
    reads.datedFolders = &DateRangeQueries::holdingFolders;
    reads.growthEvents = [](IndexStore& store, Date from, Date to) {
        return DiskWatchStore::growthEvents(store, from, to, std::nullopt, WatchEventKind::growth);
    };
    reads.growthEvent = &DiskWatchStore::growthEvent;
    return reads;
}

TimeRangeStore::TimeRangeStore(Reads reads) : TimeRangeStore(std::move(reads), Calendar::system()) {}

// The calendar is held by a shared pointer to const, so a timeline job can copy the pointer and go
// on using the calendar after the store has been replaced.
TimeRangeStore::TimeRangeStore(Reads reads, const Calendar& calendar)
    : reads_(std::move(reads)), calendar_(std::make_shared<const Calendar>(calendar)) {}

std::string TimeRangeStore::key(const std::vector<Root>& parts) {
    std::string joined;
    // Parts are joined by a zero byte, so neighbours cannot run together: "a" with "bc" and "ab"
    // with "c" stay different. A missing root is written as "-", which keeps it distinct from an
    // empty string.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined.push_back('\0');
        joined += parts[i].value_or("-");
    }
    return joined;
}

std::string TimeRangeStore::secondsText(Date date) {
    // fmt writes a double in the shortest form that reads back the same.
    return fmt::format("{}", secondsSince1970(date));
}

std::string TimeRangeStore::timelineKey(const std::string& scanId, FileDateField field, const Root& root,
                                        DateBucketGranularity granularity,
                                        const DateInterval& interval) const {
    // Everything that shapes a timeline is in the key except the calendar, which is fixed for the
    // life of the store. A new parameter of the read has to be added here too, or cached timelines
    // would be returned for the wrong request.
    return key({scanId, std::string(toText(field)), root, std::string(toText(granularity)),
                secondsText(interval.start), secondsText(interval.end)});
}

// Runs the work on the pool; on the main thread `keep` sees the answer (to
// store it, even when the caller is gone), then the caller is answered.
// The answer lands on the application object, so a replaced store is not
// kept alive for it and its memo is simply not written.
template <class T, class Work, class Keep>
void TimeRangeStore::read(QThreadPool* pool, Work work, Keep keep, QObject* caller, Done<T> done) {
    runDetached(pool, QCoreApplication::instance(), std::move(work),
                [self = weak_from_this(), keep = std::move(keep), guard = QPointer<QObject>(caller),
                 hasCaller = caller != nullptr, done = std::move(done)](auto result) mutable {
                    // The pointer is null when the store has been replaced, so a keep step must
                    // test it before writing. Holding it in a local also keeps the store alive
                    // until the callback has returned.
                    auto alive = self.lock();
                    T answer = keep(alive.get(), result);
                    // Checked after keep, so an abandoned request still fills the memo. A request
                    // made without a caller has a null guard too and is told apart by hasCaller.
                    if (hasCaller && !guard) return;
                    done(std::move(answer));
                });
}

void TimeRangeStore::hasAddedDates(QThreadPool* pool, Store store, const std::string& scanId, QObject* caller,
                                   Done<bool> done) {
    if (const auto found = hasAdded_.find(scanId); found != hasAdded_.end()) {
        done(found->second);
        return;
    }
    read<bool>(
        pool,
        [read = reads_.hasAddedDates, store = std::move(store), scanId] { return read(*store, scanId); },
        [scanId](TimeRangeStore* self, DetachedResult<bool>& result) {
            // A failure answers false, the same as a scan without added dates, but is not stored,
            // so a later call reads again.
            if (!result) return false;
            if (self) self->hasAdded_[scanId] = *result;
            return *result;
        },
        caller, std::move(done));
}

void TimeRangeStore::extent(QThreadPool* pool, Store store, const std::string& scanId, FileDateField field,
                            const Root& root, QObject* caller, Done<std::optional<DateInterval>> done) {
    const std::string k = key({scanId, std::string(toText(field)), root});
    if (const auto found = extents_.find(k); found != extents_.end()) {
        // The stored value may itself be empty: a successful read that found no extent is
        // remembered and not repeated, and it is the presence of the key that counts.
        done(found->second);
        return;
    }
    using Extent = std::optional<DateInterval>;
    read<Extent>(
        pool,
        [read = reads_.dateExtent, store = std::move(store), scanId, field, root] {
            return read(*store, scanId, field, root);
        },
        // A failed read is not an answer: it returns none and keeps nothing,
        // so one busy read does not show "No dated files" until a reclaim.
        [k](TimeRangeStore* self, DetachedResult<Extent>& result) -> Extent {
            if (!result) return std::nullopt;
            if (self) self->extents_[k] = *result;
            return *result;
        },
        caller, std::move(done));
}

std::optional<DayTimeline> TimeRangeStore::cachedTimeline(const std::string& scanId, FileDateField field,
                                                          const Root& root, DateBucketGranularity granularity,
                                                          const DateInterval& interval) const {
    const auto found = timelines_.find(timelineKey(scanId, field, root, granularity, interval));
    if (found == timelines_.end()) return std::nullopt;
    return found->second;
}

void TimeRangeStore::timeline(QThreadPool* pool, Store store, const std::string& scanId, FileDateField field,
                              const Root& root, DateBucketGranularity granularity,
                              const DateInterval& interval, QObject* caller,
                              Done<std::optional<DayTimeline>> done) {
    const std::string k = timelineKey(scanId, field, root, granularity, interval);
    if (const auto found = timelines_.find(k); found != timelines_.end()) {
        done(found->second);
        return;
    }
    read<std::optional<DayTimeline>>(
        pool,
        [read = reads_.dayTimeline, store = std::move(store), scanId, field, root, granularity, interval,
         calendar = calendar_] {
            // The interval comes before the field here, unlike in the order of this method's own
            // parameters; the call follows the signature set up in Reads::index().
            return read(*store, scanId, interval, field, granularity, root, *calendar);
        },
        [k](TimeRangeStore* self, DetachedResult<DayTimeline>& result) -> std::optional<DayTimeline> {
            // The caller gets nothing for a failed read, and the missing entry leaves
            // cachedTimeline() empty as well.
            if (!result) return std::nullopt;
            if (self) self->timelines_[k] = *result;
            return *result;
        },
        caller, std::move(done));
}

void TimeRangeStore::treeDiff(QThreadPool* pool, Store store, const std::string& scanId, QObject* caller,
                              Done<std::optional<TreeDiff>> done) {
    if (const auto found = diffs_.find(scanId); found != diffs_.end()) {
        done(found->second);
        return;
    }
    using Diff = std::optional<TreeDiff>;
    read<Diff>(
        pool, [read = reads_.treeDiff, store = std::move(store), scanId] { return read(*store, scanId); },
        [scanId](TimeRangeStore* self, DetachedResult<Diff>& result) -> Diff {
            // A failed read and a scan without a diff look alike to the caller, but only the
            // second is stored. A scan known to have no diff is therefore not read again.
            if (!result) return std::nullopt;
            if (self) self->diffs_[scanId] = *result;
            return *result;
        },
        caller, std::move(done));
}

void TimeRangeStore::results(QThreadPool* pool, Store store, const std::string& scanId,
                             const DateInterval& interval, FileDateField field, const Root& root,
                             const std::vector<Root>& folderRoots, QObject* caller,
                             Done<std::optional<TimeRangeResults>> done) {
    using Answer = std::optional<TimeRangeResults>;
    read<Answer>(
        pool,
        [reads = reads_, pool, store = std::move(store), scanId, interval, field, root,
         folderRoots]() -> Answer {
            // The files of both sides and the folders read beside the
            // breakdown; a wait takes over a read that has not started yet.
            const auto files = [&](bool inRange) {
                // These jobs refer to the captures of the enclosing job instead of copying them,
                // so that job must not end before they do. The result() calls further down make
                // sure of it. The arguments taken by value are the interval, the field and the
                // side.
                return QtConcurrent::run(pool, [&reads, &store, &scanId, interval, field, &root, inRange] {
                    return orElse(
                        [&] {
                            return reads.largestFiles(*store, scanId, interval, field, inRange, root,
                                                      TimeRangeResults::maxFiles);
                        },
                        std::vector<DatedFileRow>{});
                });
            };
            auto inside = files(true);
            auto outside = files(false);
            auto folders = QtConcurrent::run(pool, [&reads, &store, &scanId, interval, field, &folderRoots] {
                std::vector<DatedFolderRow> rows;
                for (const auto& folderRoot : folderRoots) {
                    // The fallback applies to each root separately, so one root that cannot be
                    // read adds no rows while the folders of the others remain.
                    auto found = orElse(
                        [&] {
                            return reads.datedFolders(*store, scanId, interval, field, folderRoot,
                                                      folderDepth, folderLimit);
                        },
                        std::vector<DatedFolderRow>{});
                    rows.insert(rows.end(), found.begin(), found.end());
                }
                // The rows arrive grouped by root, so they need one common order before the cut.
                // The stable sort keeps folders with equal bytes in the order of folderRoots,
                // which makes the list the same on repeated reads.
                std::stable_sort(rows.begin(), rows.end(),
                                 [](const DatedFolderRow& a, const DatedFolderRow& b) {
                                     return a.inRangeBytes > b.inRangeBytes;
                                 });
                // Cut only after merging: two roots with 8 rows each give 16, and the 10 largest
                // of them stay whichever root they came from.
                if (rows.size() > TimeRangeResults::maxFolders) rows.resize(TimeRangeResults::maxFolders);
                return rows;
            });
            // Read on this thread while the others run. Catching a failure here also keeps an
            // exception from leaving the job while the other reads still refer to its captures.
            auto breakdown = orElse(
                [&]() -> std::optional<DateRangeBreakdown> {
                    return reads.breakdown(*store, scanId, interval, field, root);
                },
                std::optional<DateRangeBreakdown>{});
            TimeRangeResults results;
            // Each result() waits for its read. All three come before the early return below,
            // which would otherwise destroy the captures those reads are still using.
            results.folders = folders.result();
            results.insideFiles = inside.result();
            results.outsideFiles = outside.result();
            // The breakdown is the one part that cannot be missing: without it the whole answer is
            // empty, whereas failed file or folder reads only leave their lists empty.
            if (!breakdown) return std::nullopt;
            results.breakdown = std::move(*breakdown);
            return results;
        },
        [](TimeRangeStore*, DetachedResult<Answer>& result) -> Answer {
            // Nothing is stored, so selecting the same range again repeats all the reads.
            return result ? std::move(*result) : std::nullopt;
        },
        caller, std::move(done));
}

void TimeRangeStore::growthEvents(QThreadPool* pool, Store store, const DateInterval& interval,
                                  QObject* caller, Done<std::vector<GrowthEvent>> done) {
    using Events = std::vector<GrowthEvent>;
    read<Events>(
        pool,
        [read = reads_.growthEvents, store = std::move(store), interval] {
            return read(*store, interval.start, interval.end);
        },
        [](TimeRangeStore*, DetachedResult<Events>& result) {
            // A failed read gives an empty list, which the caller cannot tell from a period
            // without events.
            return result ? std::move(*result) : Events{};
        },
        caller, std::move(done));
}

void TimeRangeStore::growthEvent(QThreadPool* pool, Store store, std::int64_t id, QObject* caller,
                                 Done<std::optional<GrowthEvent>> done) {
    using Event = std::optional<GrowthEvent>;
    read<Event>(
        pool, [read = reads_.growthEvent, store = std::move(store), id] { return read(*store, id); },
        [](TimeRangeStore*, DetachedResult<Event>& result) -> Event {
            // An id that was not found and a read that failed both come back as no event.
            return result ? std::move(*result) : std::nullopt;
        },
        caller, std::move(done));
}

}  // namespace velmora

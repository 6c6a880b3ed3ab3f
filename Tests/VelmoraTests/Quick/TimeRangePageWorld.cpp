// The Time Range page's world.
#include "TimeRangePageWorld.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <QCoreApplication>

#include "DateRange/DateSeconds.hpp"
#include "Features/Explain/ExplainGrowthController.hpp"
#include "Features/Explain/GrowthExplainSubject.hpp"
#include "Model/ByteUnits.hpp"
#include "DateRange/GranularityBucket.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummary.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/UserDefaults.hpp"
#include "State/StorageMapStore.hpp"
#include "State/TimeRangeStore.hpp"
#include "State/VelmoraAppState.hpp"
#include "../Gigabytes.hpp"

namespace velmora::test {

namespace {

Date now() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return dateFromSeconds(std::chrono::duration<double>(since).count());
}

// One day's files by category, the same whichever bucket holds the day, so
// that weeks and months add up their days and the range's sides add up the
// buckets.
std::vector<DayTimelineCategory> dayFigures(std::int64_t i) {
    // The figures depend on the day number alone. Day 20000 gives apps 8 * 30 = 240 MB, caches 4 *
    // 50 = 200 MB, media 40 MB (20000 % 6 is 2) and other 15 MB, 495 MB in all. A day before 1970
    // would give negative remainders and so negative sizes.
    const std::int64_t apps = (i * 37 % 11) * 30 * MB;
    const std::int64_t dev = (i * 53 % 7) * 50 * MB;
    const std::int64_t media = i % 6 == 0 ? 700 * MB : 40 * MB;
    return {{Category::media, media, 2}, {Category::devCache, dev, 30 + i % 9}, {Category::apps, apps, 3},
            {Category::other, 15 * MB, 5}};
}

// The first day (counted from 1970) whose midnight (UTC) is at or after `at`.
std::int64_t dayOf(Date at) {
    // Rounding up serves both ends of a half-open range: midnight itself gives its own day, while
    // six in the morning of day 1 gives day 2.
    return std::chrono::ceil<std::chrono::days>(at.time_since_epoch()).count();
}

// The days whose midnight lies in `interval`, added up by category: each
// day counts once however the range is cut.
std::vector<DayTimelineCategory> sumOfDays(const DateInterval& interval) {
    // From 06:00 on day 1 to 06:00 on day 3 the loop takes days 2 and 3. A range starting at that
    // end begins with day 4, so neighbouring ranges neither share nor lose a day. An empty range
    // gives no rows at all.
    std::vector<DayTimelineCategory> sum;
    for (auto day = dayOf(interval.start); day < dayOf(interval.end); ++day) {
        for (const auto& row : dayFigures(day)) {
            auto found = std::find_if(sum.begin(), sum.end(),
                                      [&](const DayTimelineCategory& c) { return c.category == row.category; });
            if (found == sum.end()) {
                sum.push_back(row);
            } else {
                found->bytes += row.bytes;
                found->fileCount += row.fileCount;
            }
        }
    }
    // Largest first, which explain() relies on for its headline. Categories of equal size keep the
    // order of dayFigures(), so the result is the same on each run.
    std::stable_sort(sum.begin(), sum.end(),
                     [](const DayTimelineCategory& a, const DayTimelineCategory& b) { return a.bytes > b.bytes; });
    return sum;
}

// Walks the range bucket by bucket, each step starting at the end of the last bucket, so the
// buckets join without gaps. The walk ends only because a bucket's end lies after the moment it
// was asked for.
DayTimeline timeline(const std::string& scanId, const DateInterval& interval, FileDateField field,
                     DateBucketGranularity granularity, const Calendar& calendar) {
    DayTimeline out;
    out.scanId = scanId;
    out.field = field;
    out.granularity = granularity;
    out.interval = interval;
    for (Date at = interval.start; at < interval.end;) {
        const DateInterval b = bucket(granularity, at, calendar);
        DayTimelineBucket row;
        row.start = b.start;
        row.end = b.end;
        // The row keeps the whole bucket's dates but counts only the part inside the range. For a
        // range starting on the 15th, the month's row starts on the 1st and adds up days from the
        // 15th on; without the cut the chart would exceed sideOf() for the same range.
        row.byCategory = sumOfDays({std::max(b.start, interval.start), std::min(b.end, interval.end)});
        for (const auto& c : row.byCategory) {
            row.bytes += c.bytes;
            row.fileCount += c.fileCount;
        }
        out.buckets.push_back(row);
        at = b.end;
    }
    return out;
}

DateRangeSide sideOf(const DateInterval& interval) {
    DateRangeSide side;
    for (const auto& c : sumOfDays(interval)) {
        side.allocSize += c.bytes;
        side.fileCount += c.fileCount;
        side.byCategory.push_back({c.category, c.bytes, c.fileCount});
    }
    return side;
}

// One category's files among the days of `interval`.
DayTimelineCategory filesOf(const DateInterval& interval, Category category) {
    for (const auto& row : sumOfDays(interval))
        if (row.category == category) return row;
    // A range without days has no row for the category; the zero row lets folderOf() work on it
    // all the same.
    return {category, 0, 0};
}

// A part of a category's files as a folder of the range holds it.
DatedFolderRow folderOf(std::string path, const DayTimelineCategory& files, int percent, std::int64_t outside) {
    // Multiplied before dividing, since integer division of the percentage first would give 0.
    // With 60 percent, 40 MB in 2 files become 24 MB in 1 file, the count being rounded down.
    return {std::move(path), files.bytes * percent / 100, outside, files.fileCount * percent / 100, 0};
}

}  // namespace

TimeRangePageWorld::TimeRangePageWorld(QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>()) {
    // The counter is a member of the world, reached through a plain pointer, so no extent read may
    // outlive the world; the destructor waits for the pool for that reason.
    shared_->extentReads = &extentReads_;
    const std::filesystem::path folder = dir_.path().toStdString();
    store_ = std::make_shared<IndexStore>(folder / "index.sqlite");
    AppStateEnvironment environment{UserDefaults(folder / "defaults.json"), HomeFolder::path(), &pool_, {}};
    state_ = std::make_unique<VelmoraAppState>(store_, std::move(environment));

    // The reads hold the shared flags by value and not the world, so a copy of them in a store
    // keeps the flags alive, and a later scene() changes what the same reads answer.
    const auto shared = shared_;
    TimeRangeStore::Reads reads;
    reads.hasAddedDates = [shared](IndexStore&, const std::string&) { return shared->hasAdded.load(); };
    reads.dateExtent = [shared](IndexStore&, const std::string&, FileDateField,
                                const TimeRangeStore::Root&) -> std::optional<DateInterval> {
        // Counted before the wait, so a test can see that a read has begun while it is still held.
        ++*shared->extentReads;
        if (shared->holdExtent) shared->wait();
        // Looked at after the wait, so a held read answers by the scene in force when it is let
        // go.
        if (shared->noDates) return std::nullopt;
        // The clock is read once for both ends, which makes the extent exactly 365 days long.
        const Date end = now();
        return DateInterval{end - std::chrono::hours(24 * 365), end};
    };
    reads.dayTimeline = [](IndexStore&, const std::string& scanId, const DateInterval& interval,
                           FileDateField field, DateBucketGranularity granularity,
                           const TimeRangeStore::Root&, const Calendar& calendar) {
        return timeline(scanId, interval, field, granularity, calendar);
    };
    // The scene with two roots compares with an earlier scan.
    reads.treeDiff = [shared](IndexStore&, const std::string&) {
        // Both returns name the optional type, because a lambda without a declared return type
        // needs them to be the same.
        if (!shared->twoRoots) return std::optional<TreeDiff>();
        const std::string home = HomeFolder::path();
        const auto row = [](std::string path, std::int64_t before, std::int64_t after) {
            TreeDiffRow out;
            out.path = std::move(path);
            out.beforeBytes = before;
            out.afterBytes = after;
            out.beforeFiles = before > 0 ? 10 : 0;
            out.afterFiles = after > 0 ? 10 : 0;
            return out;
        };
        TreeDiff diff;
        diff.beforeBytes = 60'000 * MB;
        diff.afterBytes = 62'400 * MB;
        // What the rows below leave of the 2.4 GB growth.
        diff.unlistedDeltaBytes = 200 * MB;
        // The rows add up with the totals: 2,600 + 900 MB grown, less 1,100 + 200 MB shrunk, is
        // 2,200 MB, and the unlisted 200 MB complete the 2,400 MB between before and after.
        // Changing one row means changing the unlisted figure too.
        diff.grew = {row(home + "/Videos/Export", 0, 2'600 * MB),
                     row(home + "/Downloads", 3'000 * MB, 3'900 * MB)};
        diff.shrank = {row(home + "/.cache/old", 1'100 * MB, 0), row("/", 9'000 * MB, 8'800 * MB)};
        return std::optional<TreeDiff>(diff);
    };
    reads.breakdown = [shared](IndexStore&, const std::string&, const DateInterval& interval,
                               FileDateField field, const TimeRangeStore::Root&) {
        if (shared->holdResults) shared->wait();
        // Thrown after the hold, from inside the read, so the store meets it as a read that
        // failed.
        if (shared->failResults) throw std::runtime_error("The index is busy.");
        DateRangeBreakdown breakdown;
        breakdown.field = field;
        breakdown.interval = interval;
        // The same days as the chart's buckets.
        breakdown.inRange = sideOf(interval);
        // The categories must add up to the totals in front of them: 30,000 + 10,800 MB and 50,000
        // + 2,000 files. These figures stay the same whatever range is asked for.
        breakdown.outside = {
            40'800 * MB,
            52'000,
            {{Category::documents, 30'000 * MB, 50'000}, {Category::media, 10'800 * MB, 2'000}}};
        breakdown.undated = {950, 12, {}};
        return breakdown;
    };
    reads.largestFiles = [](IndexStore&, const std::string&, const DateInterval& interval, FileDateField,
                            bool inRange, const TimeRangeStore::Root&, int) {
        const std::string home = HomeFolder::path();
        std::vector<DatedFileRow> rows;
        // Inside files are the largest videos of the range's last days with
        // 700 MB of media (each day's two files), dated that day; outside
        // ones lie before it.
        if (inRange) {
            const char* names[] = {"Videos/Export/holiday-cut.mp4", "Videos/Export/holiday-raw.mkv",
                                   "Videos/Screencasts/talk.webm"};
            std::int64_t next = 0;
            // Goes back from the last day whose midnight is in the range. Sizes fall by 25 MB a
            // row, 480, 455 and 430 MB, each fitting into its day's 700 MB. A range of 12 days
            // holds two such days and so gives two rows; the limit of 3 also keeps the index
            // inside the names.
            for (auto day = dayOf(interval.end) - 1; day >= dayOf(interval.start) && next < 3; --day) {
                if (day % 6 != 0) continue;
                rows.push_back(DatedFileRow{home + "/" + names[next], (480 - 25 * next) * MB,
                                            Date(std::chrono::days(day)), Category::media});
                ++next;
            }
        } else {
            // Both are dated from the range's start, 20 and 110 days before it, so they stay
            // outside however the range is moved.
            rows.push_back(DatedFileRow{home + "/Documents/old-backup.tar", 3'200 * MB,
                                        Date(interval.start - std::chrono::hours(24 * 20)), Category::documents});
            rows.push_back(DatedFileRow{home + "/Music/archive.flac", 2'500 * MB,
                                        Date(interval.start - std::chrono::hours(24 * 110)), Category::media});
        }
        return rows;
    };
    reads.datedFolders = [](IndexStore&, const std::string&, const DateInterval& interval, FileDateField,
                            const TimeRangeStore::Root& root, int, int) {
        const std::string home = HomeFolder::path();
        // The folders lie under the home folder, the first root: the
        // exports hold the two largest videos and more of the range's media,
        // the downloads a part of its other files.
        if (root && *root != home) return std::vector<DatedFolderRow>{};
        // Thirty days hold five days with 700 MB of media and 25 with 40 MB, 4,500 MB in 60 files,
        // so the exports show 2,700 MB in 36 files. The shares follow the range, while the sizes
        // outside it are fixed.
        return std::vector<DatedFolderRow>{
            folderOf(home + "/Videos/Export", filesOf(interval, Category::media), 60, 800 * MB),
            folderOf(home + "/Downloads", filesOf(interval, Category::other), 70, 6'000 * MB)};
    };
    // A growth event in the range, attributed and complete; with the
    // strips scene also one partial with more attributed than it grew, and
    // one pending without an attribution. They happened some days ago, in
    // the last 30 days, whatever the window read (only those inside it).
    reads.growthEvents = [shared](IndexStore&, Date from, Date to) {
        const std::string home = HomeFolder::path();
        const Date today = now();
        const auto event = [&](std::int64_t id, double daysAgo, std::int64_t grew, AttributionState state) {
            GrowthEvent out;
            out.id = id;
            // The cast is needed because a fractional count of days, such as 4.5, does not convert
            // to a whole-numbered time by itself.
            out.openedAt = today - std::chrono::duration_cast<std::chrono::microseconds>(
                                       std::chrono::duration<double, std::ratio<86'400>>(daysAgo));
            // The event with id 3 stays open for 50 hours, so it spans more than two days; the
            // others close after 6 hours.
            out.closedAt = out.openedAt + std::chrono::hours(id == 3 ? 50 : 6);
            out.deltaBytes = grew;
            out.attributionState = state;
            return out;
        };
        const auto rows = [&](std::vector<std::pair<std::string, std::int64_t>> folders) {
            std::vector<GrowthAttributionRow> out;
            for (auto& [path, bytes] : folders) {
                GrowthAttributionRow row;
                row.path = home + "/" + path;
                row.deltaBytes = bytes;
                out.push_back(row);
            }
            return out;
        };
        // The folders explain 2,600 + 900 + 240 = 3,740 of the 4,200 MB, so even the complete
        // event leaves 460 MB without a folder.
        GrowthEvent complete = event(3, 11, 4'200 * MB, AttributionState::complete);
        GrowthAttribution attributed(AttributionState::complete,
                                     rows({{"Videos/Export", 2'600 * MB},
                                           {"Downloads", 900 * MB},
                                           {".cache/mozilla/firefox", 240 * MB}}),
                                     complete.deltaBytes, complete.openedAt);
        // Set before jsonString() is called: the event keeps only that text, and a later change to
        // the attribution would not reach it.
        attributed.indexedAt = complete.openedAt - std::chrono::hours(24 * 11);
        complete.attributionJSON = attributed.jsonString();
        // Here the folders come to 3,000 MB against a growth of 2,000 MB.
        GrowthEvent partial = event(4, 18, 2'000 * MB, AttributionState::partial);
        partial.attributionJSON =
            GrowthAttribution(
                AttributionState::partial,
                rows({{"Projects/app/build", 2'500 * MB}, {"Projects/app/node_modules", 500 * MB}}),
                partial.deltaBytes, partial.openedAt)
                .jsonString();
        GrowthEvent pending = event(5, 4.5, 1'100 * MB, AttributionState::pending);
        std::vector<GrowthEvent> events{complete};
        if (shared->manyEvents) events = {complete, partial, pending};
        // The window includes its start but not its end, and only the opening time counts. The
        // event opened 11 days ago is missing from a window of the last 10 days, although it
        // closed about 9 days ago.
        std::erase_if(events, [&](const GrowthEvent& e) { return e.openedAt < from || !(e.openedAt < to); });
        return events;
    };
    reads.growthEvent = [](IndexStore&, std::int64_t) { return std::optional<GrowthEvent>(); };
    state_->setTimeRange(std::make_shared<TimeRangeStore>(reads));
    // Keeps a copy of the reads, so that bumpRevision() can build another store answering from the
    // same flags.
    renewTimeRange_ = [this, reads] { state_->setTimeRange(std::make_shared<TimeRangeStore>(reads)); };
    // Starts from the index's own reads and replaces the root paths alone, so the rest of the map
    // still reads the world's index.
    StorageMapStore::Reads maps = StorageMapStore::Reads::index();
    maps.rootPaths = [shared](IndexStore&, const std::string&) {
        if (shared->twoRoots) return std::vector<std::string>{"/", HomeFolder::path(), "/srv/data"};
        return std::vector<std::string>{HomeFolder::path()};
    };
    state_->setStorageMap(std::make_shared<StorageMapStore>(maps, HomeFolder::path()));
}

TimeRangePageWorld::~TimeRangePageWorld() {
    // Held reads are let go before the pool is waited for; the other way round the wait would
    // never end. The state goes last, when no task is left on the pool.
    shared_->released = true;
    shared_->gate.release(64);
    pool_.waitForDone();
    state_.reset();
}

QObject* TimeRangePageWorld::stateObject() const {
    return state_.get();
}

void TimeRangePageWorld::scene(const QString& name) {
    // Each flag is set from the name, so a scene also undoes the one before it, and a name not
    // listed here gives the plain page. This comes before the scan is set below, since reads
    // started by that already look at the flags.
    shared_->holdExtent = name == QStringLiteral("loading");
    shared_->holdResults = name == QStringLiteral("reading");
    shared_->noDates = name == QStringLiteral("noDated");
    shared_->failResults = name == QStringLiteral("failed");
    shared_->hasAdded = name == QStringLiteral("added");
    shared_->twoRoots = name == QStringLiteral("added");
    shared_->manyEvents = name == QStringLiteral("strips");
    // Leaves the state's scans as they are and sends no signal, so a fresh world shows a page
    // without a scan.
    if (name == QStringLiteral("none")) return;
    ScanSummary summary;
    summary.scanId = "7F3A2C91-0B5E-4D2A-9C1F-2E6B8A4D0C11";
    summary.rootPaths = {HomeFolder::path()};
    if (shared_->twoRoots) summary.rootPaths.push_back("/srv/data");
    // The list comes first, so the current id names a scan the state already has.
    state_->setScans({summary});
    state_->setCurrentScanId(summary.scanId);
    Q_EMIT changed();
}

void TimeRangePageWorld::settle() {
    // An answer can start the next read (the window after the extent, the
    // events after the window): a few rounds reach the end of the chain.
    for (int round = 0; round < 4; ++round) {
        // Waiting comes before delivering, as a finished read posts its answer to this thread. The
        // wait has no time limit, so it does not return while a read on the pool is held.
        pool_.waitForDone();
        QCoreApplication::sendPostedEvents();
    }
}

void TimeRangePageWorld::explain(QObject* object) const {
    auto* controller = qobject_cast<ExplainGrowthController*>(object);
    if (!controller || !controller->subject().canConvert<GrowthExplainSubject>()) return;
    const auto subject = controller->subject().value<GrowthExplainSubject>();
    // Only a subject about a period is explained; another object or another kind of subject leaves
    // the controller untouched.
    if (!subject.period) return;
    const std::string home = HomeFolder::path();
    const auto& interval = subject.period->interval;
    GrowthExplanation made;
    made.subject = GrowthSubject::period(interval, subject.period->field);
    const struct {
        Category category;
        const char* label;
        std::string path;
    } parts[] = {{Category::media, "Videos", home + "/Videos/Export"},
                 {Category::devCache, "Developer caches", home + "/.npm"},
                 {Category::apps, "Apps", home + "/.local/share/flatpak"}};
    // Every category adds to the total, but only the three with a part count as explained. For day
    // 20000 alone the total is 495 MB, of which apps, caches and media explain 480 MB, and the 15
    // MB of other files remain unexplained. The headline then names apps and developer caches.
    for (const auto& row : sideOf(interval).byCategory) {
        made.totalBytes += row.totalAllocSize;
        for (const auto& part : parts) {
            if (part.category != row.category) continue;
            made.groups.push_back({part.label, row.totalAllocSize, GrowthExplanationSource::hotFolder, row.fileCount});
            GrowthExplainedItem item;
            item.path = part.path;
            item.deltaBytes = row.totalAllocSize;
            item.label = part.label;
            made.items.push_back(item);
            made.explainedBytes += row.totalAllocSize;
        }
    }
    made.unexplainedBytes = made.totalBytes - made.explainedBytes;
    // The headline names the two largest groups (the days' categories come
    // largest first), as the bar below shows them.
    std::string names;
    for (std::size_t i = 0; i < std::min<std::size_t>(2, made.groups.size()); ++i) {
        // A copy is changed, so the group's own label keeps its capital. The character passes
        // through unsigned char because std::tolower is undefined for negative values.
        std::string label = made.groups[i].label;
        label[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(label[0])));
        names += (i == 0 ? "" : " and ") + label;
    }
    made.headline = "Mostly " + names + ", " + ByteUnits::format(made.totalBytes, " ") + " in this period.";
    controller->showExplanation(std::move(made));
}

void TimeRangePageWorld::bumpRevision() {
    // The new store is in place before the revision changes, so reads started by the change go to
    // it and find none of the old store's answers.
    renewTimeRange_();
    state_->setIndexRevision(state_->indexRevision() + 1);
}

}  // namespace velmora::test

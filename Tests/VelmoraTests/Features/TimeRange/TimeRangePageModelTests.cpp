// The Time Range page's state and loads over an application state whose
// time range and storage map stores run scripted reads (counted, each able
// to fail) on the pool, and a clock the test moves for the results' pause:
// the bodies and the "Reading" status, the first show, a burst of commits,
// scans starting and ending, the field a scan settles, the roots offered,
// failed results and timelines, remembered timelines, pending events, and
// answers that arrive for keys no longer current. Europe/Berlin.
#include <atomic>
#include <map>
#include <mutex>
#include <semaphore>
#include <set>
#include <stdexcept>

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "BerlinDays.hpp"
#include "DateRange/DateSeconds.hpp"
#include "DelayedCallClock.hpp"
#include "Features/TimeRange/TimeRangePageModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/QtPath.hpp"
#include "ScanFixture.hpp"
#include "State/ActiveSheet.hpp"
#include "State/LedgerModel.hpp"
#include "State/StorageMapStore.hpp"
#include "State/TimeRangeStore.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

using Page = TimeRangePageModel;
using Root = TimeRangeStore::Root;

// Index reads as the test scripts them; every call counted.
struct Script {
    // Held by the reads that copy or append to the shared lists, because they run on pool threads.
    // The test thread sets and inspects the script without it, after a settle has drained the
    // pool; a test that changes these fields while a read is running would need the lock too.
    std::mutex lock;
    bool hasAdded = true;
    // Ends at noon on June 10, two days before the world's clock. The presets count back from this
    // last dated day and not from today, so the 30 day range expected below is May 12 to June 10
    // (20 days of May and 10 of June).
    std::optional<DateInterval> extent = DateInterval{berlinDay(2026, 1, 1), berlinDay(2026, 6, 10, 12)};
    std::vector<std::string> roots{"/home/u"};
    std::atomic<bool> failResults{false}, failTimeline{false};
    // The next timeline read waits for `gate`.
    std::atomic<bool> holdTimeline{false};
    // Starts at zero, so the read that takes it blocks until the test releases it. A test that
    // holds a timeline must release the gate before it settles, since settling waits for the pool
    // and the pool would wait for the gate.
    std::binary_semaphore gate{0};
    // The span of the timelines answered, in place of the one asked.
    std::optional<DateInterval> timelineSpan;
    // Count the reads that reach the script. An answer a store gives from its own memo doesn't
    // come through here, so an unchanged count shows a memo answer and a higher one shows a new
    // read.
    std::atomic<int> extents{0}, timelines{0}, results{0}, diffs{0}, events{0};
    std::vector<DateInterval> resultIntervals;
    std::vector<FileDateField> extentFields;
    std::set<Root> folderRoots;
    std::vector<GrowthEvent> stored;
    std::vector<DatedFileRow> insideFiles;
    std::vector<DatedFileRow> outsideFiles;
    // The files the breakdown counts inside the range.
    std::int64_t insideFileCount = 0;
    // The timelines' stored buckets (the rest of the span reads as empty).
    std::vector<DayTimelineBucket> buckets;

    // The lambdas keep a pointer to this script, so it must outlive the stores' running reads.
    // Calling this again gives a second store the same data and the same counters, which is how a
    // renewed store's reads are told from those before it.
    TimeRangeStore::Reads reads() {
        TimeRangeStore::Reads r;
        r.hasAddedDates = [this](IndexStore&, const std::string&) { return hasAdded; };
        r.dateExtent = [this](IndexStore&, const std::string&, FileDateField field, const Root&) {
            ++extents;
            std::lock_guard guard(lock);
            extentFields.push_back(field);
            return extent;
        };
        r.dayTimeline = [this](IndexStore&, const std::string& scanId, const DateInterval& interval,
                               FileDateField field, DateBucketGranularity granularity, const Root&,
                               const Calendar&) {
            ++timelines;
            // The exchange clears the flag as it reads it, so one timeline read is held and those
            // after it run through. With a plain load, the read that replaces the held one could
            // block as well, and one release of the gate would not free both.
            if (holdTimeline.exchange(false)) gate.acquire();
            // Thrown after the count went up, so a failed read is still counted. The throw also
            // comes before anything is built, leaving the store no partial timeline to remember.
            if (failTimeline) throw std::runtime_error("The index is busy.");
            DayTimeline timeline;
            timeline.scanId = scanId;
            timeline.field = field;
            timeline.granularity = granularity;
            // A test can make the store answer for a longer span than the page asked for; the 401
            // day case uses this to go past the limit on bars.
            timeline.interval = timelineSpan.value_or(interval);
            timeline.buckets = buckets;
            return timeline;
        };
        r.treeDiff = [this](IndexStore&, const std::string&) {
            ++diffs;
            // An empty value is an answer, not a failure: the read ended and no difference is
            // stored. The page then counts the difference as loaded and shows its unavailable
            // note.
            return std::optional<TreeDiff>();
        };
        r.breakdown = [this](IndexStore&, const std::string&, const DateInterval& interval,
                             FileDateField field, const Root&) {
            // Counted and recorded before the scripted failure, so the interval of a failing query
            // can be inspected too. The count alone tells how many queries left the page after a
            // burst of commits.
            ++results;
            {
                std::lock_guard guard(lock);
                resultIntervals.push_back(interval);
            }
            if (failResults) throw std::runtime_error("The index is busy.");
            DateRangeBreakdown breakdown;
            breakdown.field = field;
            breakdown.interval = interval;
            breakdown.inRange.fileCount = insideFileCount;
            return breakdown;
        };
        r.largestFiles = [this](IndexStore&, const std::string&, const DateInterval&, FileDateField,
                                bool inRange, const Root&, int) {
            std::lock_guard guard(lock);
            // Both sides come from one read, told apart by the flag. The rows are copied while the
            // lock is held and keep the order the test gave them, which tests that look up a row
            // by its index depend on.
            return inRange ? insideFiles : outsideFiles;
        };
        r.datedFolders = [this](IndexStore&, const std::string&, const DateInterval&, FileDateField,
                                const Root& root, int, int) {
            std::lock_guard guard(lock);
            // A set, because the same root may be read more than once as ranges change. The test
            // compares which roots were asked for, not how often.
            folderRoots.insert(root);
            return std::vector<DatedFolderRow>{};
        };
        // The two dates are ignored and the whole list is returned, events outside the asked span
        // included. Leaving those out of a range is therefore the page's own work, which the
        // derived lists test relies on.
        r.growthEvents = [this](IndexStore&, Date, Date) {
            ++events;
            std::lock_guard guard(lock);
            return stored;
        };
        // Looks up one event for a pending id. An id that isn't in the script gives an empty value
        // and not an exception, which is the case the unknown id 99 goes through.
        r.growthEvent = [this](IndexStore&, std::int64_t id) -> std::optional<GrowthEvent> {
            std::lock_guard guard(lock);
            for (const auto& event : stored)
                if (event.id == id) return event;
            return std::nullopt;
        };
        return r;
    }
};

// The event closes 30 hours after it opens, so it always reaches into a later day. Opened June 3
// at 20:00, it closes June 5 at 02:00, and the range made from it runs June 3 to June 5. Tests
// that need another end overwrite closedAt.
GrowthEvent growthEvent(std::int64_t id, Date opened, WatchEventKind kind = WatchEventKind::growth,
                        std::int64_t grew = 2'000'000'000) {
    GrowthEvent event;
    event.id = id;
    event.kind = kind;
    event.openedAt = opened;
    event.closedAt = opened + std::chrono::hours(30);
    event.deltaBytes = grew;
    return event;
}

// One application state with its page. The order of the members matters: they are destroyed from
// the last to the first, so the page goes before the state it points to. The script goes before
// the pool, which is why the destructor has to wait for the pool's reads itself.
struct PageWorld {
    TempHome home;
    TempDir data;
    TempDefaults files;
    QThreadPool pool;
    TestClock clock;
    Script script;
    std::shared_ptr<IndexStore> store;
    std::unique_ptr<VelmoraAppState> state;
    std::unique_ptr<Page> page;
    // Two days after the last dated file, so a range that ends at the data (June 10) can be told
    // from one that ends today (June 12).
    const Date now = berlinDay(2026, 6, 12, 15);

    PageWorld() {
        store = std::make_shared<IndexStore>(data.path() / "index.sqlite");
        AppStateEnvironment environment{files.defaults(), home.path().string(), &pool, {}};
        // The state and the page take their delayed calls from the same clock. Time stands still
        // until a test advances it, so no delayed call on this clock fires because a machine is
        // slow.
        environment.schedule = clock.schedule();
        environment.makeDocker = &RecordingDocker::make;
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
        state->setTimeRange(std::make_shared<TimeRangeStore>(script.reads(), berlin()));
        // Starts from the real index reads and replaces the root paths alone. The other storage
        // map reads still go to the index file in the temporary folder, while the time range reads
        // are all scripted.
        StorageMapStore::Reads maps = StorageMapStore::Reads::index();
        maps.rootPaths = [this](IndexStore&, const std::string&) {
            std::lock_guard guard(script.lock);
            return script.roots;
        };
        state->setStorageMap(std::make_shared<StorageMapStore>(maps, home.path().string()));
        // Every world starts with one scan already chosen. A test that needs other roots sets the
        // script's roots and calls scan again before it shows the page, because the page reads
        // them when it loads.
        scan("s1", {"/home/u"});
    }

    // The pool's reads use the script: they end before it goes.
    ~PageWorld() { pool.waitForDone(); }

    // Puts the scan in the list before making it current, so the current id names a scan whose
    // roots can be found. The list is replaced, not extended: a world knows one scan at a time.
    void scan(const std::string& id, std::vector<std::string> rootPaths) {
        ScanSummary summary;
        summary.scanId = id;
        summary.rootPaths = std::move(rootPaths);
        state->setScans({summary});
        state->setCurrentScanId(id);
    }

    // Builds the page and lets its first loads finish, but leaves the clock alone. On return the
    // extent and timeline are there while the results still wait for their pause; tests that need
    // results call pause next.
    Page& show() {
        page = std::make_unique<Page>(state.get(), Page::Services{clock.schedule(), [this] { return now; }},
                                      berlin());
        settle();
        return *page;
    }

    // One round isn't enough, because an answer delivered by the event loop can start the next
    // read on the pool. Each round drains the pool and then delivers what it posted; six rounds
    // cover the chain of loads the page makes here. The clock doesn't move.
    void settle() {
        for (int i = 0; i < 6; ++i) {
            pool.waitForDone();
            QCoreApplication::processEvents();
        }
    }

    // Moves the clock past the results' pause and lets the reads answer.
    void pause() {
        // Just over the page's pause: the first show test finds no query after 240 ms, and 260 ms
        // is enough to start one. The settle after it carries the query to its answer.
        clock.advance(std::chrono::milliseconds(260));
        settle();
    }
};

}  // namespace

// Most slots build their own PageWorld, some of them several, so no memo, count or clock time
// passes from one case to the next. The usual course is to script the reads, show the page, let
// the pause pass, change something and settle again. What a call changes at once is checked before
// the settle, and what a read brings is checked after it.
class TimeRangePageModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bodiesAndReading() {
        PageWorld world;
        world.state->setCurrentScanId(std::nullopt);
        auto& page = world.show();
        QCOMPARE(page.body(), Page::Body::noScan);
        QVERIFY(!page.reading());
        // The key is the scan's id, a bar and whether a scan is running. Without a scan the part
        // before the bar is empty; with one running it reads "s1|true", as a later test checks.
        QCOMPARE(page.scanKey(), std::string("|false"));

        // A scan running shows the no-scan body and no "Reading", whatever is loading.
        world.state->setCurrentScanId("s1");
        // Set right after the scan became current, with no settle between. The loads for that scan
        // are therefore still under way when the running scan replaces their key, and their
        // answers arrive during the settle below.
        world.state->setWorkflow(WorkflowState::running({}));
        QCOMPARE(page.body(), Page::Body::noScan);
        QVERIFY(!page.reading());
        world.settle();
        QVERIFY(!page.cells().extentLoaded);
        // The prepare the scan superseded lands late: its roots are not taken.
        QVERIFY(page.cells().storedRoots.empty());
        QVERIFY(!page.cells().diffLoaded);

        world.state->setWorkflow(WorkflowState::idle());
        // Checked before any settle: the change to idle starts the loads in the same call, so the
        // page goes straight from the no-scan body to loading without showing an empty page
        // between.
        QCOMPARE(page.body(), Page::Body::loading);
        QVERIFY(page.reading());
        world.settle();
        QCOMPARE(page.body(), Page::Body::full);
        // The results wait for their pause before they read.
        QVERIFY(!page.reading());
        // Advances the clock by hand instead of calling pause, because pause would also deliver
        // the answer. Only here, between the query's start and its end, can the loading state of
        // the results be seen.
        world.clock.advance(std::chrono::milliseconds(260));
        QVERIFY(page.cells().resultsLoading);
        QVERIFY(page.reading());
        world.settle();
        QVERIFY(!page.reading());

        // No dated file: the message follows the field.
        PageWorld empty;
        // No extent means the scan has no file with a date in this field. Without it there are no
        // days to place a window on, so the window stays empty and no events are listed.
        empty.script.extent.reset();
        auto& none = empty.show();
        QCOMPARE(none.body(), Page::Body::noDated);
        QCOMPARE(none.noDatedMessage(), QStringLiteral("Switch to Modified, or rescan."));
        none.setField(FileDateField::modified);
        empty.settle();
        QCOMPARE(none.noDatedMessage(), QStringLiteral("No readable modification dates."));
        QVERIFY(!none.window().has_value());
        QVERIFY(none.cells().events.empty());
    }

    // The text is built from the words passed in, so the macOS wording can be checked on another
    // system. The words of the running system are expected to describe birth times and the rule
    // for moves within one disk, with no mention of Finder.
    void pageInfoInThisSystemsWords() {
        const std::string mac = Page::info(PlatformWords::macOS());
        QVERIFY(mac.find("(Finder's Date Added)") != std::string::npos);
        QVERIFY(mac.find("Moving or copying a file counts as an addition on the day it moved.") !=
                std::string::npos);
        const std::string here = Page::info(PlatformWords::system());
        QVERIFY(here.find("Finder") == std::string::npos);
        QVERIFY(here.find("(the file's birth time)") != std::string::npos);
        QVERIFY(
            here.find("Copying a file, or moving it from another disk, counts as an addition on the day it "
                      "arrived; a move within one disk keeps its date.") != std::string::npos);
        QVERIFY(here.find("Deleted files never show on the timeline") != std::string::npos);
    }

    // The why card names only the growth places this system can find.
    void whyInfoInThisSystemsWords() {
        const std::string mac = Page::whyInfo(PlatformWords::macOS());
        QVERIFY(mac.starts_with("Known sources first: Xcode, simulators, Docker, node_modules, local models, "
                                "Photos, iCloud, Mail, backups, caches and every Velmora detector."));
        const std::string here = Page::whyInfo(PlatformWords::system());
        // The word is also passed as the failure message. Without it a failing loop would report
        // the same line for all six words and not say which one slipped into the text.
        for (const char* macOnly : {"Xcode", "simulators", "Photos", "iCloud", "Mail", "backups"})
            QVERIFY2(here.find(macOnly) == std::string::npos, macOnly);
        QVERIFY(here.starts_with("Known sources first: Docker, node_modules, local models,"));
        // The closing sentences are the same on both systems. Comparing the end of each text shows
        // that only the list of known sources varies with the words.
        for (const std::string& both : {mac, here}) {
            QVERIFY(both.ends_with("Reclaimable rows and their tiers come only from the detectors. The summary "
                                   "line is labeled with where it came from; AI never adds anything to a plan."));
        }
    }

    void firstShowCommitsThirtyDaysAndQueriesOnceAfterThePause() {
        PageWorld world;
        auto& page = world.show();
        QCOMPARE(page.cells().field, FileDateField::added);
        QCOMPARE(page.cells().hasAdded, std::optional<bool>(true));
        QCOMPARE(page.cells().preset, RangePreset::days30);
        // The last dated day counts as the thirtieth, so both ends are included. The range and the
        // committed range are the same here because no drag is under way.
        const DayRange thirty{berlinDay(2026, 5, 12), berlinDay(2026, 6, 10)};
        QCOMPARE(page.cells().committed, std::optional<DayRange>(thirty));
        QCOMPARE(page.cells().range, std::optional<DayRange>(thirty));
        QCOMPARE(page.cells().storedRoots, (std::vector<std::string>{"/home/u"}));
        QVERIFY(page.cells().timeline.has_value());
        // The key stored with the timeline equals the key of what the page now wants. While the
        // two differ, the timeline shown belongs to an older choice and its bars are held back.
        QCOMPARE(page.cells().loadedTimelineKey, std::optional<std::string>(page.timelineKey()));
        QVERIFY(page.cells().diffLoaded);
        QCOMPARE(world.script.results.load(), 0);
        // Still inside the pause, so no query may have left yet. Together with the next step the
        // clock stands 500 ms after the show, and a single query has run.
        world.clock.advance(std::chrono::milliseconds(240));
        world.settle();
        QCOMPARE(world.script.results.load(), 0);
        world.pause();
        QCOMPARE(world.script.results.load(), 1);
        QVERIFY(page.cells().results.has_value());

        // Three commits inside the pause: one query, for the last.
        page.setSelectedFiles({"/home/u/a"});
        // The commits fall at 0, 100 and 200 ms, and the loop ends at 300 ms, longer than the
        // pause. A pause that ran on from the first commit would have let a query out by then;
        // each commit has to start it again. The ticks set just before must already be gone after
        // the first commit.
        for (int i = 0; i < 3; ++i) {
            page.setCommitted(DayRange{berlinDay(2026, 6, 1 + i), berlinDay(2026, 6, 5)});
            QVERIFY(page.cells().selectedFiles.empty());
            world.clock.advance(std::chrono::milliseconds(100));
            world.settle();
        }
        world.pause();
        // One query from the first show and one for the whole burst. Its interval begins on June
        // 3, the start of the third commit (June 1 plus 2).
        QCOMPARE(world.script.results.load(), 2);
        QCOMPARE(world.script.resultIntervals.back().start, berlinDay(2026, 6, 3));
    }

    // Week and month buckets reach past today (Friday 12 June): a drag of the
    // end handle to the chart's right edge, or a click on the last bar, stops
    // at today, and the day count follows.
    void theChartNeverEndsTheRangeAfterToday() {
        const struct {
            const char* name;
            DateBucketGranularity granularity;
            bool click;
        } cases[] = {
            {"week, end handle dragged", DateBucketGranularity::week, false},
            {"month, end handle dragged", DateBucketGranularity::month, false},
            {"week, last bar clicked", DateBucketGranularity::week, true},
        };
        // A new world for each case, since a drag or click leaves a custom range behind that would
        // become the starting range of the next one.
        for (const auto& c : cases) {
            PageWorld world;
            auto& page = world.show();
            world.pause();
            page.setGranularityOverride(c.granularity);
            // The bars stay empty until a timeline of the new bucket size has arrived, so the
            // chart may be measured only after this settle.
            world.settle();
            auto& chart = page.histogram();
            // The plot, the scale and the handles are placed in pixels. The size has to be set
            // before any of them is asked for a position.
            chart.setChartWidth(700);
            chart.setChartHeight(210);
            QVERIFY2(!chart.bars().empty(), c.name);
            // Makes sure the case can fail at all: the last bar must end later than June 13 at
            // midnight, the end of today. June's month bucket, for example, ends on July 1, so an
            // end taken from the bar would lie after today.
            QVERIFY2(chart.bars().back().end > berlinDay(2026, 6, 13), c.name);
            const QRectF plot = chart.plotRect();
            const double y = plot.bottom() - 10;
            if (c.click) {
                // The middle of the last bar, today's week.
                const auto& last = chart.bars().back();
                // The midpoint is taken in time and then turned into pixels. A press and a release
                // at the same point, with no drag between, count as a click on the bar.
                const double middle =
                    chart.scale().x((secondsSince1970(last.start) + secondsSince1970(last.end)) / 2);
                chart.press(middle, y);
                chart.release(middle, y);
            } else {
                // The press has to land on the end handle itself, so its place is read from the
                // chart's band. The drag then goes in two steps, first a little to the right and
                // then 40 pixels past the plot, to a point where no bar lies.
                const double right = chart.band().value(QStringLiteral("right")).toDouble();
                chart.press(right, y);
                chart.dragTo(right + 20, y);
                chart.dragTo(plot.right() + 40, y);
                // Checked before the release: the range being dragged is already held at today,
                // not only the one committed afterwards.
                QCOMPARE(page.cells().range->end, berlinDay(2026, 6, 12));
                chart.release(plot.right() + 40, y);
            }
            QVERIFY2(page.cells().committed.has_value(), c.name);
            QCOMPARE(page.cells().committed->end, berlinDay(2026, 6, 12));
            QCOMPARE(page.cells().preset, RangePreset::custom);
            // Counted from the committed start, because a drag and a click leave different starts.
            // Both end days belong to the range, hence the one added: May 12 to June 12 are 31
            // days apart and make 32 days.
            const auto days = berlin().daysBetween(secondsSince1970(page.cells().committed->start),
                                                   secondsSince1970(berlinDay(2026, 6, 12))) +
                              1;
            const std::string summary = page.rangeSummary("en_US");
            QVERIFY2(summary.ends_with("· " + std::to_string(days) + " days"), summary.c_str());
        }
    }

    // A reclaim renews the time range store: the page reads its data again
    // and keeps what the user chose (the field, the range, the scope).
    void aReclaimRefreshesTheDataAndKeepsTheSelection() {
        // Two roots are needed for a scope to be chosen, and the chosen values all differ from
        // what a first show would set: the modified field, one root and a custom range. A page
        // that started over instead of refreshing would lose at least one of them.
        PageWorld world;
        world.script.roots = {"/", "/home/u", "/srv/data"};
        world.scan("s1", {"/home/u", "/srv/data"});
        auto& page = world.show();
        world.pause();
        page.setField(FileDateField::modified);
        page.setScope(std::string("/srv/data"));
        world.settle();
        const DayRange chosen{berlinDay(2026, 4, 2), berlinDay(2026, 5, 20)};
        // The preset is set first and then the range and the committed range, each through its own
        // setter. These setters don't tidy up the other values, so the test gives all three to
        // have a consistent custom choice.
        page.setPreset(RangePreset::custom);
        page.setRange(chosen);
        page.setCommitted(chosen);
        world.settle();
        world.pause();
        // Taken once everything has been read, so any rise after this comes from the renewal
        // alone.
        const int extents = world.script.extents.load();
        const int results = world.script.results.load();
        const int timelines = world.script.timelines.load();

        // A new store has nothing in its memo, so the same keys have to go to the script again. It
        // is in place before the index revision changes, so a page that loads on the revision
        // finds the new store and not the old one's remembered answers.
        world.state->setTimeRange(std::make_shared<TimeRangeStore>(world.script.reads(), berlin()));
        world.state->setIndexRevision(world.state->indexRevision() + 1);
        world.settle();
        world.pause();
        QCOMPARE(page.cells().field, FileDateField::modified);
        QCOMPARE(page.cells().scope, std::optional<std::string>("/srv/data"));
        QCOMPARE(page.cells().preset, RangePreset::custom);
        QCOMPARE(page.cells().range, std::optional<DayRange>(chosen));
        QCOMPARE(page.cells().committed, std::optional<DayRange>(chosen));
        // The selection didn't change, so with the old store these counts could have stayed as
        // they were. The rise shows that the same choice was read again.
        QVERIFY(world.script.extents.load() > extents);
        QVERIFY(world.script.timelines.load() > timelines);
        QVERIFY(world.script.results.load() > results);
        QCOMPARE(page.body(), Page::Body::full);
        QVERIFY(page.cells().results.has_value());
        QVERIFY(!page.reading());
    }

    void scansStartingAndEndingAndTheFieldTheySettle() {
        PageWorld world;
        // The scan holds no Date Added, so the field is forced onto added through the plain
        // setter, which accepts it. The control's own call refuses that choice, as a later test
        // shows; here the odd state is wanted, to see the next scan settle it.
        world.script.hasAdded = false;
        auto& page = world.show();
        page.setField(FileDateField::added);
        world.settle();
        QCOMPARE(page.cells().field, FileDateField::added);
        world.pause();

        world.state->setWorkflow(WorkflowState::running({}));
        // The key changes within the call, before any event is delivered. Answers asked for under
        // "s1|false" no longer match from this point on.
        QCOMPARE(page.scanKey(), std::string("s1|true"));
        world.settle();
        // A running scan empties the extent, results, timeline and difference together, so nothing
        // of the earlier data stays on show while the index is being changed.
        QVERIFY(!page.cells().extentLoaded);
        QVERIFY(!page.cells().results.has_value());
        QVERIFY(!page.cells().timeline.has_value());
        QVERIFY(!page.cells().diffLoaded);

        world.state->setWorkflow(WorkflowState::idle());
        world.settle();
        world.pause();
        // The scan has no Date Added: back on modified, everything loaded
        // again (the store answers from its memo).
        QCOMPARE(page.cells().field, FileDateField::modified);
        QCOMPARE(page.cells().hasAdded, std::optional<bool>(false));
        QVERIFY(page.cells().diffLoaded);
        // The difference was read once for this scan. The page dropped its own copy when the scan
        // started, but the store kept the answer, so loading it again costs no second read.
        QCOMPARE(world.script.diffs.load(), 1);
        QVERIFY(page.cells().timeline.has_value());
        QVERIFY(page.cells().extentLoaded);
        QVERIFY(page.cells().results.has_value());
    }

    // Each row gives the roots the index read returns, the roots the scan lists and the roots the
    // page should offer. In the second row "/data" is read but isn't one of the scan's roots, so
    // it is left out. The third row shows that an ancestor isn't dropped for being one: "/a" is
    // listed by the scan, so it stays beside "/a/b".
    void rootsOffered() {
        const struct {
            const char* name;
            std::vector<std::string> read;
            std::vector<std::string> stored;
            std::vector<std::string> expected;
        } rows[] = {
            {"one root", {"/home/u"}, {"/home/u"}, {"/home/u"}},
            {"roots under an ancestor",
             {"/data", "/data/a", "/data/b"},
             {"/data/a", "/data/b"},
             {"/data/a", "/data/b"}},
            {"nested roots", {"/a", "/a/b"}, {"/a", "/a/b"}, {"/a", "/a/b"}},
        };
        for (const auto& row : rows) {
            PageWorld world;
            world.script.roots = row.read;
            // Called before the page is shown, since the scan's list and the roots read have to be
            // in place when the page loads them.
            world.scan("s1", row.stored);
            auto& page = world.show();
            QVERIFY2(page.cells().storedRoots == row.expected, row.name);
            world.pause();
            // The folders are read for every offered root.
            QVERIFY2(world.script.folderRoots == std::set<Root>(row.expected.begin(), row.expected.end()),
                     row.name);
        }
    }

    void failuresKeepOrClear() {
        PageWorld world;
        auto& page = world.show();
        world.pause();
        QVERIFY(page.cells().results.has_value());
        QVERIFY(!page.cells().resultsFailed);
        world.script.failResults = true;
        // A range not asked for before, so the store can't answer from its memo and the scripted
        // failure is reached. The old results are cleared because they describe other days than
        // those now committed.
        page.setCommitted(DayRange{berlinDay(2026, 6, 1), berlinDay(2026, 6, 2)});
        world.pause();
        QVERIFY(!page.cells().results.has_value());
        QVERIFY(page.cells().resultsFailed);
        QVERIFY(!page.cells().resultsLoading);

        // A failed timeline keeps the one shown, with its key.
        const auto shownKey = page.cells().loadedTimelineKey;
        // The key was copied before this change. A month timeline hasn't been read yet, so the
        // request has to reach the failing script.
        world.script.failTimeline = true;
        page.setGranularityOverride(DateBucketGranularity::month);
        world.settle();
        QCOMPARE(page.cells().loadedTimelineKey, shownKey);
        QVERIFY(page.cells().timeline.has_value());
        QVERIFY(!page.cells().histogramLoading);

        // Back to a bucket size already read: shown from the memo, no loading.
        world.script.failTimeline = false;
        const int timelines = world.script.timelines.load();
        page.setGranularityOverride(std::nullopt);
        // Checked before the settle: a remembered timeline is shown within the call itself, with
        // its key, so the chart doesn't flicker through a loading state. The unchanged count after
        // the settle shows that no read was started behind it.
        QVERIFY(!page.cells().histogramLoading);
        QCOMPARE(page.cells().loadedTimelineKey, std::optional<std::string>(page.timelineKey()));
        world.settle();
        QCOMPARE(world.script.timelines.load(), timelines);
    }

    void pendingEvents() {
        PageWorld world;
        // One event of each kind. The low-space event opens June 7 at 09:00 and closes June 8 at
        // 15:00, yet the range made from it is June 7 alone: its closing time is not used, unlike
        // that of a growth event.
        world.script.stored = {growthEvent(4, berlinDay(2026, 6, 3, 20)),
                               growthEvent(5, berlinDay(2026, 6, 7, 9), WatchEventKind::lowFree)};
        auto& page = world.show();
        world.pause();
        QCOMPARE(page.cells().events.size(), std::size_t(2));

        // A low-space event: its day, no event selected, custom.
        world.state->setPendingGrowthEventId(5);
        world.settle();
        // The pending id is a request to be handled once. Clearing it keeps the same event from
        // being applied again and lets the same id be set later.
        QVERIFY(!world.state->pendingGrowthEventId().has_value());
        QCOMPARE(page.cells().committed,
                 std::optional<DayRange>(DayRange{berlinDay(2026, 6, 7), berlinDay(2026, 6, 7)}));
        QVERIFY(!page.cells().selectedEventId.has_value());
        QCOMPARE(page.cells().preset, RangePreset::custom);

        // A growth event already listed: selected, not added twice, its two days.
        world.state->setPendingGrowthEventId(4);
        world.settle();
        QCOMPARE(page.cells().selectedEventId, std::optional<std::int64_t>(4));
        // From the opening at June 3, 20:00 to the closing 30 hours later at June 5, 02:00,
        // widened to whole days.
        QCOMPARE(page.cells().committed,
                 std::optional<DayRange>(DayRange{berlinDay(2026, 6, 3), berlinDay(2026, 6, 5)}));
        QCOMPARE(page.cells().range, page.cells().committed);
        world.settle();
        // Counted after another settle, because the new range may bring a freshly read event list.
        // That list contains id 4 as well, and it must not stand beside the one already there.
        QCOMPARE(std::count_if(page.cells().events.begin(), page.cells().events.end(),
                               [](const GrowthEvent& e) { return e.id == 4; }),
                 std::ptrdiff_t(1));

        // An unknown id is cleared and changes nothing.
        const auto before = page.cells().committed;
        // The script has no event 99, so the lookup ends with an empty value. The id still has to
        // be cleared, or the page would keep a request it can't fulfil.
        world.state->setPendingGrowthEventId(99);
        world.settle();
        QVERIFY(!world.state->pendingGrowthEventId().has_value());
        QCOMPARE(page.cells().committed, before);

        // An id replaced while the first loads: only the second applies.
        world.state->setPendingGrowthEventId(4);
        // Set with no settle after the first, so the answer for 4 comes when 5 is already pending.
        // Before this the page had event 4 selected with June 3 to June 5, so both checks below
        // would fail if the first id were applied last, or if the second did not replace it.
        world.state->setPendingGrowthEventId(5);
        world.settle();
        QVERIFY(!page.cells().selectedEventId.has_value());
        QCOMPARE(page.cells().committed,
                 std::optional<DayRange>(DayRange{berlinDay(2026, 6, 7), berlinDay(2026, 6, 7)}));
    }

    void derivedLists() {
        constexpr std::int64_t GB = 1'000'000'000;
        const auto g = WatchEventKind::growth;
        PageWorld world;
        // An event belongs to the range when its span touches it, not only when it opens inside
        // it. This one closes on May 12 at 01:00, one hour into the range, and therefore counts.
        GrowthEvent touching = growthEvent(6, berlinDay(2026, 5, 10, 8), g, GB / 2);
        touching.closedAt = berlinDay(2026, 5, 12, 1);  // ends on the range's first day
        // Closes on May 11 at 23:00, one hour before the range starts. At 20 GB it is the largest
        // growth of all, so it would stand first in the list if it were let in by mistake.
        GrowthEvent before = growthEvent(7, berlinDay(2026, 5, 9, 8), g, 20 * GB);
        before.closedAt = berlinDay(2026, 5, 11, 23);
        world.script.stored = {growthEvent(1, berlinDay(2026, 6, 1), g, 5 * GB),
                               growthEvent(2, berlinDay(2026, 6, 2), g, 9 * GB),
                               growthEvent(3, berlinDay(2026, 6, 4), g, 9 * GB),
                               growthEvent(4, berlinDay(2026, 6, 6), g, GB),
                               growthEvent(5, berlinDay(2026, 6, 7), WatchEventKind::lowFree, 30 * GB),
                               touching,
                               before};
        auto& page = world.show();
        world.pause();
        std::vector<std::int64_t> ids;
        for (const auto& event : page.eventsInRange()) ids.push_back(event.id);
        // Largest first, the two 9 GB ones in their order; no low-space event.
        QCOMPARE(ids, (std::vector<std::int64_t>{2, 3, 1, 4, 6}));
        // Seven events are stored and one is a low-space event, which leaves six. This list isn't
        // limited to the range, so the event that ended before it is included.
        QCOMPARE(page.growthEvents().size(), std::size_t(6));
        // The chart marks the growth events only.
        QCOMPARE(page.histogram().markerItems().size(), qsizetype(6));

        // 45 day bars; the 30 of the range, the first starting on the range's first day.
        QCOMPARE(page.bars().size(), std::size_t(45));
        // The script gives no stored buckets, so these bars are days filled in as empty. The
        // window shown is wider than the range, 45 days against 30, and the bars of the range are
        // cut out of it.
        const auto inRange = page.rangeBars();
        QCOMPARE(inRange.size(), std::size_t(30));
        QCOMPARE(inRange.front().start, page.cells().committed->start);
        QCOMPARE(page.histogram().bars().size(), std::size_t(45));

        // A timeline loaded for another bucket size shows no bars.
        world.script.failTimeline = true;
        // The read for weeks fails and the day timeline is kept. Its days must not be drawn as
        // weeks, so the page and the chart show no bars although a timeline is present.
        page.setGranularityOverride(DateBucketGranularity::week);
        world.settle();
        QVERIFY(page.cells().timeline.has_value());
        QVERIFY(page.bars().empty());
        QVERIFY(page.rangeBars().empty());
        QVERIFY(page.histogram().bars().empty());

        // Nothing committed: no events in range.
        page.setCommitted(std::nullopt);
        QVERIFY(page.eventsInRange().empty());

        // A timeline of 401 filled buckets gives the oldest 400.
        PageWorld wide;
        // Runs from January 1, 2025 to February 6, 2026. Adding days as 24 hours is exact here,
        // because both ends lie in winter time and the two clock changes between them cancel out.
        // Of the 401 days the last one is cut off, so the first bar stays January 1, 2025.
        wide.script.timelineSpan =
            DateInterval{berlinDay(2025, 1, 1), berlinDay(2025, 1, 1) + std::chrono::hours(24 * 401)};
        auto& many = wide.show();
        QCOMPARE(many.bars().size(), std::size_t(400));
        QCOMPARE(many.bars().front().start, berlinDay(2025, 1, 1));
    }

    // The day list over the range's bars: only buckets with bytes, newest
    // first, each with at most three of its top folders ("/" named "/");
    // without rows no count for the header.
    void theDayListsRowsAndCount() {
        PageWorld world;
        // Given four top folders, one more than a row may list, so "/home/u/d" has to be missing
        // from the result.
        DayTimelineBucket busy{berlinDay(2026, 6, 5), berlinDay(2026, 6, 6), 4'000, 4, {}, {}};
        for (const char* folder : {"/home/u/a", "/home/u/b", "/home/u/c", "/home/u/d"})
            busy.topFolders.push_back({folder, 1'000, 1});
        // Later than the busy day but with far fewer bytes. It has to come first, which shows that
        // the rows are sorted by date and not by size. Its only folder is "/", a path with no last
        // part to take a name from.
        const DayTimelineBucket quiet{berlinDay(2026, 6, 7), berlinDay(2026, 6, 8), 50, 1, {},
                                      {{"/", 50, 1}}};
        world.script.buckets = {busy, quiet};
        auto& page = world.show();
        world.pause();
        const auto rows = page.dayRows();
        // The range has 30 bars, but only the two days with stored buckets make rows. June 6 lies
        // between them, is filled in as empty and is skipped.
        QCOMPARE(rows.size(), qsizetype(2));
        const auto newest = rows[0].toMap();
        const auto older = rows[1].toMap();
        QCOMPARE(newest.value(QStringLiteral("topFolder")).toString(), QStringLiteral("/"));
        QCOMPARE(newest.value(QStringLiteral("folders")).toList().size(), qsizetype(1));
        QStringList paths;
        for (const auto& folder : older.value(QStringLiteral("folders")).toList())
            paths << folder.toMap().value(QStringLiteral("path")).toString();
        QCOMPARE(paths, (QStringList{QStringLiteral("/home/u/a"), QStringLiteral("/home/u/b"),
                                     QStringLiteral("/home/u/c")}));
        QCOMPARE(page.dayList().value(QStringLiteral("count")).toString(), QStringLiteral("2 days"));

        PageWorld empty;
        auto& none = empty.show();
        empty.pause();
        QVERIFY(none.dayRows().isEmpty());
        // An empty text and not "0 days": the header leaves the count out when there is nothing to
        // count.
        QVERIFY(none.dayList().value(QStringLiteral("count")).toString().isEmpty());
    }

    // The side card's file count reads "1 file", not "1 files".
    void theSideCardCountsOneFile() {
        // Zero takes the plural like two does, so the singular has to depend on exactly one and
        // not on "fewer than two".
        for (const auto& [count, label] :
             {std::pair{1, "file"}, std::pair{2, "files"}, std::pair{0, "files"}}) {
            PageWorld world;
            world.script.insideFileCount = count;
            auto& page = world.show();
            world.pause();
            QCOMPARE(page.insideSide().value(QStringLiteral("filesLabel")).toString(),
                     QString::fromLatin1(label));
        }
    }

    void controlsRules() {
        PageWorld world;
        auto& page = world.show();
        world.pause();
        page.setGranularityOverride(DateBucketGranularity::month);
        // The bucket size was pinned to months just before. Applying a preset removes the pin
        // along with setting the range, so the new range gets the size that suits it.
        page.apply(RangePreset::days90);
        // 19 days of March, 30 of April, 31 of May and 10 of June make 90, again ending on the
        // last dated day and not on today.
        const DayRange ninety{berlinDay(2026, 3, 13), berlinDay(2026, 6, 10)};
        QCOMPARE(page.cells().preset, RangePreset::days90);
        QVERIFY(!page.cells().granularityOverride.has_value());
        QCOMPARE(page.cells().range, std::optional<DayRange>(ninety));
        QCOMPARE(page.cells().committed, std::optional<DayRange>(ninety));
        page.setGranularityOverride(DateBucketGranularity::day);
        // Custom has no length of its own, so the range stays what the preset before it set. The
        // preset and the pin are the only things that change.
        page.apply(RangePreset::custom);
        QCOMPARE(page.cells().preset, RangePreset::custom);
        QVERIFY(!page.cells().granularityOverride.has_value());
        QCOMPARE(page.cells().committed, std::optional<DayRange>(ninety));

        // From after the last day, To before the first: that single day.
        page.apply(RangePreset::days30);
        // The start would lie after the end (June 10), so both ends move to the day picked. The
        // time of day is dropped, and June 11 is accepted although no file is dated that late,
        // because it isn't after today.
        page.changeFrom(berlinDay(2026, 6, 11, 15));
        QCOMPARE(page.cells().committed,
                 std::optional<DayRange>(DayRange{berlinDay(2026, 6, 11), berlinDay(2026, 6, 11)}));
        QCOMPARE(page.cells().range, page.cells().committed);
        QCOMPARE(page.cells().preset, RangePreset::custom);
        // The same rule from the other side: March 1 lies before the start, June 11, and becomes
        // both ends.
        page.changeTo(berlinDay(2026, 3, 1, 9));
        QCOMPARE(page.cells().committed,
                 std::optional<DayRange>(DayRange{berlinDay(2026, 3, 1), berlinDay(2026, 3, 1)}));
        // Here the new end lies after the start and only the end moves, giving March 1 to March 9.
        // The next call moves the start alone, to March 3, which leaves 7 days.
        page.changeTo(berlinDay(2026, 3, 9));
        page.changeFrom(berlinDay(2026, 3, 3));
        QCOMPARE(page.cells().committed,
                 std::optional<DayRange>(DayRange{berlinDay(2026, 3, 3), berlinDay(2026, 3, 9)}));
        QCOMPARE(page.rangeSummary("en_US"), std::string("Mar 3, 2026 to Mar 9, 2026 · 7 days"));
        // 28 days of February and 31 of March make 59. With months as the bucket size the summary
        // names months but still counts days. The range contains the clock change of March 29, so
        // the count has to come from calendar days and not from elapsed hours.
        page.changeFrom(berlinDay(2026, 2, 1));
        page.changeTo(berlinDay(2026, 3, 31));
        page.setGranularityOverride(DateBucketGranularity::month);
        QCOMPARE(page.rangeSummary("en_US"), std::string("Feb 2026 to Mar 2026 · 59 days"));

        // The fields accept the scan's dates up to now, widened to a range outside them.
        QCOMPARE(page.pickerBounds(), (DateInterval{berlinDay(2026, 1, 1), world.now}));
        // Earlier than the first dated file, January 1. The lower bound moves out to the whole day
        // of December 20, so the picker can still show the value it holds.
        page.changeFrom(berlinDay(2025, 12, 20, 10));
        QCOMPARE(page.pickerBounds().start, berlinDay(2025, 12, 20));

        // Without a range the rules do nothing.
        PageWorld none;
        none.script.extent.reset();
        auto& empty = none.show();
        empty.setRange(std::nullopt);
        // With no range there is no other end to pair the picked day with, so the change is
        // ignored instead of making up a range. The picker's upper bound is still now, as it
        // doesn't depend on the extent.
        empty.changeFrom(berlinDay(2026, 3, 3));
        QVERIFY(!empty.cells().range.has_value());
        QVERIFY(empty.rangeSummary("en_US").empty());
        QCOMPARE(empty.pickerBounds().end, none.now);
    }

    void controlsAndCards() {
        PageWorld world;
        // The index also returns "/", which the scan doesn't list. Two roots remain on offer, and
        // with them the scope menu is shown.
        world.script.roots = {"/", "/a", "/b"};
        world.scan("s1", {"/a", "/b"});
        GrowthEvent low = growthEvent(9, berlinDay(2026, 6, 1), WatchEventKind::lowFree);
        // Sizes of 5, 9, 9 and 1 GB in the order of their days. The two equal ones check that a
        // tie keeps that order, and the fourth checks that only three strips are made.
        world.script.stored = {growthEvent(1, berlinDay(2026, 5, 20), WatchEventKind::growth, 5'000'000'000),
                               growthEvent(2, berlinDay(2026, 5, 21), WatchEventKind::growth, 9'000'000'000),
                               growthEvent(3, berlinDay(2026, 5, 22), WatchEventKind::growth, 9'000'000'000),
                               growthEvent(4, berlinDay(2026, 5, 23), WatchEventKind::growth, 1'000'000'000),
                               low};
        auto& page = world.show();
        world.pause();

        // Date Added recorded: the field settles on it; the header names the bucket.
        QCOMPARE(page.fieldText(), QStringLiteral("added"));
        QCOMPARE(page.fieldHelp(), QStringLiteral("Group files by Date Added or last modified date"));
        QCOMPARE(page.histogramTitle(), QStringLiteral("Bytes added per day"));
        QVERIFY(
            page.histogramInfo().contains(QStringLiteral("Shift moves the end edge and Alt the start edge")));
        QVERIFY(page.histogramInfo().contains(
            QStringLiteral("select that day. Everything snaps to whole days.")));

        // Three strips for the three largest growths; a low-space event is none.
        auto strips = page.strips();
        QCOMPARE(strips.size(), qsizetype(3));
        QCOMPARE(strips[0].toMap().value(QStringLiteral("id")).toInt(), 2);
        QCOMPARE(strips[1].toMap().value(QStringLiteral("id")).toInt(), 3);
        QCOMPARE(strips[2].toMap().value(QStringLiteral("id")).toInt(), 1);
        QCOMPARE(strips[0].toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Grew 9 GB"));
        // A marker click selects its event: its strip opens.
        page.select(world.script.stored[2]);
        // Selecting event 3 also narrows the range to its days, May 22 and 23, so the strips are
        // drawn anew. Event 1 closes on May 21 at 06:00 and drops out. Event 2 closes on May 22 at
        // 06:00 and event 4 opens on May 23, so both touch the range and appear closed beside the
        // open one.
        std::vector<std::pair<int, bool>> opened;
        for (const auto& strip : page.strips())
            opened.emplace_back(strip.toMap().value(QStringLiteral("id")).toInt(),
                                strip.toMap().value(QStringLiteral("expanded")).toBool());
        QCOMPARE(opened, (std::vector<std::pair<int, bool>>{{2, false}, {3, true}, {4, false}}));
        // Back to the 30 days, since the selection above left a range of two days that the steps
        // below are not meant to start from.
        page.apply(RangePreset::days30);

        // The scope menu over the two stored roots, the second checked.
        QVERIFY(page.scopeShown());
        // The number counts the offered roots from zero, so 1 is "/b". The menu has an item for
        // the whole scan in front of them, which is why the check mark is on the third item. The
        // value -1 stands for that first item and clears the scope.
        page.chooseScope(1);
        QCOMPARE(page.cells().scope, std::optional<std::string>("/b"));
        QCOMPARE(page.scopeLabel(), QStringLiteral("/b"));
        std::vector<bool> checks;
        for (const auto& item : page.scopeItems())
            checks.push_back(item.toMap().value(QStringLiteral("checked")).toBool());
        QCOMPARE(checks, (std::vector<bool>{false, false, true}));
        QCOMPARE(page.scopeItems()[0].toMap().value(QStringLiteral("title")).toString(),
                 QStringLiteral("Whole scan"));
        page.chooseScope(-1);
        QVERIFY(!page.cells().scope.has_value());
        world.pause();

        // Presets and bucket size through the controls' calls.
        // Presets and bucket size through the controls' calls; 90 days make weeks automatic.
        page.choosePreset(QStringLiteral("90D"));
        QCOMPARE(page.cells().preset, RangePreset::days90);
        QCOMPARE(page.granularityText(), QStringLiteral("week"));
        page.chooseGranularity(QStringLiteral("month"));
        // Months differ from the automatic size for 90 days, so the choice is stored as a pin and
        // the help text says how to undo it.
        QCOMPARE(page.cells().granularityOverride,
                 std::optional<DateBucketGranularity>(DateBucketGranularity::month));
        QCOMPARE(page.granularityText(), QStringLiteral("month"));
        QCOMPARE(page.granularityHelp(), QStringLiteral("Bucket size (pinned; pick Week for auto)"));
        QCOMPARE(page.histogramTitle(), QStringLiteral("Bytes added per month"));
        QVERIFY(!page.histogram().stacked());
        // Weeks are what the range would get on its own, so picking them removes the pin instead
        // of pinning weeks. A later change of range can then choose another size again.
        page.chooseGranularity(QStringLiteral("week"));
        QVERIFY(!page.cells().granularityOverride.has_value());
        QCOMPARE(page.granularityHelp(), QStringLiteral("Bucket size (auto from the range)"));
        // A preset pick unpins too.
        page.chooseGranularity(QStringLiteral("day"));
        QVERIFY(page.cells().granularityOverride.has_value());
        page.choosePreset(QStringLiteral("30D"));
        QVERIFY(!page.cells().granularityOverride.has_value());
        // The bars of the range need a timeline of the current bucket size, days again after the
        // preset, before the day list can be read from them.
        world.settle();

        // The day list: newest first; a row narrows the range to its day.
        const auto rows = page.rangeBars();
        QVERIFY(!rows.empty());
        // A day is named by the start of its bar in seconds. The bars run from oldest to newest,
        // so the last one is June 10, the newest day of the range.
        page.selectDay(secondsSince1970(rows.back().start));
        QCOMPARE(page.cells().committed,
                 std::optional<DayRange>(DayRange{rows.back().start, rows.back().start}));
        QCOMPARE(page.cells().range, page.cells().committed);
        QCOMPARE(page.cells().preset, RangePreset::custom);
        // No bar of the range starts at the beginning of 1970. A value that matches none is
        // ignored and the range stays on the day chosen before.
        page.selectDay(0);
        QCOMPARE(page.cells().committed,
                 std::optional<DayRange>(DayRange{rows.back().start, rows.back().start}));

        // The why card explains the committed days, field and scope.
        const auto why = page.whyExplained();
        QVERIFY(why && why->period);
        // The committed days become an interval through the page's own calendar, so the card
        // covers whole days in the page's time zone and not in that of the machine.
        QCOMPARE(why->period->interval, page.cells().committed->interval(page.calendar()));
        QCOMPARE(why->period->field, FileDateField::added);
        world.pause();
        // No difference stored: the unavailable note once the read ended.
        QVERIFY(page.diffUnavailable());
        QVERIFY(!page.undatedShown());
        // With no committed days there is no period to explain. The card gives an empty value and
        // the caption an empty text, so callers have to check before they use the period.
        page.setCommitted(std::nullopt);
        QVERIFY(!page.whyExplained().has_value());
        QVERIFY(page.insideWhen("en_US").empty());
    }

    void addedFieldRefusedAndRescanRoots() {
        PageWorld world;
        world.script.hasAdded = false;
        auto& page = world.show();
        world.pause();
        QCOMPARE(page.fieldHelp(), QStringLiteral("Rescan to use Date Added"));
        // The control's call checks whether the scan recorded Date Added and leaves the field
        // alone if it didn't. The plain setter doesn't check, so user input has to come through
        // this one.
        page.chooseField(QStringLiteral("added"));
        QCOMPARE(page.cells().field, FileDateField::modified);
        QCOMPARE(page.histogramTitle(), QStringLiteral("Bytes modified per day"));
        // A rescan goes to the current scan's roots, else the Quick Scan roots.
        QCOMPARE(page.rescanRoots(), (std::vector<std::string>{"/home/u"}));
        // An id that isn't in the list of scans has no roots to go back to, so it is treated like
        // having no scan at all.
        world.state->setCurrentScanId("elsewhere");
        QCOMPARE(page.rescanRoots(), VelmoraAppState::quickScanRoots());
        world.state->setCurrentScanId(std::nullopt);
        QCOMPARE(page.rescanRoots(), VelmoraAppState::quickScanRoots());
    }

    void failedResultsShowTheText() {
        PageWorld world;
        auto& page = world.show();
        world.pause();
        QVERIFY(!page.resultsFailedShown());
        world.script.failResults = true;
        // A range not read before, so the query goes to the failing script instead of being
        // answered from what the store remembers.
        page.apply(RangePreset::days90);
        world.pause();
        QVERIFY(page.resultsFailedShown());
        QVERIFY(!page.hasResults());
        QCOMPARE(page.resultsFailedText(),
                 QStringLiteral("Could not read the scan. Try again after the next scan."));
        // Nothing committed: nothing failed to show.
        page.setCommitted(std::nullopt);
        QVERIFY(!page.resultsFailedShown());
    }

    void tickedFilesOpenOnePlan() {
        PageWorld world;
        // Files of the state's own home: another user's home is never reclaimed.
        const std::string h = world.home.path().string();
        // Only these two paths are listed inside the range. The ticks are checked against that
        // list, so a path that isn't in it can't be ticked.
        world.script.insideFiles = {{h + "/a.bin", 10, berlinDay(2026, 6, 1), std::nullopt},
                                    {h + "/b.bin", 20, berlinDay(2026, 6, 2), std::nullopt}};
        auto& page = world.show();
        world.pause();
        QCOMPARE(page.insideFiles().size(), qsizetype(2));
        // Nothing ticked: nothing opens.
        page.reclaimSelected();
        QVERIFY(!world.state->activeSheet());
        page.toggleFile(QString::fromStdString(h + "/b.bin"));
        // This path is in no row, so the call has no effect and the count below stays at 1.
        page.toggleFile(QString::fromStdString(h + "/elsewhere"));
        QCOMPARE(page.tickedCount(), 1);
        QCOMPARE(page.insideFiles()[1].toMap().value(QStringLiteral("ticked")).toBool(), true);
        page.toggleFile(QString::fromStdString(h + "/b.bin"));
        QCOMPARE(page.tickedCount(), 0);
        // A new commit clears the ticks.
        page.toggleFile(QString::fromStdString(h + "/a.bin"));
        page.apply(RangePreset::days90);
        QVERIFY(page.cells().selectedFiles.empty());
    }

    // A file whose name is not UTF-8 beside a sibling named as that name made
    // UTF-8 would be: each row carries its own path, and a tick, "Add to
    // Plan" and the plan name the file ticked, never the other.
    void aTickNamesTheFileNotItsSibling() {
        PageWorld world;
        const std::string h = world.home.path().string();
        // Neither byte is valid in UTF-8, so a plain conversion to text turns each into a
        // replacement character and gives the very name of the twin below. The dot also ends the
        // second escape: a hex digit placed there, such as the b of "bin", would be read as part
        // of it.
        const std::string odd = h + "/big\xFF\xFE.bin";
        const std::string twin = h + "/big\uFFFD\uFFFD.bin";
        world.script.insideFiles = {{odd, 20, berlinDay(2026, 6, 1), std::nullopt},
                                    {twin, 10, berlinDay(2026, 6, 2), std::nullopt}};
        auto& page = world.show();
        world.pause();
        QCOMPARE(page.insideFiles().size(), qsizetype(2));
        std::map<std::string, QString> carried;
        for (const auto& row : page.insideFiles()) {
            const QString path = row.toMap().value(QStringLiteral("path")).toString();
            // Turns the path carried by the row back into bytes and keeps the text under them. Two
            // separate entries show that the rows don't fall together; the clicks below then pass
            // on exactly the text a row carries.
            carried[QtPath::bytes(path)] = path;
        }
        QCOMPARE(carried.size(), std::size_t(2));
        QVERIFY(carried.contains(odd));
        page.toggleFile(carried[odd]);
        QCOMPARE(page.cells().selectedFiles, std::set<std::string>{odd});
        page.toggleFile(carried[odd]);
        // Checking only ever adds, while toggling adds or removes. The second call in a row
        // therefore leaves the file ticked.
        page.checkFile(carried[odd]);
        page.checkFile(carried[odd]);
        QCOMPARE(page.cells().selectedFiles, std::set<std::string>{odd});
        page.reclaimSelected();
        // The plan is made in the background and the sheet opens when it is ready, so the test has
        // to run the event loop until then.
        QVERIFY(QTest::qWaitFor([&] { return world.state->activeSheet().has_value(); }, 30000));
        const auto* sheet = std::get_if<ActiveSheet::Plan>(&world.state->activeSheet()->value);
        QVERIFY(sheet);
        // The two files are names in the script and were never written to disk, so the plan may
        // list them as already gone. Both lists are collected, because the question is which path
        // was planned and not what became of it.
        std::set<std::string> planned;
        for (const auto* list : {&sheet->plan.items, &sheet->plan.alreadyGone}) {
            for (const auto& item : *list) planned.insert(item.filePath().value_or(item.path));
        }
        QCOMPARE(planned, std::set<std::string>{odd});
    }

    // The index's "-wal" file, a file in the Trash and the change journal
    // under ~/.velmora, on both sides: listed with the rule's sentence, never
    // ticked ("Add to Plan" or a click), never planned from the outside card.
    void filesThatAreNeverReclaimedAreListedButNotOffered() {
        PageWorld world;
        const std::string h = world.home.path().string();
        const struct {
            std::string path;
            std::string sentence;
        } planted[] = {
            {world.store->databasePath() + "-wal", "Velmora's own index is never reclaimed by Velmora."},
            {h + "/.local/share/Trash/files/old-backup.tar",
             "What is in the Trash is never reclaimed by Velmora."},
            {h + "/.velmora/run/changes.sqlite", "Velmora's own index is never reclaimed by Velmora."}};
        // The same three paths go on both sides, and in the same order, so one index finds a
        // place's row inside as well as outside.
        for (const auto& place : planted) {
            world.script.insideFiles.push_back({place.path, 10, berlinDay(2026, 6, 1), std::nullopt});
            world.script.outsideFiles.push_back({place.path, 10, berlinDay(2026, 1, 2), std::nullopt});
        }
        // Added last, so it sits at index 3 and the planted places keep 0 to 2. It shows that the
        // refusal depends on the path and doesn't switch off ticking for the whole list.
        world.script.insideFiles.push_back({h + "/kept.bin", 10, berlinDay(2026, 6, 1), std::nullopt});
        auto& page = world.show();
        world.pause();
        QCOMPARE(page.insideFiles().size(), qsizetype(4));
        QCOMPARE(page.outsideFiles().size(), qsizetype(3));
        for (std::size_t i = 0; i < std::size(planted); ++i) {
            const auto& place = planted[i];
            const auto path = QString::fromStdString(place.path);
            // Both ways to tick a file are tried on each place, since a rule applied to only one
            // of them would leave the other open. The rows are fetched again afterwards, to see
            // their state after the calls.
            page.toggleFile(path);
            page.checkFile(path);
            for (const auto& side : {page.insideFiles(), page.outsideFiles()}) {
                const auto row = side[static_cast<qsizetype>(i)].toMap();
                QCOMPARE(row.value(QStringLiteral("path")).toString(), path);
                QCOMPARE(row.value(QStringLiteral("neverReclaimed")).toBool(), true);
                QCOMPARE(row.value(QStringLiteral("neverReclaimedHelp")).toString().toStdString(),
                         place.sentence);
            }
            // The outside card plans one file by its row and needs no tick, so it has to apply the
            // rule on its own.
            page.reclaimOutsideFile(static_cast<int>(i));
        }
        QCOMPARE(page.tickedCount(), 0);
        page.reclaimSelected();
        // Covers the outside calls in the loop as well as the one just made: none of them may have
        // opened a plan.
        QVERIFY(!world.state->activeSheet());
        const auto kept = page.insideFiles()[3].toMap();
        QCOMPARE(kept.value(QStringLiteral("neverReclaimed")).toBool(), false);
        QCOMPARE(kept.value(QStringLiteral("neverReclaimedHelp")).toString(), QString());
        page.toggleFile(kept.value(QStringLiteral("path")).toString());
        QCOMPARE(page.tickedCount(), 1);
    }

    // The same path through the page with nothing scripted: real files, a real scan and the real
    // index reads. Only the page's clock is the test's own, so the pause can be passed without
    // waiting.
    void reclaimTheTickedFilesOfAScannedFixture() {
        TempDir dir;
        TempDefaults files;
        QThreadPool pool;
        const std::filesystem::path root = dir.path() / "home";
        std::filesystem::create_directories(root / "Downloads");
        const std::vector<std::pair<std::string, std::string>> dated{
            {"Downloads/old.iso", "2026-01-05 12:00"},
            {"Downloads/feb.zip", "2026-02-20 09:00"},
            {"Downloads/mar.mov", "2026-03-02 18:00"},
            {"Downloads/new.txt", "2026-03-04 08:00"}};
        for (const auto& [name, when] : dated) {
            writeFile(root / name, std::string(name == "Downloads/new.txt" ? 100 : 65536, 'x'));
            // The zone is given with the time, so the files get the same dates whatever zone the
            // machine is in. All four days lie before the clock change at the end of March, so CET
            // is right for each of them. An exit code other than zero fails the test here and not
            // later in a wrong range.
            QCOMPARE(QProcess::execute(QStringLiteral("touch"),
                                       {QStringLiteral("-d"), QString::fromStdString(when + " CET"),
                                        QString::fromStdString((root / name).string())}),
                     0);
        }
        auto store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        workflowScan(*store, "R", root);
        // The scanned folder is also the state's home, so the files count as the user's own and
        // can be planned.
        AppStateEnvironment environment{files.defaults(), root.string(), &pool, {}};
        environment.makeDocker = &RecordingDocker::make;
        VelmoraAppState state(store, std::move(environment));
        bool loaded = false;
        // The scan is loaded in the background. The callback's flag is awaited before the page is
        // built, so the page finds a current scan on its first load.
        state.loadScan("R", [&] { loaded = true; });
        QVERIFY(QTest::qWaitFor([&] { return loaded; }, 30000));
        state.setTimeRange(std::make_shared<TimeRangeStore>(TimeRangeStore::Reads::index(), berlin()));
        state.setStorageMap(
            std::make_shared<StorageMapStore>(StorageMapStore::Reads::index(), root.string()));
        TestClock clock;
        // Declared after the state, the pool and the clock, so it is destroyed before them. Its
        // now is March 6, two days after the newest file, to keep today apart from the last dated
        // day.
        Page page(&state, Page::Services{clock.schedule(), [] { return berlinDay(2026, 3, 6, 12); }},
                  berlin());
        // The same alternation as in PageWorld, which this test doesn't use, with two more rounds.
        const auto settle = [&] {
            for (int i = 0; i < 8; ++i) {
                pool.waitForDone();
                QCoreApplication::processEvents();
            }
        };
        settle();
        // touch cannot set a birth time: the page measures modification dates.
        page.chooseField(QStringLiteral("modified"));
        settle();
        page.choosePreset(QStringLiteral("30D"));
        QVERIFY(!page.cells().granularityOverride.has_value());
        clock.advance(std::chrono::milliseconds(260));
        settle();
        QVERIFY(QTest::qWaitFor([&] { return page.hasResults(); }, 10000));
        // 30 days up to the newest file: February 3 to March 4.
        QCOMPARE(page.cells().committed,
                 std::optional<DayRange>(DayRange{berlinDay(2026, 2, 3), berlinDay(2026, 3, 4)}));
        // 26 days of February and 4 of March make the 30. The files of February 20 and March 2
        // fall inside, that of January 5 outside.
        std::set<std::string> inside;
        for (const auto& row : page.cells().results->insideFiles) inside.insert(row.path);
        const std::string feb = (root / "Downloads/feb.zip").string();
        const std::string mar = (root / "Downloads/mar.mov").string();
        QVERIFY(inside.contains(feb) && inside.contains(mar));
        QVERIFY(!inside.contains((root / "Downloads/old.iso").string()));
        page.toggleFile(QString::fromStdString(feb));
        page.toggleFile(QString::fromStdString(mar));
        // This file is outside the range, so the tick has no effect. The plan compared below would
        // name a third file if it did.
        page.toggleFile(QString::fromStdString((root / "Downloads/old.iso").string()));
        page.reclaimSelected();
        QVERIFY(QTest::qWaitFor([&] { return state.activeSheet().has_value(); }, 10000));
        const auto* sheet = std::get_if<ActiveSheet::Plan>(&state.activeSheet()->value);
        QVERIFY(sheet != nullptr);
        std::set<std::string> planned;
        // An item without a file path would add an empty name and make the comparison fail, so an
        // unexpected kind of item can't pass unnoticed.
        for (const auto& item : sheet->plan.items) planned.insert(item.filePath().value_or(""));
        QCOMPARE(planned, (std::set<std::string>{feb, mar}));
        // Lets reads and answers still under way finish while the page and the state exist.
        settle();
    }

    // The strips read the ledger's put-back marks: new ledger entries change
    // the page, and a ledger the page no longer reads does not.
    void theLedgersEntriesChangeThePage() {
        PageWorld world;
        auto& page = world.show();
        ReclaimLedgerEntry putBack;
        putBack.planId = "7F000000-0000-4000-8000-000000000001";
        putBack.restoredPaths = {"/home/u/old.iso"};
        const auto reads = [&] {
            return LedgerModel::Reads{
                [putBack](const LedgerModel::Reads::Store&, const std::vector<std::string>&) {
                    return std::map<std::string, ReclaimLedgerEntry>{{putBack.planId, putBack}};
                },
                {}};
        };
        // Runs one refresh on the world's pool and waits for its end by running the event loop,
        // which also delivers what the refresh causes in the page. The result tells whether the
        // refresh ended in time.
        const auto refreshed = [&](LedgerModel& ledger) {
            bool read = false;
            ledger.refresh(nullptr, std::nullopt, {putBack.planId}, &world.pool, [&] { read = true; });
            return QTest::qWaitFor([&] { return read; }, 10000);
        };
        LedgerModel ledger(reads());
        LedgerModel dropped(reads());
        // Given to the page and replaced at once. The page must stop listening to the first ledger
        // when it takes the second, or a refresh of either would change it.
        page.setLedger(&dropped);
        page.setLedger(&ledger);
        // What the page still had to do ends while a ledger it does not read refreshes.
        LedgerModel unread(reads());
        QVERIFY(refreshed(unread));
        world.settle();
        // Created only now, after the page's own loads and the change of ledgers have run out, so
        // the signals counted come from the refresh that follows.
        QSignalSpy changed(&page, &Page::changed);
        QVERIFY(refreshed(ledger));
        QCOMPARE(ledger.entries().size(), 1u);
        QVERIFY(changed.count() > 0);
        changed.clear();
        QVERIFY(refreshed(dropped));
        // Shows that this ledger did read its entry. Without this check, a refresh that did
        // nothing would also leave the count at zero.
        QCOMPARE(dropped.entries().size(), 1u);
        QCOMPARE(changed.count(), 0);
    }

    void staleAnswersDropped() {
        // The field changed while the old field's extent is read: the old answer is dropped.
        PageWorld world;
        // With no Date Added recorded the page settles on modified, and its first loads leave the
        // modified extent in the store's memo. The switch back to that field below depends on
        // this.
        world.script.hasAdded = false;
        auto& page = world.show();
        world.pause();
        // Changed after the first load, so the two answers can be told apart: January 1 to June 10
        // comes from the memo, March 1 to June 1 from a new read.
        world.script.extent = DateInterval{berlinDay(2026, 3, 1), berlinDay(2026, 6, 1)};
        page.setField(FileDateField::added);
        page.setField(FileDateField::modified);
        world.settle();
        QCOMPARE(page.cells().field, FileDateField::modified);
        // The modified extent came from the memo at once; the added one, read
        // later, is dropped.
        QCOMPARE(page.cells().extent, std::optional<DateInterval>(
                                          DateInterval{berlinDay(2026, 1, 1), berlinDay(2026, 6, 10, 12)}));

        // A key changed while the store reads: the page drops the answer,
        // the store's memo keeps it.
        world.script.holdTimeline = true;
        page.setGranularityOverride(DateBucketGranularity::month);
        QVERIFY(page.cells().histogramLoading);
        // Copied while months are still chosen. The store files a timeline under the interval that
        // was asked for, so the last check needs this window and not the one in force by then.
        const DateInterval monthWindow = *page.window();
        page.setGranularityOverride(std::nullopt);
        // The page has already gone back to its automatic size when the month read is let go. This
        // has to come before the settle, which would otherwise wait without end for the blocked
        // read.
        world.script.gate.release();
        world.settle();
        QCOMPARE(page.cells().loadedTimelineKey, std::optional<std::string>(page.timelineKey()));
        // The late month answer must not replace the timeline on show, and the loading mark it had
        // set must be gone although its answer was dropped.
        QCOMPARE(page.cells().timeline->granularity, page.autoGranularity());
        QVERIFY(!page.cells().histogramLoading);
        QVERIFY(world.state->timeRange()->cachedTimeline("s1", FileDateField::modified, std::nullopt,
                                                         DateBucketGranularity::month, monthWindow));
    }
};

}  // namespace velmora::test

// Registers the class under this name, outside the namespace and therefore with its full name. The
// include after it is needed because the class with Q_OBJECT is defined in a source file: its
// generated code has to be compiled here, where the class is visible.
VELMORA_APP_TEST("TimeRangePageModel", velmora::test::TimeRangePageModelTests)

#include "TimeRangePageModelTests.moc"

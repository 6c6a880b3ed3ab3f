// The time range store on counting, scripted index reads: what each memo
// keeps (answers, real "none" answers) and what it does not (failed reads,
// range results, growth events), overlapping reads, a caller gone before the
// answer, a fresh store; the range results' breakdown, files and folders;
// and for real, a scanned fixture whose files carry modification dates over
// two months, read as day and week bars through the index's own reads.
#include <atomic>
#include <filesystem>
#include <stdexcept>

#include <QProcess>
#include <QTest>
#include <QThreadPool>

#include "AppTestRegistry.hpp"
#include "DateRange/DateSeconds.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "ScanFixture.hpp"
#include "State/TimeRangeStore.hpp"
#include "TestSupport.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

using Root = TimeRangeStore::Root;

// A fixed time zone and week start keep the day and week borders the same on any machine. Being a
// function, it builds the calendar on first use, which makes it usable while the constant march is
// set up before main.
const Calendar& berlin() {
    static const Calendar calendar("Europe/Berlin", 2);
    return calendar;
}

// The result of makeDate is dereferenced unchecked, so pass only days that exist in the calendar.
Date day(int year, int month, int dayOfMonth) {
    return dateFromSeconds(*berlin().makeDate(year, month, dayOfMonth));
}

// Built from calendar days, not from steps of 24 hours: Berlin's clocks go forward on 29 March
// 2026, so this interval is an hour shorter than 31 full days.
const DateInterval march{day(2026, 3, 1), day(2026, 4, 1)};

// Reads that count their calls and answer as scripted; a read may throw.
struct CountingReads {
    // The reads run on pool threads while the test loads the counts, hence atomics. The scripted
    // answers further down are plain values, so change them only while no read is under way.
    std::atomic<int> hasAdded{0}, extents{0}, timelines{0}, diffs{0}, events{0};
    std::atomic<bool> failExtent{false}, failTimeline{false}, failBreakdown{false};
    std::optional<DateInterval> extent = march;
    std::optional<TreeDiff> diff;
    std::vector<std::vector<DatedFolderRow>> folderRows;  // per folder root, in call order
    std::vector<GrowthEvent> growth;

    // The functions point back into this object, so it must stay where it is and outlive the store
    // that uses them. Where a read is both counted and able to fail, the count goes up first, so
    // failed attempts are counted.
    TimeRangeStore::Reads reads() {
        TimeRangeStore::Reads r;
        r.hasAddedDates = [this](IndexStore&, const std::string&) {
            ++hasAdded;
            return true;
        };
        r.dateExtent = [this](IndexStore&, const std::string&, FileDateField, const Root&) {
            ++extents;
            if (failExtent) throw std::runtime_error("The index is busy.");
            return extent;
        };
        r.dayTimeline = [this](IndexStore&, const std::string& scanId, const DateInterval& interval,
                               FileDateField field, DateBucketGranularity granularity, const Root&,
                               const Calendar&) {
            ++timelines;
            if (failTimeline) throw std::runtime_error("The index is busy.");
            // Gives the request back as the answer, without any buckets, so a test can tell which
            // window a remembered timeline belongs to.
            DayTimeline timeline;
            timeline.scanId = scanId;
            timeline.field = field;
            timeline.granularity = granularity;
            timeline.interval = interval;
            return timeline;
        };
        r.treeDiff = [this](IndexStore&, const std::string&) {
            ++diffs;
            return diff;
        };
        r.breakdown = [this](IndexStore&, const std::string&, const DateInterval& interval,
                             FileDateField field, const Root&) {
            if (failBreakdown) throw std::runtime_error("The index is busy.");
            DateRangeBreakdown breakdown;
            breakdown.field = field;
            breakdown.interval = interval;
            // A marker value: finding 100 in the results shows that the breakdown was passed on.
            breakdown.inRange.allocSize = 100;
            return breakdown;
        };
        // Returns exactly as many rows as were asked for, so the length of a result reveals the
        // limit the store used. The path prefix tells files inside the range from those outside.
        r.largestFiles = [](IndexStore&, const std::string&, const DateInterval&, FileDateField, bool inRange,
                            const Root&, int limit) {
            std::vector<DatedFileRow> rows;
            for (int i = 0; i < limit; ++i)
                rows.push_back({(inRange ? "/in/" : "/out/") + std::to_string(i), i});
            return rows;
        };
        r.datedFolders = [this](IndexStore&, const std::string&, const DateInterval&, FileDateField,
                                const Root& root, int, int limit) {
            // The root's text is itself the index into folderRows: "2" picks the third list, no
            // root picks the first, and an index past the end gives no rows. A root that doesn't
            // start with a number would make stoi throw.
            const std::size_t index = root ? static_cast<std::size_t>(std::stoi(*root)) : 0;
            auto rows = index < folderRows.size() ? folderRows[index] : std::vector<DatedFolderRow>{};
            // Cuts the list to the limit without sorting it, so scripted rows must already stand
            // in descending order, as an ordered query would return them.
            if (rows.size() > static_cast<std::size_t>(limit)) rows.resize(static_cast<std::size_t>(limit));
            return rows;
        };
        r.growthEvents = [this](IndexStore&, Date, Date) {
            ++events;
            return growth;
        };
        r.growthEvent = [](IndexStore&, std::int64_t) -> std::optional<GrowthEvent> { return std::nullopt; };
        return r;
    }
};

// The order of the members matters: the index needs the directory, and the store's reads point
// into counts, so both are declared before what uses them.
struct TimeRangeStoreWorld {
    TempDir dir;
    QThreadPool pool;
    std::shared_ptr<IndexStore> index = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
    CountingReads counts;
    std::shared_ptr<TimeRangeStore> store = std::make_shared<TimeRangeStore>(counts.reads(), berlin());

    // Runs before any member is destroyed. The pool's own destructor would wait too, but after the
    // store, the counts and the index reference are gone, and a late read would still use them.
    ~TimeRangeStoreWorld() { pool.waitForDone(); }

    // The call is handed a callback and starts the request with it. Waiting runs the event loop
    // until that callback has been called, which may have happened at once for a remembered
    // answer.
    template <class T, class Call>
    T wait(Call call) {
        // T is often an optional itself. The outer one says whether an answer has come, so a real
        // "none" ends the wait instead of looking like silence.
        std::optional<T> answer;
        call([&answer](T value) { answer = std::move(value); });
        const bool answered = QTest::qWaitFor([&] { return answer.has_value(); }, 10000);
        // There is no value to return without an answer, and QVERIFY can't be used in a function
        // that returns one, so the test ends by an exception.
        if (!answered) throw std::runtime_error("no answer");
        return std::move(*answer);
    }

    std::optional<DateInterval> extent(const std::string& scanId, FileDateField field) {
        return wait<std::optional<DateInterval>>(
            [&](auto done) { store->extent(&pool, index, scanId, field, std::nullopt, nullptr, done); });
    }

    // The scan, the field and the missing root are fixed here, so the calls in a test differ just
    // by granularity and window.
    std::optional<DayTimeline> timeline(DateBucketGranularity granularity, DateInterval interval) {
        return wait<std::optional<DayTimeline>>([&](auto done) {
            store->timeline(&pool, index, "S", FileDateField::modified, std::nullopt, granularity, interval,
                            nullptr, done);
        });
    }
};

// The second value is the bytes in range, by which the range results are ranked; the remaining
// numbers are filler.
DatedFolderRow folder(const std::string& path, std::int64_t bytes) {
    return {path, bytes, 0, 1, 0};
}

}  // namespace

class TimeRangeStoreTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void extentsAreReadOncePerScanFieldAndRoot() {
        TimeRangeStoreWorld world;
        QCOMPARE(world.extent("S", FileDateField::added), std::optional<DateInterval>(march));
        QCOMPARE(world.extent("S", FileDateField::added), std::optional<DateInterval>(march));
        QCOMPARE(world.counts.extents.load(), 1);
        // The field is part of the key, so the same scan is read again for modification dates.
        world.extent("S", FileDateField::modified);
        QCOMPARE(world.counts.extents.load(), 2);
        // Two calls that overlap both read.
        int answers = 0;
        // Neither call can see the other's answer, as the event loop doesn't run between them.
        // With a new scan and root this adds two reads to the two before, four in all.
        for (int i = 0; i < 2; ++i)
            world.store->extent(&world.pool, world.index, "T", FileDateField::added, Root("/a"), nullptr,
                                [&answers](auto) { ++answers; });
        QVERIFY(QTest::qWaitFor([&] { return answers == 2; }, 10000));
        QCOMPARE(world.counts.extents.load(), 4);
    }

    void aScanWithoutDatesIsNotAskedAgainButAFailedReadIs() {
        TimeRangeStoreWorld world;
        world.counts.extent = std::nullopt;
        QCOMPARE(world.extent("S", FileDateField::added), std::optional<DateInterval>());
        QCOMPARE(world.extent("S", FileDateField::added), std::optional<DateInterval>());
        // One read for two calls: "none" was a real answer, and the memo has to tell it from a key
        // it has never seen.
        QCOMPARE(world.counts.extents.load(), 1);
        // A failed read answers none and keeps nothing: the next call reads
        // again and gets the real extent.
        world.counts.extent = march;
        // The scripted extent is a real one by now, so the "none" that follows can come only from
        // the failure. Scan T is used because S already has its answer.
        world.counts.failExtent = true;
        QCOMPARE(world.extent("T", FileDateField::added), std::optional<DateInterval>());
        world.counts.failExtent = false;
        QCOMPARE(world.extent("T", FileDateField::added), std::optional<DateInterval>(march));
        // One read for S, the failed one for T and the successful one for T.
        QCOMPARE(world.counts.extents.load(), 3);
    }

    void timelinesPerGranularityAndWindow() {
        TimeRangeStoreWorld world;
        world.counts.failTimeline = true;
        QVERIFY(!world.timeline(DateBucketGranularity::day, march).has_value());
        world.counts.failTimeline = false;
        QVERIFY(world.timeline(DateBucketGranularity::day, march).has_value());
        // The failed read and the one after it. The third request, just below, leaves the count at
        // 2.
        QCOMPARE(world.counts.timelines.load(), 2);
        QVERIFY(world.timeline(DateBucketGranularity::day, march).has_value());
        QCOMPARE(world.counts.timelines.load(), 2);
        const auto cached = world.store->cachedTimeline("S", FileDateField::modified, std::nullopt,
                                                        DateBucketGranularity::day, march);
        QVERIFY(cached.has_value());
        QCOMPARE(cached->interval, march);
        // The same scan, window and granularity under the other date field must miss, or bars of
        // modification dates would be shown as dates added.
        QVERIFY(!world.store->cachedTimeline("S", FileDateField::added, std::nullopt,
                                             DateBucketGranularity::day, march));
        world.timeline(DateBucketGranularity::week, march);
        QCOMPARE(world.counts.timelines.load(), 3);
        // Moving the start by one day makes another key; a timeline isn't cut out of a wider one
        // that is already there. Day, week and this window add up to four reads with the failed
        // one.
        world.timeline(DateBucketGranularity::day, {march.start + std::chrono::hours(24), march.end});
        QCOMPARE(world.counts.timelines.load(), 4);
    }

    void probesAndDiffsAreRemembered() {
        TimeRangeStoreWorld world;
        const auto added = [&] {
            return world.wait<bool>(
                [&](auto done) { world.store->hasAddedDates(&world.pool, world.index, "S", nullptr, done); });
        };
        QVERIFY(added());
        QVERIFY(added());
        QCOMPARE(world.counts.hasAdded.load(), 1);
        const auto diff = [&] {
            return world.wait<std::optional<TreeDiff>>(
                [&](auto done) { world.store->treeDiff(&world.pool, world.index, "S", nullptr, done); });
        };
        // No diff is scripted, so this is a real "none", and the second call must take it from the
        // memo.
        QVERIFY(!diff().has_value());
        QVERIFY(!diff().has_value());
        QCOMPARE(world.counts.diffs.load(), 1);
        // A new store (after a reclaim) reads everything again.
        world.store = std::make_shared<TimeRangeStore>(world.counts.reads(), berlin());
        added();
        diff();
        world.extent("S", FileDateField::added);
        world.timeline(DateBucketGranularity::day, march);
        QCOMPARE(world.counts.hasAdded.load(), 2);
        QCOMPARE(world.counts.diffs.load(), 2);
        // The old store was never asked for an extent or a timeline, so the new store's reads are
        // the first ones here. The probe and the diff stand at 2, one read per store.
        QCOMPARE(world.counts.extents.load(), 1);
        QCOMPARE(world.counts.timelines.load(), 1);
    }

    void aCallerGoneBeforeTheAnswerStillFillsTheMemo() {
        TimeRangeStoreWorld world;
        bool called = false;
        {
            // Lives just to the end of this block. It is gone before the event loop runs, so the
            // answer finds no receiver.
            QObject caller;
            world.store->timeline(&world.pool, world.index, "S", FileDateField::modified, std::nullopt,
                                  DateBucketGranularity::day, march, &caller,
                                  [&called](auto) { called = true; });
        }
        // Watches the memo, since the callback isn't going to come. Looking into it starts no
        // read, which the count of 1 at the end confirms.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return world.store
                    ->cachedTimeline("S", FileDateField::modified, std::nullopt, DateBucketGranularity::day,
                                     march)
                    .has_value();
            },
            10000));
        QVERIFY(!called);
        QCOMPARE(world.counts.timelines.load(), 1);
    }

    void rangeResults() {
        TimeRangeStoreWorld world;
        // Three roots with twelve folders each. The sizes interleave: root 0 has 1000, 997, 994,
        // root 1 has 999, 996, and root 2 has 998, 995, so no single root holds the largest ten.
        world.counts.folderRows.resize(3);
        for (int root = 0; root < 3; ++root)
            for (int i = 0; i < 12; ++i)
                world.counts.folderRows[static_cast<std::size_t>(root)].push_back(
                    folder("/" + std::to_string(root) + "/" + std::to_string(i), 1000 - (i * 3 + root)));
        const auto results = [&](std::vector<Root> roots) {
            return world.wait<std::optional<TimeRangeResults>>([&](auto done) {
                world.store->results(&world.pool, world.index, "S", march, FileDateField::added, std::nullopt,
                                     roots, nullptr, done);
            });
        };
        const auto full = results({Root("0"), Root("1"), Root("2")});
        QVERIFY(full.has_value());
        QCOMPARE(full->folders.size(), std::size_t(10));
        QCOMPARE(full->folders.front().inRangeBytes, std::int64_t(1000));
        // The ten largest of all three roots are 1000 down to 991, the last being the fourth
        // folder of root 0 (1000 - 3 * 3). Ten rows from root 0 alone would end at 973.
        QCOMPARE(full->folders.back().inRangeBytes, std::int64_t(991));
        // The scripted read returns as many rows as it is asked for, so six is the limit the store
        // passed.
        QCOMPARE(full->insideFiles.size(), std::size_t(6));
        QCOMPARE(full->outsideFiles.front().path, std::string("/out/0"));
        QCOMPARE(full->breakdown.inRange.allocSize, std::int64_t(100));
        // Without folder roots there are no folders, but the result as a whole still arrives.
        QVERIFY(results({})->folders.empty());
        world.counts.failBreakdown = true;
        // A failed breakdown leaves no partial result: files and folders alone aren't handed out.
        QVERIFY(!results({Root("0")}).has_value());
    }

    void growthEventsAreReadEveryTime() {
        TimeRangeStoreWorld world;
        const auto events = [&] {
            return world.wait<std::vector<GrowthEvent>>([&](auto done) {
                world.store->growthEvents(&world.pool, world.index, march, nullptr, done);
            });
        };
        events();
        events();
        // Two calls, two reads: unlike the other answers, events aren't kept, so ones recorded in
        // the meantime show up at the next call.
        QCOMPARE(world.counts.events.load(), 2);
    }

    void onlyLowSpaceEventsGiveNoGrowthEvents() {
        TempDir dir;
        QThreadPool pool;
        auto index = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        VolumeSample sample;
        sample.volumeUUID = "V";
        sample.takenAt = day(2026, 3, 10);
        sample.totalBytes = 1000;
        // The stored copy carries the id given by the index, which the draft below needs for its
        // baseline and latest sample.
        const VolumeSample stored = DiskWatchStore::insertVolumeSample(*index, sample);
        WatchEventDraft draft;
        draft.kind = WatchEventKind::lowFree;
        draft.openedAt = day(2026, 3, 10);
        draft.baselineSampleId = *stored.id;
        draft.latestSampleId = *stored.id;
        DiskWatchStore::applyWatchActions(*index, {WatchAction::open(draft)}, "V", day(2026, 3, 10));
        auto store = std::make_shared<TimeRangeStore>(TimeRangeStore::Reads::index(), berlin());
        std::optional<std::vector<GrowthEvent>> answer;
        store->growthEvents(&pool, index, march, nullptr, [&](auto events) { answer = std::move(events); });
        QVERIFY(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
        QVERIFY(answer->empty());
        // Proves that the empty answer means something: the index does hold an event in this
        // window, and the store's reads left it out because of its kind.
        QCOMPARE(DiskWatchStore::growthEvents(*index, march.start, march.end).size(), std::size_t(1));
        // The index is declared after the pool and would go first, so the work is ended here while
        // it still exists.
        pool.waitForDone();
    }

    void dayAndWeekBarsOfAScannedFixture() {
        TempDir dir;
        QThreadPool pool;
        const std::filesystem::path root = dir.path() / "dated";
        std::filesystem::create_directories(root / "a" / "b");
        // Two files fall into one week of February and two into one week of March, all on
        // different days, so day bars and week bars must differ.
        const std::vector<std::pair<std::string, std::string>> files{{"a/b/one.bin", "2026-02-10 12:00"},
                                                                     {"a/b/two.bin", "2026-02-11 09:00"},
                                                                     {"a/b/three.bin", "2026-03-02 18:00"},
                                                                     {"a/b/four.bin", "2026-03-04 08:00"}};
        for (const auto& [name, when] : files) {
            writeFile(root / name, std::string(8192, 'x'));
            // Sets the date after the file is written, as writing would reset it. The zone is
            // spelled out so that the machine's own doesn't matter, and CET is right for Berlin on
            // all four days, which lie before the clock change.
            QCOMPARE(QProcess::execute(QStringLiteral("touch"),
                                       {QStringLiteral("-d"), QString::fromStdString(when + " CET"),
                                        QString::fromStdString((root / name).string())}),
                     0);
        }
        auto index = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        // The scan has to come after the dates are set, as it records the ones it finds.
        workflowScan(*index, "R", root);
        auto store = std::make_shared<TimeRangeStore>(TimeRangeStore::Reads::index(), berlin());
        const DateInterval window{day(2026, 2, 1), day(2026, 4, 1)};
        const auto bars = [&](DateBucketGranularity granularity) {
            // The outer optional says that the answer has come, the inner one is empty if the read
            // gave no timeline.
            std::optional<std::optional<DayTimeline>> answer;
            store->timeline(&pool, index, "R", FileDateField::modified, std::nullopt, granularity, window,
                            nullptr, [&](auto timeline) { answer = std::move(timeline); });
            [&] { QVERIFY(QTest::qWaitFor([&] { return answer.has_value(); }, 10000)); }();
            std::vector<std::pair<Date, std::int64_t>> filled;
            // Empty buckets are left out, so the comparison doesn't depend on whether the timeline
            // lists days without files.
            if (answer && *answer)
                for (const auto& bucket : (*answer)->buckets)
                    if (bucket.fileCount > 0) filled.emplace_back(bucket.start, bucket.fileCount);
            return filled;
        };
        using Bars = std::vector<std::pair<Date, std::int64_t>>;
        // 9 February 2026 is a Monday, so the files of the 10th and 11th share its week bar, while
        // 2 March is a Monday itself and also takes the file of the 4th.
        QCOMPARE(
            bars(DateBucketGranularity::day),
            (Bars{{day(2026, 2, 10), 1}, {day(2026, 2, 11), 1}, {day(2026, 3, 2), 1}, {day(2026, 3, 4), 1}}));
        // Weeks from Monday: 9 February and 2 March.
        QCOMPARE(bars(DateBucketGranularity::week), (Bars{{day(2026, 2, 9), 2}, {day(2026, 3, 2), 2}}));
        pool.waitForDone();
    }

    // The page's top folders of a day hold all its files: the loose
    // downloads in Downloads as well as those two levels down.
    void theTopFoldersOfADayHoldItsLooseFilesToo() {
        TempDir dir;
        QThreadPool pool;
        const std::filesystem::path root = dir.path() / "home";
        // The sizes decide the order expected at the end: Downloads with 300,000 bytes comes
        // before .local/share with 100,000.
        writeFile(root / "Downloads" / "big.zip", std::string(300'000, 'd'));
        writeFile(root / ".local" / "share" / "db", std::string(100'000, 's'));
        auto index = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        workflowScan(*index, "R", root);
        auto store = std::make_shared<TimeRangeStore>(TimeRangeStore::Reads::index(), berlin());
        // The files keep the time at which they are written, so the window is wide enough to hold
        // whatever day the test runs on.
        const DateInterval window{dateFromSeconds(0), dateFromSeconds(4'000'000'000)};
        std::optional<std::optional<DayTimeline>> answer;
        store->timeline(&pool, index, "R", FileDateField::modified, std::nullopt, DateBucketGranularity::month,
                        window, nullptr, [&](auto timeline) { answer = std::move(timeline); });
        QVERIFY(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
        // Guards the lines below, which dereference the timeline and take its last bucket.
        QVERIFY(*answer && !(*answer)->buckets.empty());
        std::vector<std::string> folders;
        for (const auto& folder : (*answer)->buckets.back().topFolders) folders.push_back(folder.path);
        // The scan stores resolved paths, so the expected ones start from the real path in case
        // the temporary directory is reached through a link.
        const std::string canonical = realPath(root);
        // Downloads stands for itself, as its file lies directly in it, while the other file is
        // credited to the folder two levels down and not to .local.
        QCOMPARE(folders, (std::vector<std::string>{canonical + "/Downloads", canonical + "/.local/share"}));
        // Ends the pool's work before the index and the directory go out of scope.
        pool.waitForDone();
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("TimeRangeStore", velmora::test::TimeRangeStoreTests)

#include "TimeRangeStoreTests.moc"

// The disk watch's published data and the opening of an event: the thinning
// of the 30-day series, the day's change, what a refresh publishes from the
// index (and that an equal refresh notifies nobody), and an event opened in
// Time Range.
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DiskWatch/WatchAction.hpp"
#include "DiskWatch/WatchEventDraft.hpp"
#include "DiskWatchWorld.hpp"
#include "OwnRead.hpp"
#include "Services/Watch/WatchWindowing.hpp"

namespace velmora::test {

namespace {

using namespace std::chrono_literals;
using Point = DiskWatchController::UsedPoint;
// The world's clock counts from this same moment, so a sample at `-40h` lies forty hours in the
// watch's past.
constexpr Date base = DiskWatchWorld::base;

// A sample of "uuid-home" of a 10,000-byte volume `used` bytes full, `at` after the base.
VolumeSample usedAt(std::chrono::microseconds at, std::int64_t used) {
    VolumeSample sample;
    // The UUID that `FakeVolumeReader::home()` reports, so the watch takes these samples for its
    // own volume's.
    sample.volumeUUID = "uuid-home";
    sample.takenAt = base + at;
    // Large enough for the month's rising samples: a disk never holds more than its size.
    sample.totalBytes = 10'000;
    sample.availableImportant = sample.availableRaw = 10'000 - used;
    return sample;
}

}  // namespace

class DiskWatchSeriesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected points follow from buckets as wide as the whole span divided by `maxPoints`,
    // numbered from the oldest sample; a bucket that holds samples gives its last one. 100 s and 4
    // points make buckets of 25 s: 0, 10 and 20 s share bucket 0 and leave 20 s, and 100 s falls
    // in bucket 4.
    void downsampleKeepsTheNewestOfEachBucket() {
        struct Row {
            const char* name;
            std::vector<VolumeSample> samples;
            std::size_t maxPoints;
            std::vector<Point> points;
        };
        // Bucket numbers are cut, not rounded: in the last row 24 / 25 gives 0 and 26 / 25 gives
        // 1, so both samples stay. Rounded, both would land in bucket 1 and 0 s would survive in
        // place of 24 s. The 900 ms row needs a width of 450 ms, finer than whole seconds.
        const std::vector<Row> rows{
            {"no samples", {}, 240, {}},
            {"one sample", {usedAt(0s, 5)}, 240, {{base, 5}}},
            {"within one second",
             {usedAt(0ms, 1), usedAt(400ms, 2), usedAt(900ms, 3)},
             2,
             {{base + 400ms, 2}, {base + 900ms, 3}}},
            {"several in a bucket",
             {usedAt(0s, 1), usedAt(10s, 2), usedAt(20s, 3), usedAt(100s, 4)},
             4,
             {{base + 20s, 3}, {base + 100s, 4}}},
            {"truncated bucket numbers",
             {usedAt(0s, 1), usedAt(24s, 2), usedAt(26s, 3), usedAt(100s, 4)},
             4,
             {{base + 24s, 2}, {base + 26s, 3}, {base + 100s, 4}}},
        };
        for (const auto& row : rows) {
            QVERIFY2(DiskWatchController::downsample(row.samples, row.maxPoints) == row.points, row.name);
        }
        // A sample every 15 minutes for 30 days.
        std::vector<VolumeSample> month;
        for (int i = 0; i < 2880; ++i) month.push_back(usedAt(std::chrono::minutes(15 * i), i));
        const auto points = DiskWatchController::downsample(month, 240);
        // The newest sample lies exactly at the end of the span, so its bucket number is 240,
        // counted from 0: there can be one point more than asked for.
        QVERIFY(points.size() <= 241);
        QVERIFY(points.size() >= 240);
        // 2,879 steps of 15 minutes are 43,185 minutes, and a 240th of that is 179.9375. Sample
        // 11, at 165 minutes, is the last in the first bucket; sample 12, at 180 minutes, is
        // already in the next.
        QCOMPARE(points.front().date, base + std::chrono::minutes(15 * 11));
        QCOMPARE(points.back(), (Point{month.back().takenAt, 2879}));
    }

    // The day is the 24 hours that end at the newest sample. The change is the newest used figure
    // minus that of the oldest sample in the day, and there is none without an earlier sample to
    // compare with.
    void dayDeltaComparesWithTheFirstSampleOfTheDay() {
        struct Row {
            const char* name;
            std::vector<VolumeSample> samples;
            std::optional<std::int64_t> delta;
        };
        // In the "filled" row the day starts at 25 h - 24 h = 1 h, so the sample at 0 s is out and
        // the change is 9 - 7 = 2. After a gap of 48 h the newest sample is alone in its day.
        const std::vector<Row> rows{
            {"no samples", {}, std::nullopt},
            {"one sample", {usedAt(0s, 5)}, std::nullopt},
            {"the day's oldest is the newest", {usedAt(0s, 5), usedAt(48h, 9)}, std::nullopt},
            {"two at the same time", {usedAt(1h, 5), usedAt(1h, 9)}, std::nullopt},
            {"filled", {usedAt(0s, 5), usedAt(2h, 7), usedAt(25h, 9)}, 2},
            {"freed", {usedAt(0s, 500), usedAt(10h, 200)}, -300},
        };
        for (const auto& row : rows)
            QVERIFY2(DiskWatchController::dayDelta(row.samples) == row.delta, row.name);
    }

    void aRefreshPublishesWhatTheIndexHolds() {
        DiskWatchWorld world;
        auto& watch = world.watch();
        // `settle()` waits for the workers and delivers the posted results; without it the checks
        // could look at what was published before the refresh.
        const auto refresh = [&] {
            watch.refresh();
            world.settle();
        };
        refresh();
        QVERIFY(!watch.latestSample() && watch.usedSeries().empty() && watch.daySeries().empty());
        QVERIFY(!watch.dayDelta() && !watch.forecast() && watch.openEvents().empty() && !watch.lastEvent());

        const auto first = DiskWatchStore::insertVolumeSample(*world.store, usedAt(-40h, 100));
        refresh();
        QCOMPARE(watch.latestSample(), std::optional<VolumeSample>(first));
        QCOMPARE(watch.usedSeries(), (std::vector<Point>{{first.takenAt, 100}}));
        // The sample is 40 hours older than the base and still makes up the day's series: the day
        // is counted back from the newest sample, not from the clock.
        QCOMPARE(watch.daySeries(), watch.usedSeries());
        QVERIFY(!watch.dayDelta());

        // An event closed more than 730 days before the newest sample is
        // never the last one; one opened long ago and still open is.
        const auto old = DiskWatchStore::insertVolumeSample(*world.store, usedAt(-24h * 900, 50));
        // Opens a growth event at `at`, closes it an hour later when `close` is set, and returns
        // the id the index gave it.
        const auto open = [&](Date at, bool close) {
            WatchEventDraft draft{WatchEventKind::growth, at, *old.id, *first.id, 50, 1};
            std::vector<WatchAction> actions{WatchAction::open(draft)};
            const auto events = ownRead(
                [&] { return DiskWatchStore::applyWatchActions(*world.store, actions, "uuid-home", at); });
            if (close) {
                ownRead([&] {
                    return DiskWatchStore::applyWatchActions(
                        *world.store, {WatchAction::close(WatchEventKind::growth, events.front().id)},
                        "uuid-home", at + 1h);
                });
            }
            return events.front().id;
        };
        // Closed an hour after its start, this event is still more than 730 days old. The next one
        // began 50 days earlier, but it has no end, so its age does not rule it out.
        open(base - 24h * 800, true);
        const auto stillOpen = open(base - 24h * 850, false);
        const auto second = DiskWatchStore::insertVolumeSample(*world.store, usedAt(-20h, 160));
        const auto third = DiskWatchStore::insertVolumeSample(*world.store, usedAt(0s, 130));
        refresh();
        QCOMPARE(watch.latestSample(), std::optional<VolumeSample>(third));
        QCOMPARE(watch.usedSeries().size(), std::size_t(3));
        // The sample at -40 h has dropped out of the day, so the change below is 130 - 160 = -30.
        QCOMPARE(watch.daySeries(), (std::vector<Point>{{second.takenAt, 160}, {third.takenAt, 130}}));
        QCOMPARE(watch.dayDelta(), std::optional<std::int64_t>(-30));
        QCOMPARE(watch.openEvents().size(), std::size_t(1));
        QVERIFY(watch.lastEvent());
        QCOMPARE(watch.lastEvent()->id, stillOpen);

        // Nothing changed: nobody is told.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        // The list compiles because the seven signals share one signature. The spies sit behind
        // pointers since a QSignalSpy can be neither copied nor moved into the vector.
        for (const auto signal :
             {&DiskWatchController::latestSampleChanged, &DiskWatchController::usedSeriesChanged,
              &DiskWatchController::daySeriesChanged, &DiskWatchController::dayDeltaChanged,
              &DiskWatchController::forecastChanged, &DiskWatchController::openEventsChanged,
              &DiskWatchController::lastEventChanged}) {
            spies.push_back(std::make_unique<QSignalSpy>(&watch, signal));
        }
        refresh();
        for (const auto& spy : spies) QCOMPARE(spy->count(), 0);
    }

    void openingAnEventLeadsToTimeRange() {
        RecordingWindowHost host;
        WatchWindowing::shared().setWindowHost(&host);
        struct Row {
            const char* name;
            bool withState;
            // Only says whether an id is passed; the real one is known once the event is stored,
            // and `opened` takes it from there.
            std::optional<std::int64_t> id;
        };
        for (const auto& row : std::vector<Row>{{"with an id", true, 0},
                                                {"without an id", true, std::nullopt},
                                                {"without a state", false, 0}}) {
            DiskWatchWorld world;
            auto& watch = world.watch();
            const auto sample = DiskWatchStore::insertVolumeSample(*world.store, usedAt(0s, 10));
            WatchEventDraft draft{WatchEventKind::growth, base, *sample.id, *sample.id, 50, 1};
            const auto applied = ownRead([&] {
                return DiskWatchStore::applyWatchActions(*world.store, {WatchAction::open(draft)},
                                                         "uuid-home", base);
            });
            const auto id = applied.front().id;
            if (row.withState) watch.start(*world.state);
            // Whatever starting the watch sets off must be over before the spy is attached and the
            // host's count is cleared.
            world.settle();
            QSignalSpy pending(world.state.get(), &VelmoraAppState::pendingGrowthEventIdChanged);
            host.shown = 0;
            const auto opened = row.id ? std::optional<std::int64_t>(id) : std::nullopt;
            watch.openEvent(opened);
            world.settle();
            const auto acknowledged = [&] {
                return ownRead([&] { return DiskWatchStore::growthEvent(*world.store, id); })->acknowledgedAt;
            };
            QVERIFY2(acknowledged().has_value() == row.id.has_value(), row.name);
            QVERIFY2(host.shown == 1, row.name);
            // The acknowledgement and the window do not depend on a state; the pending id and the
            // tab do. Without an id the tab still changes, but nothing is pending.
            QVERIFY2(world.state->pendingGrowthEventId() == (row.withState ? opened : std::nullopt),
                     row.name);
            QVERIFY2((world.state->selectedTab() == AppTab::timeRange) == row.withState, row.name);
            if (!row.id || !row.withState) continue;
            // Twice: acknowledged again, later; the id's observers told once.
            const auto firstAt = *acknowledged();
            // The second acknowledgement takes its time from the test clock, so without this step
            // the two times would be equal and the strict comparison would fail.
            world.clock.advance(5s);
            watch.openEvent(opened);
            world.settle();
            QVERIFY2(*acknowledged() > firstAt, row.name);
            QVERIFY2(pending.count() == 1, row.name);
        }
        // The shared windowing outlives this function, the host does not.
        WatchWindowing::shared().setWindowHost(nullptr);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DiskWatchSeries", velmora::test::DiskWatchSeriesTests)

#include "DiskWatchSeriesTests.moc"

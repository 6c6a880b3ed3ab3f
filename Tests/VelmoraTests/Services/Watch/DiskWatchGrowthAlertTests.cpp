// The growth alert end to end: the watch samples a volume whose free space
// the test moves on the test clock, records each sample with the real rules
// and store, and posts what they decide. A day's growth past the threshold,
// sampled after a scan's quiet tail, notifies once, with the figure the card
// shows; growth under the threshold, or seen only inside the quiet tail,
// notifies nothing.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DiskWatchWorld.hpp"
#include "Gigabytes.hpp"
#include "ScriptedFileEventHistory.hpp"

namespace velmora::test {

namespace {

using namespace std::chrono_literals;

// A 1 TB disk as statvfs reports it: 50 GB reserved for root, so free space
// for the user and df's used space do not add up to the total.
VolumeReadout disk(std::int64_t free) {
    constexpr std::int64_t total = 1000 * GB;
    constexpr std::int64_t reserved = 50 * GB;
    return VolumeReadout{"uuid-home", "home-volume", total, free, free, total - reserved - free};
}

// A watch with notifications on and the growth threshold at `thresholdGB`,
// over a journal that reports nothing, started on a disk with 400 GB free.
struct AlertWorld {
    std::shared_ptr<ScriptedFileEventHistory> history = std::make_shared<ScriptedFileEventHistory>();
    std::unique_ptr<DiskWatchWorld> world;

    explicit AlertWorld(double thresholdGB) {
        history->batches = {{{"", FileEventFlag::historyDone, 44}}};
        history->current = 44;
        world = std::make_unique<DiskWatchWorld>([&](DiskWatchWorld& w) {
            w.files.set("velmora.watch.notificationsEnabled", true);
            w.files.set("velmora.watch.growthThresholdGB", thresholdGB);
            w.journal = history;
        });
        world->reader->set(disk(400 * GB));
        watch().start(*world->state);
        world->settle();
    }

    DiskWatchController& watch() { return world->watch(); }
    void freeSpace(std::int64_t bytes) { world->reader->set(disk(bytes)); }
    // The growth figures of the notices posted so far: their titles up to
    // the span they name ("Disk grew 22 GB in 1 hour").
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& notice : world->notifications->notices)
            out.push_back(notice.title.substr(0, notice.title.find(" GB") + 3));
        return out;
    }
    std::vector<GrowthEvent> growthEvents() const { return world->growthEvents(); }
};

}  // namespace

class DiskWatchGrowthAlertTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aDaysGrowthPastTheThresholdAlertsOnceAfterTheScansQuietTail() {
        AlertWorld alert(5);
        auto& world = *alert.world;
        auto& watch = alert.watch();
        QCOMPARE(watch.settings().growthThresholdBytes(), 5 * GB);
        // An hour of timer samples with nothing written.
        for (int i = 0; i < 4; ++i) world.advance(900s);
        // A scan ends after 21 GB were written; its own sample lies in the
        // quiet tail, and so does a wake's 20 s later.
        alert.freeSpace(379 * GB);
        watch.scanEnded(std::string("s1"), false);
        world.settle();
        world.wake->wake();
        world.advance(20s);
        QCOMPARE(world.samples().size(), std::size_t(7));
        QVERIFY(alert.titles().empty());
        QVERIFY(alert.growthEvents().empty());

        // Past the tail, the timer's samples see the growth go on to 23.5 GB:
        // one notice, when the first of them confirms it.
        const std::vector<std::int64_t> frees{378'500 * MB, 378 * GB, 377 * GB, 376'500 * MB};
        std::vector<std::size_t> posted;
        for (const auto free : frees) {
            alert.freeSpace(free);
            world.advance(900s);
            posted.push_back(alert.titles().size());
        }
        QCOMPARE(posted, (std::vector<std::size_t>{1, 1, 1, 1}));
        QCOMPARE(alert.titles(), std::vector<std::string>{"Disk grew 22 GB"});
        const auto events = alert.growthEvents();
        QCOMPARE(events.size(), std::size_t(1));
        QVERIFY(events[0].isOpen());
        QCOMPARE(events[0].thresholdBytes, 5 * GB);
        QCOMPARE(events[0].notifiedDelta, std::optional<std::int64_t>(21'500 * MB));
        // The event and the card measure the same growth of the day.
        QCOMPARE(events[0].deltaBytes, 23'500 * MB);
        QCOMPARE(watch.dayDelta(), std::optional<std::int64_t>(23'500 * MB));
        QCOMPARE(watch.openEvents().size(), std::size_t(1));

        // Another threshold's worth of growth past the notice alerts again.
        alert.freeSpace(373 * GB);
        world.advance(900s);
        world.advance(900s);
        QCOMPARE(alert.titles(), (std::vector<std::string>{"Disk grew 22 GB", "Disk grew 27 GB"}));
    }

    // The notification service fails to show the alert: it is a toast, and
    // the event keeps no notice, so the next sample alerts again, once.
    void anAlertTheServiceFailedToShowIsGivenAtTheNextSample() {
        AlertWorld alert(5);
        auto& world = *alert.world;
        for (int i = 0; i < 4; ++i) world.advance(900s);
        world.notifications->failure = "Process org.freedesktop.Notifications received signal 5";
        alert.freeSpace(379 * GB);
        for (int i = 0; i < 4 && alert.growthEvents().empty(); ++i) world.advance(900s);
        QCOMPARE(alert.titles().size(), std::size_t(1));
        QVERIFY(world.toasts.visible());
        QVERIFY(world.logged("Velmora watch: notification failed: "));
        auto events = alert.growthEvents();
        QCOMPARE(events.size(), std::size_t(1));
        QVERIFY(!events[0].notifiedAt && !events[0].notifiedDelta);
        world.notifications->failure.reset();
        world.advance(900s);
        QCOMPARE(alert.titles().size(), std::size_t(2));
        QCOMPARE(alert.titles()[1], alert.titles()[0]);
        events = alert.growthEvents();
        QVERIFY(events[0].notifiedAt && events[0].notifiedDelta == 21 * GB);
        world.advance(900s);
        QCOMPARE(alert.titles().size(), std::size_t(2));
    }

    void growthThatDoesNotCountAlertsNothing() {
        struct Row {
            const char* name;
            double thresholdGB;
            std::int64_t grownBy;
            // Seconds after the scan's end of each sample of the grown disk.
            std::vector<int> sampledAfterEnd;
        };
        const std::vector<Row> rows{
            {"under the threshold for the day", 5, 4'900 * MB, {0, 900, 1800, 2700}},
            {"only inside the quiet tail", 5, 21 * GB, {0, 20, 40, 290}},
            {"under a larger threshold", 30, 23'500 * MB, {0, 900, 1800, 2700}},
        };
        for (const auto& row : rows) {
            AlertWorld alert(row.thresholdGB);
            auto& world = *alert.world;
            auto& watch = alert.watch();
            for (int i = 0; i < 4; ++i) world.advance(900s);
            alert.freeSpace(400 * GB - row.grownBy);
            watch.scanEnded(std::string("s1"), false);
            world.settle();
            int at = 0;
            for (const int next : row.sampledAfterEnd) {
                world.advance(std::chrono::seconds(next - at));
                at = next;
                if (next > 0 && next % 900 != 0) {
                    watch.sample(VolumeSampleSource::wake, std::nullopt);
                    world.settle();
                }
            }
            QVERIFY2(world.samples().size() == 4 + 1 + row.sampledAfterEnd.size(), row.name);
            QVERIFY2(alert.titles().empty(), row.name);
            QVERIFY2(alert.growthEvents().empty(), row.name);
            QVERIFY2(watch.dayDelta() == row.grownBy, row.name);
        }
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DiskWatchGrowthAlert", velmora::test::DiskWatchGrowthAlertTests)

#include "DiskWatchGrowthAlertTests.moc"

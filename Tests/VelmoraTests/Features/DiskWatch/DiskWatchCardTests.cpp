// The disk watch card's model and its threshold commits on a real disk watch
// over a temporary index and defaults file: measuring without a sample or a
// volume, the volume's free figure over the sample's, the first open
// low-space event, the day's change in the subtitle, the setters' snapping
// and clamping of what the chart commits, and an equal commit writing nothing;
// the QML adapter following the watch, saving commits, and reloading each
// time the card comes on screen.
#include <fstream>
#include <sstream>

#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "DiskWatch/DiskWatchThresholdCopy.hpp"
#include "Features/DiskWatch/DiskWatchCard.hpp"
#include "Features/DiskWatch/DiskWatchCardModel.hpp"
#include "Gigabytes.hpp"
#include "Services/Watch/DiskWatchWorld.hpp"

namespace velmora::test {

namespace {

// A sample as the disk watch takes it, with df's used figure (no reserve).
VolumeSample sample(std::int64_t total, std::int64_t available) {
    VolumeSample value;
    value.volumeUUID = "uuid-home";
    value.takenAt = DiskWatchWorld::base;
    value.totalBytes = total;
    value.availableImportant = value.availableRaw = available;
    value.usedBytes = total - available;
    return value;
}

GrowthEvent watchEvent(std::int64_t id, WatchEventKind kind, bool open) {
    GrowthEvent value;
    value.id = id;
    value.kind = kind;
    value.openedAt = DiskWatchWorld::base;
    if (!open) value.closedAt = DiskWatchWorld::base;
    return value;
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

class DiskWatchCardTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theModelWithoutASampleOrAVolumeIsMeasuring() {
        DiskWatchWorld w;
        const auto model = DiskWatchCard::model(w.watch(), std::nullopt);
        QCOMPARE(model.subtitle, std::string("Measuring\u2026"));
        QVERIFY(model.status.kind == DiskWatchStatus::Kind::measuring);
        QCOMPARE(DiskWatchCard::pillKind(model.status), std::string());
        QCOMPARE(model.capacity, std::int64_t(0));
        QVERIFY(!DiskWatchCard::showsChart(model));
    }

    void theVolumesFreeFigureWinsAndTheFirstOpenLowSpaceEventIsNamed() {
        DiskWatchWorld w;
        auto& watch = w.watch();
        watch.setLatestSample(sample(1000 * GB, 300 * GB));
        const VolumeCapacity volume{"Computer", 2000 * GB, 700 * GB, std::nullopt};
        // The live volume's free bytes; the sample's total.
        const auto calm = DiskWatchCard::model(watch, volume);
        QVERIFY(calm.status.kind == DiskWatchStatus::Kind::calm);
        QCOMPARE(calm.status.freeBytes, 700 * GB);
        QCOMPARE(calm.capacity, 1000 * GB);
        // Used as read now, not the sample's: a sample may be a quarter of an hour old.
        const VolumeCapacity live{"Computer", 2000 * GB, 700 * GB, 700 * GB};
        QCOMPARE(QString::fromStdString(DiskWatchCard::model(watch, live).subtitle),
                 QStringLiteral("Used 1.30 TB"));
        // Without the volume's free blocks, the sample's.
        QCOMPARE(QString::fromStdString(calm.subtitle), QStringLiteral("Used 700.0 GB"));
        QCOMPARE(DiskWatchCard::model(watch, std::nullopt).status.freeBytes, 300 * GB);
        watch.setOpenEvents(
            {watchEvent(1, WatchEventKind::growth, true), watchEvent(2, WatchEventKind::lowFree, false),
             watchEvent(3, WatchEventKind::lowFree, true), watchEvent(4, WatchEventKind::lowFree, true)});
        QCOMPARE(DiskWatchCard::model(watch, volume).lowFreeEventId, std::optional<std::int64_t>(3));
        // Without a sample the volume's total.
        watch.setLatestSample(std::nullopt);
        QCOMPARE(DiskWatchCard::model(watch, VolumeCapacity{"Computer", 2000 * GB, 700 * GB, std::nullopt})
                     .capacity,
                 2000 * GB);
    }

    void theSubtitleCarriesTheDaysChange() {
        const auto latest = sample(1000 * GB, 587'700'000'000);
        QCOMPARE(DiskWatchCard::subtitle(latest, std::nullopt), std::string("Used 412.3 GB"));
        // A sample stored without df's used figure waits for the next reading.
        auto old = latest;
        old.usedBytes.reset();
        QCOMPARE(DiskWatchCard::subtitle(old, std::nullopt), std::string("Measuring\u2026"));
        QCOMPARE(DiskWatchCard::subtitle(latest, std::int64_t(0)), std::string("Used 412.3 GB, +0 B today"));
        QCOMPARE(DiskWatchCard::subtitle(latest, std::int64_t(1'200'000'000)),
                 std::string("Used 412.3 GB, +1.20 GB today"));
        QCOMPARE(DiskWatchCard::subtitle(latest, std::int64_t(-1'200'000'000)),
                 std::string("Used 412.3 GB, -1.20 GB today"));
        // The most negative change keeps a magnitude.
        QVERIFY(DiskWatchCard::subtitle(latest, INT64_MIN).find(", -") != std::string::npos);
    }

    // "Today" is the calendar's day: its first sample to its newest; when
    // the watch began sampling later that day, the change says since when.
    void todaysChangeCountsFromTheDaysFirstSample() {
        using namespace std::chrono_literals;
        using Point = DiskWatchController::UsedPoint;
        using Change = DiskWatchCard::DayChange;
        const Calendar utc("UTC", 1);
        const Date midnight = Date(std::chrono::sys_days{std::chrono::year{2024} / 6 / 15});
        const std::vector<Point> night{
            {midnight - 2h, 100 * GB}, {midnight + 5min, 101 * GB}, {midnight + 12h, 104 * GB}};
        QCOMPARE(DiskWatchCard::todayChange(night, utc), std::optional<Change>(Change{3 * GB, std::nullopt}));
        // The app opened at 09:30: yesterday's sample does not count, and the text says since when.
        const std::vector<Point> late{
            {midnight - 1h, 90 * GB}, {midnight + 9h + 30min, 100 * GB}, {midnight + 12h, 108'050'000'000}};
        const auto change = DiskWatchCard::todayChange(late, utc);
        QCOMPARE(change, std::optional<Change>(Change{8'050'000'000, midnight + 9h + 30min}));
        const auto text = DiskWatchCard::subtitle(
            DiskFigures::make(1000 * GB, 587'700'000'000, 412'300'000'000), change, utc);
        QVERIFY2(text.starts_with("Used 412.3 GB, +8.05 GB since ") && text.find("30") != std::string::npos,
                 text.c_str());
        // One sample in the day: no change.
        QVERIFY(!DiskWatchCard::todayChange({{midnight - 1h, 1}, {midnight + 1h, 2}}, utc));
        QVERIFY(!DiskWatchCard::todayChange({}, utc));
    }

    // The day's change runs to the reading the used figure comes from: the
    // volume read now, else the newest sample; never a live figure beside a
    // change that stopped at the last sample.
    void theDaysChangeRunsToTheUsedFigureShown() {
        using namespace std::chrono_literals;
        DiskWatchWorld w;
        auto& watch = w.watch();
        const Calendar utc("UTC", 1);
        const Date now = w.now();
        watch.setDaySeries({{now - 3h, 1'291'700'000'000}, {now - 10min, 1'299'470'000'000}});
        auto newest = sample(2000 * GB, 700'530'000'000);
        newest.takenAt = now - 10min;
        watch.setLatestSample(newest);
        const struct {
            const char* name;
            std::optional<VolumeCapacity> volume;
            const char* starts;
        } rows[] = {
            {"read now", VolumeCapacity{"Computer", 2000 * GB, 700 * GB, 700 * GB},
             "Used 1.30 TB, +8.30 GB since "},
            {"the newest sample", std::nullopt, "Used 1.30 TB, +7.77 GB since "},
        };
        for (const auto& row : rows) {
            const auto text = DiskWatchCard::model(watch, row.volume, utc).subtitle;
            QVERIFY2(text.starts_with(row.starts), (std::string(row.name) + ": " + text).c_str());
        }
        // A reading whose day has no sample before it has no change.
        watch.setDaySeries({{now - 25h, 1'200'000'000'000}});
        QCOMPARE(
            QString::fromStdString(
                DiskWatchCard::model(watch, VolumeCapacity{"Computer", 2000 * GB, 700 * GB, 700 * GB}, utc)
                    .subtitle),
            QStringLiteral("Used 1.30 TB"));
    }

    void commitsSnapAndClampAndAnEqualOneWritesNothing() {
        DiskWatchWorld w;
        auto& watch = w.watch();
        const struct {
            WatchThresholdDrag drag;
            std::int64_t growth;
            std::int64_t floor;
        } cases[] = {
            {{WatchThreshold::growth, 12'400'000'000}, 10 * GB, -1},
            {{WatchThreshold::growth, 2 * GB}, 5 * GB, -1},
            {{WatchThreshold::growth, 600 * GB}, 500 * GB, -1},
            {{WatchThreshold::floor, 1500 * GB}, -1, 1000 * GB},
            {{WatchThreshold::floor, 0}, -1, 0},
        };
        for (const auto& test : cases) {
            DiskWatchCard::commit(watch, test.drag);
            if (test.growth >= 0) QCOMPARE(watch.settings().growthThresholdBytes(), test.growth);
            if (test.floor >= 0) QCOMPARE(watch.settings().freeFloorBytes(), test.floor);
        }
        const auto model = DiskWatchCard::model(watch, std::nullopt);
        QCOMPARE(DiskWatchCard::floorKey(model, std::nullopt), std::string("Free space alert off"));
        const auto& file = w.files.defaults().file();
        QVERIFY(std::filesystem::exists(file));
        const std::string before = fileText(file);
        const auto time = std::filesystem::last_write_time(file);
        QVERIFY(!DiskWatchCard::commit(watch, {WatchThreshold::floor, 0}));
        QVERIFY(!DiskWatchCard::commit(watch, {WatchThreshold::growth, 500 * GB}));
        QCOMPARE(fileText(file), before);
        QVERIFY(std::filesystem::last_write_time(file) == time);
    }

    void whileAThresholdIsDraggedTheHeaderAndItsKeyShowTheDraggedValue() {
        DiskWatchCard::Model model;
        model.subtitle = "Used 412.3 GB";
        model.floorBytes = 20 * GB;
        model.growthBytes = 10 * GB;
        const WatchThresholdDrag floor{WatchThreshold::floor, 40 * GB};
        QCOMPARE(DiskWatchCard::headerLine(model, floor), DiskWatchThresholdCopy::floor(40 * GB));
        QCOMPARE(DiskWatchCard::floorKey(model, floor), DiskWatchThresholdCopy::floor(40 * GB));
        QCOMPARE(DiskWatchCard::growthKey(model, floor), std::string("Alert if it grows 10 GB in a day"));
        QCOMPARE(DiskWatchCard::headerLine(model, WatchThresholdDrag{WatchThreshold::growth, 15 * GB}),
                 std::string("Alert if it grows 15 GB in a day"));
        QCOMPARE(DiskWatchCard::headerLine(model, std::nullopt), model.subtitle);
    }

    void theHelpNamesTheSystemDiskAndDf() {
        const auto adapted = DiskWatchCard::info();
        QVERIFY(
            adapted.starts_with("Used space on the system disk, measured like df (blocks reserved for the "
                                "administrator are neither used nor free) and sampled"));
        QVERIFY(adapted.find("Finder") == std::string::npos && adapted.find("startup") == std::string::npos);
        QVERIFY(DiskWatchCard::info(PlatformWords::macOS())
                    .starts_with("Used space on the startup disk, measured like Finder and sampled"));
    }

    void theAdapterFollowsTheWatchAndTheVolume() {
        DiskWatchWorld w;
        auto& watch = w.watch();
        DiskWatchCardModel card;
        card.setAppState(w.state.get());
        // No sample yet, but the state's volume (1 TB, 400 GB free) is known.
        auto model = card.model();
        QCOMPARE(model.value(QStringLiteral("subtitle")).toString(), QStringLiteral("Measuring\u2026"));
        QCOMPARE(model.value(QStringLiteral("pillKind")).toString(), QStringLiteral("calm"));
        QCOMPARE(model.value(QStringLiteral("capacity")).toDouble(), 1000.0 * GB);
        QVERIFY(!model.value(QStringLiteral("showsChart")).toBool());
        QVERIFY(model.value(QStringLiteral("lowFreeEventId")).isNull() &&
                model.value(QStringLiteral("statusEventId")).isNull());

        QSignalSpy changes(&card, &DiskWatchCardModel::modelChanged);
        watch.setLatestSample(sample(1000 * GB, 300 * GB));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(card.model().value(QStringLiteral("subtitle")).toString(), QStringLiteral("Used 700.0 GB"));

        // A growth event opened: the pill names it and the chart marks the alert.
        watch.setOpenEvents({watchEvent(7, WatchEventKind::growth, true)});
        model = card.model();
        QCOMPARE(model.value(QStringLiteral("pillKind")).toString(), QStringLiteral("growing"));
        QCOMPARE(model.value(QStringLiteral("statusEventId")).toDouble(), 7.0);
        QVERIFY(model.value(QStringLiteral("growthAlert")).toBool());
        // Less free (400 GB, the volume's) than a 500 GB floor outranks growth.
        auto settings = watch.settings();
        settings.setFreeFloorBytes(500 * GB);
        watch.storeSettings(settings);
        model = card.model();
        QCOMPARE(model.value(QStringLiteral("pillKind")).toString(), QStringLiteral("lowSpace"));
        QVERIFY(model.value(QStringLiteral("lowFreeEventId")).isNull() &&
                !model.value(QStringLiteral("growthAlert")).toBool());
        QCOMPARE(model.value(QStringLiteral("floorBytes")).toDouble(), 500.0 * GB);

        watch.setUsedSeries(
            {{DiskWatchWorld::base - std::chrono::hours(2), 690 * GB}, {DiskWatchWorld::base, 700 * GB}});
        model = card.model();
        QVERIFY(model.value(QStringLiteral("showsChart")).toBool());
        const auto points = model.value(QStringLiteral("points")).toList();
        QCOMPARE(points.size(), 2);
        QCOMPARE(points[1].toMap().value(QStringLiteral("dateMs")).toDouble(), 1'800'000'000'000.0);
        QCOMPARE(points[1].toMap().value(QStringLiteral("used")).toDouble(), 700.0 * GB);

        QSignalSpy requests(&card, &DiskWatchCardModel::editRequestChanged);
        watch.setThresholdEditRequest(watch.thresholdEditRequest() + 1);
        QCOMPARE(requests.count(), 1);
        QCOMPARE(card.editRequest(), watch.thresholdEditRequest());

        QVERIFY(card.model().value(QStringLiteral("watching")).toBool());
        // Without a state nothing is measured, nothing to act on.
        card.setAppState(nullptr);
        QCOMPARE(card.model().value(QStringLiteral("subtitle")).toString(), QString());
        QVERIFY(!card.model().value(QStringLiteral("watching")).toBool());
        QCOMPARE(card.model().value(QStringLiteral("pillKind")).toString(), QString());
        QCOMPARE(card.model().value(QStringLiteral("capacity")).toDouble(), 0.0);
        card.commit(
            {{QStringLiteral("threshold"), QStringLiteral("growth")}, {QStringLiteral("bytes"), 100.0 * GB}});
        QCOMPARE(watch.settings().growthThresholdBytes(), settings.growthThresholdBytes());
    }

    void theAdapterSavesCommitsThroughTheSettingsRules() {
        DiskWatchWorld w;
        auto& watch = w.watch();
        DiskWatchCardModel card;
        card.setAppState(w.state.get());
        card.commit({{QStringLiteral("threshold"), QStringLiteral("growth")},
                     {QStringLiteral("bytes"), 12'400'000'000.0}});
        QCOMPARE(watch.settings().growthThresholdBytes(), 10 * GB);
        QCOMPARE(card.model().value(QStringLiteral("growthBytes")).toDouble(), 10.0 * GB);
        card.commit(
            {{QStringLiteral("threshold"), QStringLiteral("floor")}, {QStringLiteral("bytes"), 1500.0 * GB}});
        QCOMPARE(watch.settings().freeFloorBytes(), 1000 * GB);
        const auto& file = w.files.defaults().file();
        const std::string before = fileText(file);
        // An unknown threshold or none at all is no commit.
        card.commit(
            {{QStringLiteral("threshold"), QStringLiteral("ceiling")}, {QStringLiteral("bytes"), 1.0 * GB}});
        card.commit({{QStringLiteral("bytes"), 1.0 * GB}});
        QCOMPARE(fileText(file), before);
    }

    void comingOnScreenReadsThePermissionThenReloadsOnlyWhileShown() {
        DiskWatchWorld w;
        auto& watch = w.watch();
        w.notifications->holdAnswers = true;
        DiskWatchCardModel card;
        card.setAppState(w.state.get());
        DiskWatchStore::insertVolumeSample(*w.store, sample(1000 * GB, 300 * GB));
        const int asks = w.notifications->serverAsks;

        card.setVisibleOnScreen(true);
        QCOMPARE(w.notifications->serverAsks, asks + 1);
        w.settle();
        // The reload waits for the permission.
        QVERIFY(!watch.latestSample());
        w.notifications->release();
        w.settle();
        QVERIFY(watch.latestSample());
        QCOMPARE(watch.latestSample()->availableImportant, 300 * GB);

        // A visit that ended before the answer reloads nothing.
        card.setVisibleOnScreen(false);
        card.setVisibleOnScreen(true);
        card.setVisibleOnScreen(false);
        auto later = sample(1000 * GB, 250 * GB);
        later.takenAt += std::chrono::minutes(15);
        DiskWatchStore::insertVolumeSample(*w.store, later);
        w.notifications->release();
        w.settle();
        QCOMPARE(watch.latestSample()->availableImportant, 300 * GB);
        // The next visit does.
        card.setVisibleOnScreen(true);
        w.notifications->release();
        w.settle();
        QCOMPARE(watch.latestSample()->availableImportant, 250 * GB);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DiskWatchCard", velmora::test::DiskWatchCardTests)
#include "DiskWatchCardTests.moc"

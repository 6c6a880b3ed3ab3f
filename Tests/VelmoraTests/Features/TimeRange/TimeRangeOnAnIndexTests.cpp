// The Time Range cards over a scanned fixture home and the real index: a
// growth strip whose event was written through the disk watch's store with
// an attribution of three of the home's folders lists them largest first and
// shows the explanation's own headline once it arrives; the change since the
// previous scan of a home scanned twice lists the folders grown, created,
// shrunk and deleted, and names the growth no row lists; with the Modified
// field, files modified inside the range but added outside it fill its day
// rows, its folders and its axis; files directly in the home land in the
// home itself. Europe/Berlin.
#include <fcntl.h>
#include <sys/stat.h>

#include <QProcess>
#include <QTest>
#include <QThreadPool>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "BerlinDays.hpp"
#include "DateRange/DateSeconds.hpp"
#include "DelayedCallClock.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "DiskWatch/WatchAction.hpp"
#include "Features/Explain/ExplainGrowthView.hpp"
#include "Features/TimeRange/TimeRangePageModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "OwnRead.hpp"
#include "ScanFixture.hpp"
#include "State/StorageMapStore.hpp"
#include "State/TimeRangeStore.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

// The application state over the index with the scan loaded, the stores on
// the index's reads, and the page on them (its today March 6, 2026 unless given).
struct ScannedPage {
    TempDefaults defaults;
    QThreadPool pool;
    TestClock clock;
    std::unique_ptr<VelmoraAppState> state;
    std::unique_ptr<TimeRangePageModel> page;

    ScannedPage(std::shared_ptr<IndexStore> store, const std::filesystem::path& home,
                const std::string& scanId, Date today = berlinDay(2026, 3, 6, 12)) {
        AppStateEnvironment environment{defaults.defaults(), home.string(), &pool, {}};
        environment.makeDocker = &RecordingDocker::make;
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
        bool loaded = false;
        state->loadScan(scanId, [&] { loaded = true; });
        if (!QTest::qWaitFor([&] { return loaded; }, 30000)) qWarning("the scan did not load");
        state->setTimeRange(std::make_shared<TimeRangeStore>(TimeRangeStore::Reads::index(), berlin()));
        state->setStorageMap(
            std::make_shared<StorageMapStore>(StorageMapStore::Reads::index(), home.string()));
        page = std::make_unique<TimeRangePageModel>(
            state.get(), TimeRangePageModel::Services{clock.schedule(), [today] { return today; }}, berlin());
        settle();
    }
    ~ScannedPage() {
        page.reset();
        pool.waitForDone();
    }

    void settle() {
        for (int i = 0; i < 8; ++i) {
            pool.waitForDone();
            QCoreApplication::processEvents();
        }
    }

    // Whether the change since the previous scan comes on the page.
    bool diffShown() {
        return QTest::qWaitFor(
            [&] {
                settle();
                return page->diffShown();
            },
            10000);
    }

    // Whether the range's results and its chart come on the page; they are
    // read once the range has stood for a moment.
    bool resultsShown() {
        return QTest::qWaitFor(
            [&] {
                settle();
                clock.advance(std::chrono::milliseconds(260));
                return page->hasResults() && !page->resultsLoading() && !page->histogramLoading();
            },
            10000);
    }
};

void fill(const std::filesystem::path& path, std::size_t bytes) {
    writeFile(path, std::string(bytes, 'x'));
}

// Sets the file's modification time (its birth time, the added date, stays now).
bool modifiedAt(const std::filesystem::path& path, Date when) {
    const double seconds = secondsSince1970(when);
    const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

}  // namespace

class TimeRangeOnAnIndexTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eventOfAScannedHomeListsItsFolders() {
        TempDir dir;
        const std::filesystem::path root = dir.path() / "home";
        const std::vector<std::pair<std::string, std::size_t>> files{
            {"Movies/cut.mov", 300'000}, {"Downloads/disk.iso", 150'000}, {"Projects/app/build.o", 50'000}};
        for (const auto& [name, size] : files) {
            writeFile(root / name, std::string(size, 'x'));
            QCOMPARE(QProcess::execute(QStringLiteral("touch"),
                                       {QStringLiteral("-d"), QStringLiteral("2026-03-02 12:00 CET"),
                                        QString::fromStdString((root / name).string())}),
                     0);
        }
        auto store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        workflowScan(*store, "R", root);

        VolumeSample sample;
        sample.volumeUUID = "V";
        sample.takenAt = berlinDay(2026, 3, 2, 9);
        sample.totalBytes = 1'000'000'000'000;
        const VolumeSample stored = DiskWatchStore::insertVolumeSample(*store, sample);
        WatchEventDraft draft;
        draft.openedAt = berlinDay(2026, 3, 2, 10);
        draft.baselineSampleId = *stored.id;
        draft.latestSampleId = *stored.id;
        draft.deltaBytes = 600'000;
        const auto opened =
            DiskWatchStore::applyWatchActions(*store, {WatchAction::open(draft)}, "V", draft.openedAt);
        QCOMPARE(opened.size(), std::size_t(1));
        std::vector<GrowthAttributionRow> rows;
        for (const auto& [folder, bytes] : std::vector<std::pair<std::string, std::int64_t>>{
                 {"Movies", 300'000}, {"Downloads", 150'000}, {"Projects", 50'000}}) {
            GrowthAttributionRow row;
            row.path = (root / folder).string();
            row.deltaBytes = bytes;
            row.liveBytes = bytes;
            rows.push_back(row);
        }
        DiskWatchStore::setGrowthAttribution(
            *store, opened.front().id,
            GrowthAttribution(AttributionState::complete, rows, draft.deltaBytes, berlinDay(2026, 3, 2, 11)));
        const GrowthEvent event = *DiskWatchStore::growthEvent(*store, opened.front().id);

        ScannedPage world(store, root, "R");
        auto& page = *world.page;
        page.chooseField(QStringLiteral("modified"));
        page.choosePreset(QStringLiteral("30D"));
        world.settle();
        QVERIFY(QTest::qWaitFor([&] { return !page.strips().isEmpty(); }, 10000));

        const QVariantMap strip = page.strips().front().toMap();
        QStringList paths;
        for (const auto& row : strip.value(QStringLiteral("rows")).toList())
            paths << row.toMap().value(QStringLiteral("path")).toString();
        QCOMPARE(paths, (QStringList{QString::fromStdString((root / "Movies").string()),
                                     QString::fromStdString((root / "Downloads").string()),
                                     QString::fromStdString((root / "Projects").string())}));
        QCOMPARE(strip.value(QStringLiteral("ofText")).toString(), QStringLiteral("500.0 KB of 600.0 KB"));
        QCOMPARE(strip.value(QStringLiteral("stateText")).toString(), QStringLiteral("complete"));

        const std::string expected = ownRead([&] {
            return ExplainGrowthView::explain(GrowthExplainSubject::forEvent(event), *store, std::string("R"))
                .headline;
        });
        QVERIFY2(!expected.empty() && expected != "Mostly " + (root / "Movies").string(), expected.c_str());
        QVERIFY(QTest::qWaitFor(
            [&] {
                QCoreApplication::processEvents();
                return page.strips().front().toMap().value(QStringLiteral("headline")).toString() ==
                       QString::fromStdString(expected);
            },
            10000));
        QVERIFY(page.headlines().loaded(event.id).has_value());
        world.settle();
    }

    void changeSinceThePreviousScanOfAHomeScannedTwice() {
        TempDir dir;
        const std::filesystem::path root = dir.path() / "home";
        constexpr std::size_t MiB = 1 << 20;
        fill(root / "keep" / "a.txt", 1000);
        fill(root / "grow" / "one.bin", 2 * MiB);
        fill(root / "shrink" / "one.bin", 2 * MiB);
        fill(root / "shrink" / "two.bin", 4 * MiB);
        fill(root / "old" / "big.bin", 3 * MiB);
        auto store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        workflowScan(*store, "then", root);
        fill(root / "grow" / "two.bin", 4 * MiB);
        std::filesystem::remove(root / "shrink" / "two.bin");
        std::filesystem::remove_all(root / "old");
        fill(root / "fresh" / "new.bin", 2 * MiB);
        workflowScan(*store, "now", root);

        ScannedPage world(store, root, "now");
        QVERIFY(world.diffShown());
        const QVariantMap diff = world.page->scanDiff();
        const auto rows = [&](const char* column) {
            QStringList out;
            for (const auto& row : diff.value(QString::fromUtf8(column)).toList()) {
                const QVariantMap map = row.toMap();
                out << map.value(QStringLiteral("name")).toString() +
                           (map.value(QStringLiteral("isNew")).toBool() ? QStringLiteral(" new")
                                                                        : QString()) +
                           (map.value(QStringLiteral("isGone")).toBool() ? QStringLiteral(" gone")
                                                                         : QString());
            }
            return out;
        };
        QCOMPARE(rows("grew"), (QStringList{QStringLiteral("grow"), QStringLiteral("fresh new")}));
        QCOMPARE(rows("shrank"), (QStringList{QStringLiteral("shrink"), QStringLiteral("old gone")}));
        // 4 MiB more and 2 MiB new against 4 MiB less and 3 MiB gone.
        QVERIFY2(diff.value(QStringLiteral("subtitle"))
                     .toString()
                     .startsWith(QString::fromUtf8("\u22121.05 MB vs ")),
                 qPrintable(diff.value(QStringLiteral("subtitle")).toString()));
    }

    // Velmora's own index lies in the scanned home, directly inside a folder
    // that holds another folder: the diff goes into that folder, finds its
    // child unchanged and lists no row, while the total counts the index's
    // growth. The Grew column names that growth instead of "Nothing grew.".
    void growthNoRowListsIsNamedUnderGrew() {
        TempDir dir;
        const std::filesystem::path root = dir.path() / "home";
        constexpr std::size_t MiB = 1 << 20;
        fill(root / "keep" / "a.txt", 1000);
        fill(root / ".velmora" / "run" / "status.json", 100);
        fill(root / ".velmora" / "index.sqlite", 2 * MiB);
        auto store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        workflowScan(*store, "then", root);
        fill(root / ".velmora" / "index.sqlite", 5 * MiB);
        workflowScan(*store, "now", root);

        ScannedPage world(store, root, "now");
        QVERIFY(world.diffShown());
        const QVariantMap diff = world.page->scanDiff();
        QVERIFY(diff.value(QStringLiteral("grew")).toList().isEmpty());
        QVERIFY(diff.value(QStringLiteral("shrank")).toList().isEmpty());
        QVERIFY2(diff.value(QStringLiteral("subtitle")).toString().startsWith(QStringLiteral("+3.15 MB vs ")),
                 qPrintable(diff.value(QStringLiteral("subtitle")).toString()));
        QCOMPARE(diff.value(QStringLiteral("grewEmpty")).toString(),
                 QStringLiteral("+3.15 MB is in changes not listed."));
        QCOMPARE(diff.value(QStringLiteral("shrankEmpty")).toString(), QStringLiteral("Nothing shrank."));
    }

    // Three files modified on one day but added now (their birth time), in a
    // home whose other file was modified now: with Modified, a range holding
    // that day has the day's row, its folder, and an axis from its first day
    // to its last, for a preset, a range picked, and one picked two years back.
    void aModifiedRangeFollowsTheModificationDates_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("picked");
        QTest::newRow("30 days") << 2026 << false;
        QTest::newRow("picked days") << 2026 << true;
        QTest::newRow("two years back") << 2024 << true;
    }
    void aModifiedRangeFollowsTheModificationDates() {
        QFETCH(int, year);
        QFETCH(bool, picked);
        // March 2 of the year; the picked days Feb 20 to Mar 3, 30 days Feb 5 to Mar 6.
        const Date modified = berlinDay(year, 3, 2, 12);
        const Date first = picked ? berlinDay(year, 2, 20) : berlinDay(2026, 2, 5);
        const Date last = picked ? berlinDay(year, 3, 3) : berlinDay(2026, 3, 6);
        TempDir dir;
        const std::filesystem::path root = dir.path() / "home";
        for (const char* name : {"Reports/a.txt", "Reports/b.txt", "Reports/c.txt"}) {
            fill(root / name, 100);
            QVERIFY(modifiedAt(root / name, modified));
        }
        fill(root / "notes.txt", 100);
        auto store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        workflowScan(*store, "R", root);

        ScannedPage world(store, root, "R");
        auto& page = *world.page;
        page.chooseField(QStringLiteral("modified"));
        if (picked) {
            page.changeFrom(first);
            page.changeTo(last);
        } else {
            page.choosePreset(QStringLiteral("30D"));
        }
        QVERIFY(world.resultsShown());
        QCOMPARE(page.insideSide().value(QStringLiteral("files")).toString(), QStringLiteral("3"));
        const QVariantList rows = page.dayRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.front().toMap().value(QStringLiteral("topFolder")).toString(),
                 QString::fromStdString((root / "Reports").string()));
        QCOMPARE(page.folderRows().size(), 1);
        const auto& bars = page.histogram().bars();
        QVERIFY(!bars.empty());
        QVERIFY(!(first < bars.front().start));
        QVERIFY(last < bars.back().end);
    }

    // Three files directly in the scanned home and one in a folder of it:
    // the range holding the three loose ones (by their modified date, on
    // a day far before they were added; by their added date, today) has the
    // day's row and the home itself among its folders, named as the home,
    // and the folder's file counts only where its date lies in the range.
    void looseFilesOfTheRootLandInTheRootItself_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("modified") << QStringLiteral("modified");
        QTest::newRow("added") << QStringLiteral("added");
    }
    void looseFilesOfTheRootLandInTheRootItself() {
        QFETCH(QString, field);
        const bool added = field == QStringLiteral("added");
        TempDir dir;
        const std::filesystem::path root = dir.path() / "home";
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            fill(root / name, 100);
            QVERIFY(modifiedAt(root / name, berlinDay(2026, 3, 2, 12)));
        }
        fill(root / "Reports" / "d.txt", 100);
        QVERIFY(modifiedAt(root / "Reports" / "d.txt", berlinDay(2025, 6, 1, 12)));
        if (added && !hasBirthTime(root / "a.txt")) QSKIP("the file system records no birth time");
        auto store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        workflowScan(*store, "R", root);

        // Added: the page's today is the real one, when the files were born.
        const Date today = added ? Date(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch()))
                                 : berlinDay(2026, 3, 6, 12);
        const Date dayStart = dateFromSeconds(berlin().startOfDay(secondsSince1970(today)));
        ScannedPage world(store, root, "R", today);
        auto& page = *world.page;
        page.chooseField(field);
        page.changeFrom(added ? dayStart - std::chrono::hours(24 * 3) : berlinDay(2026, 2, 20));
        page.changeTo(added ? dayStart : berlinDay(2026, 3, 3));
        QVERIFY(world.resultsShown());
        const QString files = added ? QStringLiteral("4") : QStringLiteral("3");
        QCOMPARE(page.insideSide().value(QStringLiteral("files")).toString(), files);
        const QVariantList days = page.dayRows();
        QCOMPARE(days.size(), 1);
        QCOMPARE(days.front().toMap().value(QStringLiteral("topFolder")).toString(),
                 QString::fromStdString(root.string()));
        QStringList folders;
        for (const auto& row : page.folderRows()) {
            const QVariantMap map = row.toMap();
            folders << map.value(QStringLiteral("path")).toString() + QStringLiteral(" ") +
                           map.value(QStringLiteral("bytes")).toString();
        }
        QStringList expected{QString::fromStdString(root.string()) + QStringLiteral(" 12.29 KB")};
        if (added)
            expected << QString::fromStdString((root / "Reports").string()) + QStringLiteral(" 4.10 KB");
        QCOMPARE(folders, expected);
    }
};

}  // namespace velmora::test

#include "TimeRangeOnAnIndexTests.moc"

VELMORA_APP_TEST("TimeRangeOnAnIndex", velmora::test::TimeRangeOnAnIndexTests)

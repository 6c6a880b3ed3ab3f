// The application sheet's model: closing the sheet while its files are
// being read asks the read to stop and takes no later report, and a new
// sheet starts from an empty list; a fixture home scanned by velmora-scan
// (an application bundle in ~/Applications with 250 files and a Flatpak app
// of the user's installation with its data folder) gives the page its rows,
// the bundle's sheet its 200 largest files, and the Flatpak app its name
// from the exported desktop file and its binary and container slices.
#include <atomic>

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "AppTreeFixture.hpp"
#include "Apps/AppRollupStore.hpp"
#include "Features/Apps/AppDrillDownModel.hpp"
#include "Features/Apps/AppsPageModel.hpp"
#include "OwnRead.hpp"
#include "Query/StreamingTopPaths.hpp"
#include "StateWorld.hpp"
#include "TestBuildPaths.hpp"

namespace velmora::test {

namespace {

using PathRows = AppDrillDownModel::PathRows;

struct SheetWorld : StateWorld {
    std::unique_ptr<AppDrillDownModel> sheet(const std::string& bundleId) const {
        auto model = std::make_unique<AppDrillDownModel>();
        model->setAppState(state.get());
        model->setBundleId(QString::fromStdString(bundleId));
        return model;
    }
};

QString pathOf(const QVariantList& rows, int index) {
    return rows.at(index).toMap().value(QStringLiteral("path")).toString();
}

}  // namespace

class AppDrillDownModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void closingWhileReadingStopsTheReadAndANewSheetStartsEmpty() {
        SheetWorld world;
        world.state->setCurrentScanId(std::string("scan"));
        // The read reports ten rows, then waits for its stop and notes it.
        auto reported = std::make_shared<QSemaphore>(0);
        auto stopped = std::make_shared<std::atomic<bool>>(false);
        auto reportsAfterStop = std::make_shared<std::atomic<int>>(0);
        const auto held = [reported, stopped, reportsAfterStop](IndexStore&, const std::string&,
                                                                const std::string&, std::int64_t,
                                                                const StreamOptions<PathRows>& options) {
            PathRows rows;
            for (int i = 0; i < 10; ++i) rows.push_back({"/opt/a/f" + std::to_string(i), 100 - i, false});
            options.onUpdate({rows, 10, std::nullopt, false});
            reported->release();
            while (!options.stop.stop_requested()) QThread::msleep(1);
            *stopped = true;
            // Whatever the read still says after its stop reaches nobody.
            options.onUpdate({rows, 20, std::nullopt, true});
            ++*reportsAfterStop;
        };
        auto model = world.sheet("org.a");
        model->setRead(held);
        model->start();
        QVERIFY(reported->tryAcquire(1, 30000));
        QVERIFY(QTest::qWaitFor([&] { return model->rows().size() == 10; }, 30000));
        QVERIFY(model->fetching());
        QSignalSpy changes(model.get(), &AppDrillDownModel::changed);
        model.reset();
        world.pool.waitForDone();
        QVERIFY(stopped->load());
        QCOMPARE(reportsAfterStop->load(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(changes.count(), 0);

        // Reopened: nothing of the closed sheet's list, a fresh read.
        auto again = world.sheet("org.a");
        auto reads = std::make_shared<std::atomic<int>>(0);
        again->setRead([reads](IndexStore&, const std::string&, const std::string&, std::int64_t,
                               const StreamOptions<PathRows>& options) {
            ++*reads;
            options.onUpdate({{{"/opt/a/only", 5, false}}, 1, std::nullopt, true});
        });
        QCOMPARE(again->rows().size(), qsizetype(0));
        QVERIFY(again->fetching());
        again->start();
        QVERIFY(QTest::qWaitFor([&] { return !again->fetching(); }, 30000));
        QCOMPARE(reads->load(), 1);
        QCOMPARE(again->rows().size(), qsizetype(1));
        QCOMPARE(again->subtitle(), QStringLiteral("1 largest, by size"));
    }

    void aHomeScannedByTheScannerShowsItsBundleAndItsFlatpakApp() {
        SheetWorld world;
        const auto home = world.home.path();
        const auto foo = home / "Applications/Foo.app";
        makeApp(foo, xmlPlist({{"CFBundleIdentifier", "com.example.Foo"}, {"CFBundleName", "Foo"}}));
        for (int i = 0; i < 250; ++i)
            writeFile(foo / "Contents/Resources" / ("part-" + std::to_string(i) + ".dat"),
                      std::string(static_cast<std::size_t>(4096 * (1 + i % 50)), 'f'));
        // A user Flatpak app: its deployed files, the exported desktop file, its data folder.
        const auto flatpak = home / ".local/share/flatpak";
        const auto deploy = flatpak / "app/org.example.Maps/x86_64/stable/abc";
        writeFile(deploy / "files/bin/maps", std::string(400'000, 'm'));
        writeFile(deploy / "export/share/applications/org.example.Maps.desktop",
                  "[Desktop Entry]\nType=Application\nName=Maps\nExec=maps\n");
        std::filesystem::create_directory_symlink("x86_64/stable", flatpak / "app/org.example.Maps/current");
        std::filesystem::create_directories(flatpak / "exports/share/applications");
        std::filesystem::create_symlink(deploy / "export/share/applications/org.example.Maps.desktop",
                                        flatpak / "exports/share/applications/org.example.Maps.desktop");
        writeFile(home / ".var/app/org.example.Maps/cache/tiles.bin", std::string(300'000, 't'));

        // Scanned, classified and rolled up as velmora-scan's user does it.
        const std::string database = (world.data.path() / "index.sqlite").string();
        for (const auto& step : std::vector<std::vector<std::string>>{
                 {"scan", home.string(), "--db", database, "--scan-id", "real"},
                 {"classify", "--scan-id", "real", "--db", database},
                 {"rollup", "--scan-id", "real", "--db", database}}) {
            const auto ran = runProgram(VELMORA_SCAN_BINARY, step);
            QVERIFY2(ran.exitCode == 0, ran.err.c_str());
        }
        world.state->setCurrentScanId(std::string("real"));
        world.state->setAppRollups(ownRead([&] { return AppRollupStore::appRollups(*world.store, "real"); }));

        AppsPageModel page;
        page.setInstalledRead([](const std::string&) { return std::vector<InstalledApp>{}; });
        page.setAppState(world.state.get());
        QCOMPARE(page.content(), QStringLiteral("table"));
        QStringList names;
        for (const auto& row : page.rows())
            names.append(row.toMap().value(QStringLiteral("name")).toString());
        names.sort();
        QCOMPARE(names, (QStringList{QStringLiteral("Foo"), QStringLiteral("Maps")}));

        auto fooSheet = world.sheet("com.example.Foo");
        fooSheet->start();
        QVERIFY(QTest::qWaitFor([&] { return !fooSheet->fetching(); }, 30000));
        const QVariantList rows = fooSheet->rows();
        QCOMPARE(rows.size(), qsizetype(200));
        QCOMPARE(fooSheet->subtitle(), QStringLiteral("200 largest, by size"));
        QVERIFY(pathOf(rows, 0).startsWith(QString::fromStdString(foo.string())));
        QVERIFY(fooSheet->emptyText().isEmpty());

        auto maps = world.sheet("org.example.Maps");
        QCOMPARE(maps->displayName(), QStringLiteral("Maps"));
        QStringList keys;
        for (const auto& slice : maps->slices())
            keys.append(slice.toMap().value(QStringLiteral("key")).toString());
        keys.sort();
        QCOMPARE(keys, (QStringList{QStringLiteral("binary"), QStringLiteral("container")}));
        QVERIFY(maps->figures().value(QStringLiteral("binary")).toString() != QStringLiteral("-"));
        maps->start();
        QVERIFY(QTest::qWaitFor([&] { return !maps->fetching(); }, 30000));
        QVERIFY(maps->rows().size() >= 2);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AppDrillDown", velmora::test::AppDrillDownModelTests)

#include "AppDrillDownModelTests.moc"

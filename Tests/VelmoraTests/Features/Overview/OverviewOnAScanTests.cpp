// The Overview's cards and scan card after a real Quick Scan of a fixture
// home through the application's workflow: the scan card goes from running
// to loading the results to the compact summary, whose kind is "Quick scan"
// and whose file count is the index's; the distribution rows and the top
// apps are the index's category and app rollups read directly.
#include <algorithm>
#include <map>

#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "FixtureScanEnvironment.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Features/Overview/OverviewCardsModel.hpp"
#include "Features/Overview/ScanProgressModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Intelligence/AppRollupStore.hpp"
#include "Query/CategoryRollup.hpp"
#include "ScanFixture.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Workflow/ScanWorkflowController.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

class OverviewOnAScanTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aQuickScanFillsTheCardsWithTheIndexsRollups() {
        TempHome home;
        TempDir data;
        TempDefaults files;
        QThreadPool pool;
        writeFixtureHome(home.path());
        auto store = std::make_shared<IndexStore>(data.path() / "index.sqlite");
        AppStateEnvironment environment = fixtureScanEnvironment(files, home.path().string(), &pool);
        VelmoraAppState state(store, std::move(environment));
        OverviewCardsModel cards;
        cards.setAppStateObject(&state);
        ScanProgressModel card;
        card.setAppStateObject(&state);
        card.setStyle(QStringLiteral("compact"));

        std::vector<QString> layouts;
        bool sawLoading = false;
        connect(&card, &ScanProgressModel::changed, this, [&] {
            const QVariantMap content = card.content();
            const QString layout = content.value(QStringLiteral("layout")).toString();
            // Reports before the workflow runs change nothing shown.
            if (layout != QStringLiteral("none") && (layouts.empty() || layouts.back() != layout))
                layouts.push_back(layout);
            if (content.value(QStringLiteral("title")).toString() == QStringLiteral("Loading results"))
                sawLoading = true;
        });

        state.startQuickScan();
        QVERIFY(QTest::qWaitFor(
            [&] { return std::holds_alternative<WorkflowState::Finished>(state.workflow().value()); },
            120000));
        QVERIFY(QTest::qWaitFor([&] { return !state.hasScanWorker(); }, 30000));

        QCOMPARE(layouts, (std::vector<QString>{QStringLiteral("focused"), QStringLiteral("compact")}));
        QVERIFY(sawLoading);
        const QVariantMap summary = card.content();
        QCOMPARE(summary.value(QStringLiteral("kindText")).toString(), QStringLiteral("Quick scan"));
        const auto scanId = *state.currentScanId();
        const auto scans = ScanSummaryStore::allScans(*store);
        QCOMPARE(scans.size(), std::size_t(1));
        QCOMPARE(summary.value(QStringLiteral("filesPill")).toString(),
                 QString::fromStdString(formatCount(scans.front().recordCount) + " files"));

        const auto categories = CategoryRollup::categoryRollup(*store, scanId);
        QVERIFY(!categories.empty());
        const QVariantList rows = cards.distribution().value(QStringLiteral("rows")).toList();
        QCOMPARE(rows.size(), static_cast<qsizetype>(categories.size()));
        std::map<std::string, std::string> expected;
        for (const auto& row : categories)
            expected[std::string(Categories::rawValue(row.category))] = formatBytes(row.totalAllocSize);
        for (const auto& row : rows) {
            const QVariantMap map = row.toMap();
            const std::string category = map.value(QStringLiteral("category")).toString().toStdString();
            QCOMPARE(map.value(QStringLiteral("bytesText")).toString().toStdString(), expected.at(category));
        }

        auto apps = AppRollupStore::appRollups(*store, scanId);
        QVERIFY(!apps.empty());
        std::stable_sort(apps.begin(), apps.end(),
                         [](const auto& a, const auto& b) { return a.totalAllocSize > b.totalAllocSize; });
        const QVariantList bars = cards.topApps().value(QStringLiteral("bars")).toList();
        QCOMPARE(bars.size(), static_cast<qsizetype>(std::min<std::size_t>(apps.size(), 7)));
        for (qsizetype i = 0; i < bars.size(); ++i) {
            const QVariantMap bar = bars.at(i).toMap();
            QCOMPARE(bar.value(QStringLiteral("seed")).toString().toStdString(), apps.at(i).bundleId);
            QCOMPARE(bar.value(QStringLiteral("valueText")).toString().toStdString(),
                     formatBytes(apps.at(i).totalAllocSize));
        }
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("OverviewOnAScan", velmora::test::OverviewOnAScanTests)

#include "OverviewOnAScanTests.moc"

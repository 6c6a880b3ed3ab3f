// The Overview's cards and scan card after a real Quick Scan of a fixture
// home through the application's workflow: the scan card goes from running
// to loading the results to the compact summary, whose kind is "Quick scan"
// and whose file count is the index's; the distribution rows and the top
// apps are the index's category and app rollups read directly. A folder the
// scan may not read (mode 000, with root's file-access override dropped)
// ends as "1 item not read" with its reason; a start the scope refuses (a
// folder inside a backup store) ends as the failure card with the refusal's
// sentence and keeps the current scan. The card's fraction follows the live
// scan's to its end.
#include <algorithm>
#include <filesystem>
#include <map>

#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Apps/AppRollupStore.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Features/Overview/OverviewCardsModel.hpp"
#include "Features/Overview/ScanProgressModel.hpp"
#include "FixtureScanEnvironment.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/DescribeError.hpp"
#include "Model/ScanFailure.hpp"
#include "OwnRead.hpp"
#include "Query/CategoryRollup.hpp"
#include "ScanFixture.hpp"
#include "State/VelmoraAppState.hpp"
#include "WithoutFileAccessOverride.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

// An application state over a fixture home whose scans run the real workflow.
struct ScanWorld : FixtureScanWorld {
    bool finishes() {
        return QTest::qWaitFor(
                   [&] { return std::holds_alternative<WorkflowState::Finished>(state->workflow().value()); },
                   120000) &&
               QTest::qWaitFor([&] { return !state->hasScanWorker(); }, 30000);
    }
};

}  // namespace

class OverviewOnAScanTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aQuickScanFillsTheCardsWithTheIndexsRollups() {
        ScanWorld world;
        VelmoraAppState& state = *world.state;
        const auto& store = world.store;
        OverviewCardsModel cards;
        cards.setAppState(&state);
        ScanProgressModel card;
        QCOMPARE(card.fraction(), 0.0);
        card.setAppState(&state);
        card.setStyle(QStringLiteral("compact"));
        // The card's fraction is the live scan's, told on each of its steps.
        std::vector<double> fractions;
        connect(&card, &ScanProgressModel::fractionChanged, this,
                [&] { fractions.push_back(card.fraction()); });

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
        QVERIFY(world.finishes());

        QCOMPARE(layouts, (std::vector<QString>{QStringLiteral("focused"), QStringLiteral("compact")}));
        QVERIFY(sawLoading);
        QVERIFY(!fractions.empty());
        QVERIFY(std::is_sorted(fractions.begin(), fractions.end()));
        QCOMPARE(card.fraction(), state.liveScan().fraction());
        QCOMPARE(card.fraction(), 1.0);
        const QVariantMap summary = card.content();
        QCOMPARE(summary.value(QStringLiteral("kindText")).toString(), QStringLiteral("Quick scan"));
        const auto scanId = *state.currentScanId();
        const auto scans = ownRead([&] { return ScanSummaryStore::allScans(*store); });
        QCOMPARE(scans.size(), std::size_t(1));
        // Files, as the Storage Map counts them: not the folders among the rows.
        const auto files = ownRead([&] { return ScanRecordStore::fileCount(*store, scanId); });
        QVERIFY(files < scans.front().recordCount);
        QCOMPARE(summary.value(QStringLiteral("filesPill")).toString(),
                 QString::fromStdString(formatCount(files) + " files"));

        const auto categories = ownRead([&] { return CategoryRollup::categoryRollup(*store, scanId); });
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

        auto apps = ownRead([&] { return AppRollupStore::appRollups(*store, scanId); });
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

    void anUnreadableFolderIsNotReadWithItsReason() {
        ScanWorld world;
        const auto locked = world.home.path() / "Documents" / "private";
        writeFile(locked / "notes.txt", "kept to itself");
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        bool finished = false;
        {
            // Root reads every folder: the scan's threads start without that power.
            WithoutFileAccessOverride withoutOverride;
            if (!withoutOverride.dropped()) {
                std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
                QSKIP("root's file-access override cannot be dropped here");
            }
            world.state->startQuickScan();
            finished = world.finishes();
        }
        std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
        QVERIFY(finished);

        ScanProgressModel card;
        card.setAppState(world.state.get());
        card.setStyle(QStringLiteral("compact"));
        const QVariantMap content = card.content();
        QCOMPARE(content.value(QStringLiteral("layout")).toString(), QStringLiteral("compact"));
        QVERIFY(content.value(QStringLiteral("hasFailures")).toBool());
        QCOMPARE(content.value(QStringLiteral("failuresTitle")).toString(),
                 QStringLiteral("1 item not read"));
        const QVariantList rows = card.failureRows();
        QCOMPARE(rows.size(), 1);
        const QVariantMap row = rows.front().toMap();
        QCOMPARE(row.value(QStringLiteral("where")).toString(), QStringLiteral("~/Documents/private"));
        QCOMPARE(row.value(QStringLiteral("help")).toString(), QString::fromStdString(locked.string()));
        QCOMPARE(row.value(QStringLiteral("why")).toString().toStdString(),
                 ScanFailure::readableReason(std::error_code(EACCES, std::generic_category())));
    }

    void aRefusedStartShowsTheFailureCard() {
        ScanWorld world;
        ScanProgressModel card;
        card.setAppState(world.state.get());
        card.setStyle(QStringLiteral("compact"));
        // A folder inside a backup store: the scope refuses it before a scan id is made.
        const auto store = world.home.path() / "Backups.backupdb" / "Mac";
        std::filesystem::create_directories(store);
        const std::string refused = store.string();
        const auto before = world.state->currentScanId();
        std::string refusal;
        try {
            (void)VelmoraAppState::scanScope({refused}, world.state->volumesReader());
        } catch (...) {
            refusal = describeError(std::current_exception());
        }
        QVERIFY(!refusal.empty());
        world.state->startScan({refused}, ScanRequest::automatic);
        QVERIFY(std::holds_alternative<WorkflowState::Failed>(world.state->workflow().value()));
        QVERIFY(!world.state->hasScanWorker());
        QCOMPARE(world.state->currentScanId(), before);
        const QVariantMap content = card.content();
        QCOMPARE(content.value(QStringLiteral("layout")).toString(), QStringLiteral("failure"));
        QCOMPARE(content.value(QStringLiteral("failureMessage")).toString().toStdString(), refusal);
        card.dismiss();
        QVERIFY(world.state->workflow().isIdle());
        QCOMPARE(card.content().value(QStringLiteral("layout")).toString(), QStringLiteral("none"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("OverviewOnAScan", velmora::test::OverviewOnAScanTests)

#include "OverviewOnAScanTests.moc"

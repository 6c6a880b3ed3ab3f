// The Time Range rows' hand-offs: the preview window's items after each
// show, opening a folder in the Storage Map (trailing slashes trimmed, the
// section switched only when it is not shown, the last call kept), and the
// explain buttons' spoken names.
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Design/Formatting/RowActionTexts.hpp"
#include "Features/QuickLook/QuickLookController.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/QtPath.hpp"
#include "State/StorageMapStore.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

class TimeRangeActionsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void previewHoldsTheLastFileAlone() {
        TempDir dir;
        writeFile(dir.path() / "a.txt", "A");
        writeFile(dir.path() / "b.txt", "B");
        QThreadPool pool;
        QuickLookController preview(&pool);
        QCOMPARE(preview.previewItemCount(), 0);
        QVERIFY(!preview.previewItemAt(0));
        preview.show(QString::fromStdString((dir.path() / "a.txt").string()));
        preview.show(QString::fromStdString((dir.path() / "b.txt").string()));
        QCOMPARE(preview.previewItemCount(), 1);
        QCOMPARE(preview.previewItemAt(0),
                 std::optional(QUrl::fromLocalFile(QString::fromStdString((dir.path() / "b.txt").string()))));
        QVERIFY(!preview.previewItemAt(1));
        QVERIFY(!preview.previewItemAt(-1));
        pool.waitForDone();
        QCoreApplication::processEvents();
    }

    void investigateInStorageMap() {
        TempDir dir;
        TempDefaults files;
        QThreadPool pool;
        auto index = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        AppStateEnvironment environment{files.defaults(), dir.path().string(), &pool,
                                        [] { return std::nullopt; }};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        VelmoraAppState state(index, std::move(environment));
        std::filesystem::create_directories(dir.path() / "a");
        const std::string a = (dir.path() / "a").string();
        const std::vector<std::pair<std::string, std::string>> cases{
            {a + "/", a}, {a + "///", a}, {"/", "/"}, {"//", "/"}, {a, a}};
        QSignalSpy sections(&state, &VelmoraAppState::selectedTabChanged);
        for (const auto& [folder, stored] : cases) {
            state.investigateInStorageMap(folder);
            QCOMPARE(state.storageMap()->pendingInvestigate,
                     std::optional(StorageMapStore::rowSpelling(stored)));
            QCOMPARE(state.selectedTab(), AppTab::storageMap);
        }
        // The section was switched once; later calls leave the tab unset.
        QCOMPARE(sections.count(), 1);
        // From a view, a folder whose name is not UTF-8 comes as QtPath
        // carries it, and the Storage Map opens that folder.
        state.investigateInStorageMap(QtPath::text(a + "/odd\xFF/"));
        QCOMPARE(state.storageMap()->pendingInvestigate,
                 std::optional(StorageMapStore::rowSpelling(a + "/odd\xFF")));
        pool.waitForDone();
    }

    void explainButtonNames() {
        QCOMPARE(RowActionTexts::explainLabel(QStringLiteral("/")), QStringLiteral("Explain / with AI"));
        QCOMPARE(RowActionTexts::explainLabel(QStringLiteral("/home/u/Movies")),
                 QStringLiteral("Explain Movies with AI"));
        QCOMPARE(RowActionTexts::explainLabel(QStringLiteral("/home/u/Movies/")),
                 QStringLiteral("Explain Movies with AI"));
        QCOMPARE(RowActionTexts::explainLabelFor(QStringLiteral("Tue, Mar 5")),
                 QStringLiteral("Explain Tue, Mar 5 with AI"));
    }
};

}  // namespace velmora::test

#include "TimeRangeActionsTests.moc"

VELMORA_APP_TEST("TimeRangeActions", velmora::test::TimeRangeActionsTests)

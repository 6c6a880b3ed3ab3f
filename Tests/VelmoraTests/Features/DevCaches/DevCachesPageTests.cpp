// The Dev Caches page over a real application state with a disk watch on a
// fixture index: the model probe (a selected model that left the rows stays
// until the next probe ends; another detector's change starts none), a
// row's review and the ticked models' review opening their plans, and a
// watch rule's review scrolling the page's list to its tool's group.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DevCacheRows.hpp"
#include "Features/DevCaches/DevCachesModel.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "ModelLibraryRows.hpp"
#include "ScanFixture.hpp"
#include "StateViewWindow.hpp"
#include "Services/Watch/DiskWatchWorld.hpp"
#include "Services/Watch/WatchRuleReview.hpp"
#include "Services/Watch/WatchRulesModel.hpp"

namespace velmora::test {

namespace {

using namespace std::chrono_literals;
using Selection = std::set<std::string>;

const ReclaimPlan* shownPlan(const VelmoraAppState& state) {
    if (!state.activeSheet()) return nullptr;
    const auto* sheet = std::get_if<ActiveSheet::Plan>(&state.activeSheet()->value);
    return sheet ? &sheet->plan : nullptr;
}

Selection itemPaths(const ReclaimPlan& plan) {
    Selection paths;
    for (const auto& item : plan.items)
        paths.insert(DevCacheRecord::storedPath(item.filePath().value_or(item.path)));
    return paths;
}

// Scan "S" of the home, current, with the model rows and eight tools' caches
// (npm the fourth, so that its group sits below the fold with room under it), every
// location on disk and in the index.
std::vector<DevCacheRecord> writeIndex(DiskWatchWorld& w) {
    const std::string home = w.home().string();
    ScanSummaryStore::writeScanMetadata(*w.store, "S", dateFromUnix(1'800'000'000, 0), {home});
    writeRecords(*w.store, "S", home, 0, 2);
    ScanSummaryStore::markScanComplete(*w.store, "S", dateFromUnix(1'800'000'100, 0));
    auto rows = ModelLibraryRows{home}.rows();
    const char* tools[] = {"Xcode", "Gradle", "Cargo", "npm", "pip", "Go", "Yarn", "Maven"};
    std::int64_t size = 9'000'000'000;
    for (const char* tool : tools) {
        rows.push_back(devCacheRow(tool, home + "/.cache/" + tool, "auto", size));
        size -= 1'000'000'000;
    }
    for (auto& row : rows) {
        std::filesystem::create_directories(row.path);
        DevCacheStore::write(*w.store, row);
    }
    w.state->setCurrentScanId(std::string("S"));
    w.state->setDevCaches(rows);
    return rows;
}

// The page in a 1100 x 300 window over the state, without motion.
struct PageWindow : StateViewWindow {
    QQuickItem* page = content;

    explicit PageWindow(VelmoraAppState& state)
        : StateViewWindow(state,
                          "import QtQuick\nimport Velmora.Design\nimport Velmora.Features.DevCaches\n"
                          "Window { width: 1100; height: 300; property alias content: content\n"
                          "  Component.onCompleted: Motion.reduceMotion = true\n"
                          "  DevCachesView { id: content; anchors.fill: parent } }",
                          QUrl(QStringLiteral("qrc:/dev-caches-test.qml"))) {}
    QQuickItem* list() const { return findItem(page, QStringLiteral("devCachesList")); }
    DevCachesModel* model() const { return qvariant_cast<DevCachesModel*>(page->property("pageModel")); }
    // How far the item's top sits below the list's top edge.
    double offset(const QString& name) const {
        QQuickItem* item = findItem(page, name);
        return item != nullptr ? item->mapToItem(list(), QPointF(0, 0)).y() : -1e9;
    }
};

}  // namespace

class DevCachesPageTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aModelThatLeftTheRowsStaysSelectedUntilTheNextProbeEnds() {
        DiskWatchWorld w;
        auto rows = writeIndex(w);
        const ModelLibraryRows fixture{w.home().string()};
        DevCachesModel model;
        model.setAppState(w.state.get());
        w.settle();
        QCOMPARE(model.probesApplied(), 1);
        model.setSelection({fixture.ollama(), fixture.lmStudio()});

        // Another detector's row changes: no probe starts.
        rows.back().sizeBytes += 5;
        w.state->setDevCaches(rows);
        w.settle();
        QCOMPARE(model.probesApplied(), 1);

        // LM Studio's model goes: still ticked until the probe it starts ends.
        std::erase_if(rows, [&](const auto& row) { return row.path == fixture.lmStudio(); });
        w.state->setDevCaches(rows);
        QCOMPARE(model.selection(), (Selection{fixture.ollama(), fixture.lmStudio()}));
        w.settle();
        QCOMPARE(model.probesApplied(), 2);
        QCOMPARE(model.selection(), Selection{fixture.ollama()});
        QCOMPARE(model.selectionSummary().value(QStringLiteral("selectedText")).toString(),
                 QStringLiteral("1 selected"));
    }

    void reviewsOpenThePlansOfTheRowAndOfTheTickedModels() {
        DiskWatchWorld w;
        writeIndex(w);
        const ModelLibraryRows fixture{w.home().string()};
        DevCachesModel model;
        model.setAppState(w.state.get());
        w.settle();

        const QString npm = QString::fromStdString(w.home().string() + "/.cache/npm");
        model.review(npm);
        // Built on the worker pool: the sheet opens when it lands.
        QVERIFY(QTest::qWaitFor([&] { return shownPlan(*w.state) != nullptr; }, 30000));
        QCOMPARE(itemPaths(*shownPlan(*w.state)), Selection{npm.toStdString()});
        w.state->setActiveSheet(std::nullopt);

        model.toggle(QString::fromStdString(fixture.ollama()));
        model.toggle(QString::fromStdString(fixture.lmStudio()));
        model.reviewModels();
        QVERIFY(QTest::qWaitFor([&] { return shownPlan(*w.state) != nullptr; }, 30000));
        QCOMPARE(itemPaths(*shownPlan(*w.state)), (Selection{fixture.ollama(), fixture.lmStudio()}));
    }

    void aWatchRulesReviewScrollsItsGroupToTheTop() {
        DiskWatchWorld w;
        w.watch().start(*w.state);
        w.settle();
        writeIndex(w);
        PageWindow view(*w.state);
        QVERIFY(view.shown());
        w.settle();
        auto& rules = w.watch().rules();
        const double before = view.list()->property("contentY").toDouble();
        QVERIFY2(findItem(view.page, QStringLiteral("watch-rule-npm")) == nullptr ||
                     view.offset(QStringLiteral("watch-rule-npm")) > 100,
                 qPrintable(QString::number(view.offset(QStringLiteral("watch-rule-npm")))));

        WatchRuleReview::open("npm", *w.state);
        // The source is taken at once; the scroll waits 150 ms.
        QVERIFY(!rules.focusSource().has_value());
        w.advance(149ms);
        QCOMPARE(view.list()->property("contentY").toDouble(), before);
        w.advance(1ms);
        QTRY_COMPARE(view.offset(QStringLiteral("watch-rule-npm")), 0.0);

        // A source with no group on the page: cleared, and nothing moves.
        const double at = view.list()->property("contentY").toDouble();
        rules.setFocusSource(std::string("Nothing"));
        QVERIFY(!rules.focusSource().has_value());
        w.advance(200ms);
        QCOMPARE(view.list()->property("contentY").toDouble(), at);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DevCachesPage", velmora::test::DevCachesPageTests)
#include "DevCachesPageTests.moc"

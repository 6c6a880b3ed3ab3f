// The explain panel's controller: what it draws of facts as tables (the
// name of "/" and of a home path, the size or "-", the tier pills, five
// child bars scaled to the largest of seven, a scale of 1 for empty or
// 1-byte children, six type-mix segments with four legend entries, the
// growth pill's minus sign, no investigate row for a folder not indexed),
// the sections a load opens and the toggles, the switch to the breakdown
// and back (which loads again), and over a real state a load overtaken by
// another path landing nothing of the old path, and a protect reload
// overtaken by the unprotect reload of the same path showing nothing of it.
#include <QSignalSpy>
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "Features/Ask/AskIndexFixture.hpp"
#include "Features/Explain/ExplainPanelController.hpp"
#include "Features/Explain/ExplainSampleFacts.hpp"
#include "Model/VisibleName.hpp"
#include "PlantedNames.hpp"
#include "State/ProtectionModel.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

namespace {

ExplainFacts::Environment explainPanelControllerEnvironment(const std::string& home = "/home/u") {
    ExplainFacts::Environment made;
    made.home = home;
    made.now = dateFromUnix(1'718'445'600, 0);
    return made;
}

InvestigationChild child(const std::string& name, std::int64_t bytes) {
    InvestigationChild made;
    made.path = "/home/u/x/" + name;
    made.name = name;
    made.bytes = bytes;
    made.isDirectory = true;
    return made;
}

QVariantMap viewOf(const ExplainFacts& facts) {
    return ExplainPanelController::describe(facts.path, facts, explainPanelControllerEnvironment());
}

QVariantMap inside(const ExplainFacts& facts) {
    return viewOf(facts).value(QStringLiteral("inside")).toMap();
}

// A real state over the fixture index, its scan current; `schedule` for
// the state's delayed calls (a test clock), the system's without.
struct FixtureState {
    AskIndexFixture index;
    TempDefaults defaults;
    QThreadPool pool;
    std::unique_ptr<VelmoraAppState> state;

    explicit FixtureState(DelayedCall::Schedule schedule = {}) {
        AppStateEnvironment explainPanelControllerEnvironment{defaults.defaults(), index.home, &pool, {}};
        explainPanelControllerEnvironment.volumes = std::make_shared<FixedMountedVolumes>();
        if (schedule) explainPanelControllerEnvironment.schedule = std::move(schedule);
        state = std::make_unique<VelmoraAppState>(index.store, std::move(explainPanelControllerEnvironment));
        state->setCurrentScanId(std::string(AskIndexFixture::scanId));
    }
};

}  // namespace

class ExplainPanelControllerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theHeader() {
        auto root = ExplainPanelController::describe("/", std::nullopt, explainPanelControllerEnvironment());
        QCOMPARE(root.value(QStringLiteral("name")).toString(), QStringLiteral("/"));
        QVERIFY(!root.value(QStringLiteral("loaded")).toBool());
        QVERIFY(!root.contains(QStringLiteral("pill")));  // no size or pill before the facts
        auto home = ExplainPanelController::describe("/home/u/Movies/", std::nullopt,
                                                     explainPanelControllerEnvironment());
        QCOMPARE(home.value(QStringLiteral("name")).toString(), QStringLiteral("Movies"));
        QCOMPARE(home.value(QStringLiteral("displayPath")).toString(), QStringLiteral("~/Movies/"));
        auto facts = refusedFacts(SingleItemRefusal::missing());
        QCOMPARE(viewOf(facts).value(QStringLiteral("sizeText")).toString(), QStringLiteral("-"));
        facts.sizeBytes = 2'000'000;
        QCOMPARE(viewOf(facts).value(QStringLiteral("sizeText")).toString(), QStringLiteral("2.00 MB"));
    }

    // The title and the rows of "What is inside" name files as they are on
    // disk: shown with every character written out, in the bars' tooltips too.
    void theTitleShowsTheNameWrittenOut() {
        for (const auto& planted : plantedNames()) {
            const QString shown = QString::fromStdString(VisibleName::of(planted.name));
            const auto header = ExplainPanelController::describe(
                "/home/u/Downloads/" + planted.name, std::nullopt, explainPanelControllerEnvironment());
            QCOMPARE(header.value(QStringLiteral("name")).toString(), shown);
            QCOMPARE(header.value(QStringLiteral("displayPath")).toString(),
                     QStringLiteral("~/Downloads/") + shown);
        }
    }
    void whatIsInsideShowsTheNamesWrittenOut() {
        for (const auto& planted : plantedNames()) {
            const QString shown = QString::fromStdString(VisibleName::of(planted.name));
            ExplainFacts facts = plannedFacts(ReclaimSafety::auto_);
            FolderInvestigation investigation;
            investigation.isIndexed = true;
            investigation.children = {child(planted.name, 100)};
            investigation.children[0].share = 1;
            facts.investigation = investigation;
            const auto bar = inside(facts).value(QStringLiteral("bars")).toList().value(0).toMap();
            QCOMPARE(bar.value(QStringLiteral("name")).toString(), shown);
            QCOMPARE(bar.value(QStringLiteral("help")).toString(), shown + QStringLiteral(": 100 B, 100%"));
        }
    }

    void theTierPills_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("blocked") << "blocked" << "Blocked" << "danger" << "lock";
        QTest::newRow("other refusal") << "missing" << "Gone" << "grey" << "lock";
        QTest::newRow("auto") << "auto" << "auto tier" << "ok" << "checkmark.shield";
        QTest::newRow("confirm") << "confirm" << "confirm tier" << "warn" << "checkmark.shield";
        QTest::newRow("destructive") << "destructive" << "destructive tier" << "danger" << "checkmark.shield";
    }
    void theTierPills() {
        QFETCH(QString, situation);
        QFETCH(QString, text);
        QFETCH(QString, tone);
        QFETCH(QString, symbol);
        const ExplainFacts facts =
            situation == QStringLiteral("blocked")   ? refusedFacts(SingleItemRefusal::blocked("in use"))
            : situation == QStringLiteral("missing") ? refusedFacts(SingleItemRefusal::missing())
            : situation == QStringLiteral("auto")    ? plannedFacts(ReclaimSafety::auto_)
            : situation == QStringLiteral("confirm") ? plannedFacts(ReclaimSafety::confirm)
                                                     : plannedFacts(ReclaimSafety::destructive);
        const auto pill = viewOf(facts).value(QStringLiteral("pill")).toMap();
        QCOMPARE(pill.value(QStringLiteral("text")).toString(), text);
        QCOMPARE(pill.value(QStringLiteral("tone")).toString(), tone);
        QCOMPARE(pill.value(QStringLiteral("symbol")).toString(), symbol);
        if (facts.planResult.refusal())
            QCOMPARE(pill.value(QStringLiteral("help")).toString(),
                     QString::fromStdString(facts.planResult.refusal()->message()));
    }

    void childBarsAndTheTypeMix() {
        ExplainFacts facts = plannedFacts(ReclaimSafety::auto_);
        FolderInvestigation investigation;
        investigation.isIndexed = true;
        for (int i = 0; i < 7; ++i) investigation.children.push_back(child("c" + std::to_string(i), 100 - 10 * i));
        investigation.children[6].bytes = 200;  // the largest is not among the five shown
        investigation.coverage.bytes = 600;
        for (const auto family : FileTypeFamilies::allCases)
            if (family != FileTypeFamily::other) investigation.typeMix.push_back({family, 100, 1});
        facts.investigation = investigation;
        auto values = inside(facts);
        const auto bars = values.value(QStringLiteral("bars")).toList();
        QCOMPARE(bars.size(), 5);
        QCOMPARE(bars[0].toMap().value(QStringLiteral("fraction")).toDouble(), 0.5);
        QCOMPARE(values.value(QStringLiteral("mix")).toList().size(), 6);
        const auto legend = values.value(QStringLiteral("legend")).toList();
        QCOMPARE(legend.size(), 4);
        QCOMPARE(legend[0].toMap().value(QStringLiteral("text")).toString(), QStringLiteral("Video 17%"));
        QCOMPARE(legend[0].toMap().value(QStringLiteral("color")).toString(), QStringLiteral("catMedia"));

        // Empty or 1-byte children scale 1.
        facts.investigation->children = {child("a", 1), child("b", 0)};
        values = inside(facts);
        QCOMPARE(values.value(QStringLiteral("bars")).toList()[0].toMap().value(QStringLiteral("fraction")).toDouble(),
                 1.0);
        QCOMPARE(values.value(QStringLiteral("bars")).toList()[1].toMap().value(QStringLiteral("fraction")).toDouble(),
                 0.0);
    }

    void theInvestigateRow() {
        ExplainFacts facts = plannedFacts(ReclaimSafety::auto_);
        FolderInvestigation investigation;
        investigation.isIndexed = true;
        investigation.growth = FolderGrowth{"S0", std::nullopt, 5'000'000, 3'000'000};
        facts.investigation = investigation;
        auto row = viewOf(facts).value(QStringLiteral("investigate")).toMap();
        QVERIFY(row.value(QStringLiteral("shown")).toBool());
        QCOMPARE(row.value(QStringLiteral("growth")).toString(), QString::fromUtf8("\u22122.00 MB"));
        QCOMPARE(row.value(QStringLiteral("headline")).toString(), QStringLiteral("Subfolders, types, age, growth"));
        facts.investigation->growth->nowBytes = 5'000'000;
        QCOMPARE(viewOf(facts).value(QStringLiteral("investigate")).toMap().value(QStringLiteral("growth")).toString(),
                 QString());
        // A folder not indexed: child bars but no investigate row.
        facts.investigation->isIndexed = false;
        facts.investigation->children = {child("a", 10)};
        QVERIFY(!viewOf(facts).value(QStringLiteral("investigate")).toMap().value(QStringLiteral("shown")).toBool());
        QCOMPARE(inside(facts).value(QStringLiteral("bars")).toList().size(), 1);
    }

    void loadsSectionsAndTheBreakdown() {
        FixtureState fixture;
        auto& index = fixture.index;
        auto& pool = fixture.pool;
        auto& state = *fixture.state;

        ExplainPanelController panel(explainPanelControllerEnvironment(index.home));
        panel.setAppState(&state);
        panel.setStartExpanded(true);
        panel.setPath(QString::fromStdString(index.home + "/Documents"));
        panel.load();
        QVERIFY(!panel.loaded());
        QCOMPARE(panel.openList(), (QStringList{QStringLiteral("what"), QStringLiteral("inside"), QStringLiteral("safe")}));
        QVERIFY(QTest::qWaitFor([&] { return panel.loaded(); }, 30000));
        QCOMPARE(panel.facts()->path, index.home + "/Documents");

        // One section toggles alone; a load opens the three again, never the answer.
        panel.toggle(QStringLiteral("inside"));
        QCOMPARE(panel.openList(), (QStringList{QStringLiteral("what"), QStringLiteral("safe")}));
        panel.toggle(QStringLiteral("ai"));
        QVERIFY(panel.openList().contains(QStringLiteral("ai")));

        // The breakdown and back: the explanation loads again.
        QVERIFY(!panel.investigating());
        panel.showInvestigation();
        QVERIFY(panel.investigating());
        panel.showExplanation();
        QVERIFY(!panel.investigating());
        QVERIFY(!panel.loaded());
        QVERIFY(!panel.openList().contains(QStringLiteral("ai")));
        QVERIFY(QTest::qWaitFor([&] { return panel.loaded(); }, 30000));

        // A load overtaken by another path lands nothing of the old path.
        panel.load();
        panel.setPath(QString::fromStdString(index.home + "/Music"));
        panel.load();
        QVERIFY(QTest::qWaitFor([&] { return panel.loaded(); }, 30000));
        pool.waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(panel.facts()->path, index.home + "/Music");

        // Started on the breakdown: the explanation shows after going back.
        ExplainPanelController first(explainPanelControllerEnvironment(index.home));
        first.setStartInvestigating(true);
        QVERIFY(first.investigating());
        first.showExplanation();
        QVERIFY(!first.investigating());
        pool.waitForDone();
    }

    // Over a real state and its protection.json beside the index: protect
    // and unprotect reload the facts (the planner's refusal, then a plan
    // again); "Review & reclaim" closes first and reaches the review sheet
    // 0.15 s later on the state's clock, also when the panel is gone by then;
    // "Open Trash" closes and selects the Trash page.
    void theFooterActions() {
        TestClock clock;
        FixtureState fixture(clock.schedule());
        auto& index = fixture.index;
        auto& pool = fixture.pool;
        auto& state = *fixture.state;
        const std::string folder = index.home + "/Downloads/batch";

        auto panel = std::make_unique<ExplainPanelController>(explainPanelControllerEnvironment(index.home));
        panel->setAppState(&state);
        panel->setPath(QString::fromStdString(folder));
        panel->load();
        QVERIFY(QTest::qWaitFor([&] { return panel->loaded(); }, 30000));
        QCOMPARE(panel->footer().value(QStringLiteral("protect")).toString(), QStringLiteral("protect"));
        QVERIFY(panel->facts()->planResult.plan() != nullptr);
        QCOMPARE(panel->footer().value(QStringLiteral("trailing")).toString(), QStringLiteral("review"));

        panel->protect();
        QVERIFY(!panel->loaded());
        QVERIFY(state.protection().list().contains(folder, ProtectionKind::protected_));
        QCOMPARE(panel->footer().value(QStringLiteral("protect")).toString(), QStringLiteral("unprotect"));
        QVERIFY(QTest::qWaitFor([&] { return panel->loaded(); }, 30000));
        QVERIFY(panel->facts()->planResult.refusal() != nullptr);
        QCOMPARE(panel->view().value(QStringLiteral("pill")).toMap().value(QStringLiteral("text")).toString(),
                 QStringLiteral("Protected"));
        QCOMPARE(panel->footer().value(QStringLiteral("trailing")).toString(), QStringLiteral("message"));

        panel->unprotect();
        QVERIFY(!state.protection().list().contains(folder, ProtectionKind::protected_));
        QVERIFY(QTest::qWaitFor([&] { return panel->loaded(); }, 30000));
        QVERIFY(panel->facts()->planResult.plan() != nullptr);

        QSignalSpy closes(panel.get(), &ExplainPanelController::closeRequested);
        panel->review();
        QCOMPARE(closes.size(), 1);
        panel.reset();  // the close destroys the panel
        clock.advance(std::chrono::milliseconds(149));
        QVERIFY(!state.activeSheet());
        clock.advance(std::chrono::milliseconds(1));
        QVERIFY(state.activeSheet().has_value());

        // A path in the Trash: "Open Trash" closes and shows the Trash page.
        ExplainPanelController trash(explainPanelControllerEnvironment(index.home));
        trash.setAppState(&state);
        ExplainFacts inTrash;
        inTrash.path = index.home + "/.local/share/Trash/files/a";
        inTrash.planResult = SingleItemPlanResult::refused(SingleItemRefusal::inTrash());
        trash.setPath(QString::fromStdString(inTrash.path));
        trash.showFacts(inTrash);
        QCOMPARE(trash.footer().value(QStringLiteral("trailing")).toString(), QStringLiteral("openTrash"));
        QSignalSpy trashCloses(&trash, &ExplainPanelController::closeRequested);
        trash.openTrash();
        QCOMPARE(trashCloses.size(), 1);
        QVERIFY(state.selectedTab() == AppTab::trash);
        QCOMPARE(trash.footer().value(QStringLiteral("trailing")).toString(), QStringLiteral("message"));
        QCOMPARE(trash.footer().value(QStringLiteral("trailingText")).toString(),
                 QStringLiteral("Already in the Trash."));
        pool.waitForDone();
    }

    // A protect reload overtaken by the unprotect reload of the same path:
    // the protect reload's facts (the planner's refusal) are made first and
    // land while the newer load is current; only the newer facts (a plan)
    // ever show. The path is the same, so only the load's generation can
    // tell the two apart.
    void aProtectReloadOvertakenShowsOnlyTheNewerFacts() {
        FixtureState fixture;
        auto& index = fixture.index;
        auto& pool = fixture.pool;
        auto& state = *fixture.state;
        const std::string folder = index.home + "/Downloads/batch";

        ExplainPanelController panel(explainPanelControllerEnvironment(index.home));
        panel.setAppState(&state);
        panel.setPath(QString::fromStdString(folder));
        panel.load();
        QVERIFY(QTest::qWaitFor([&] { return panel.loaded(); }, 30000));
        QVERIFY(panel.facts()->planResult.plan() != nullptr);

        panel.protect();
        pool.waitForDone();  // the protect reload's facts are made, not yet delivered
        QVERIFY(!panel.loaded());
        // The facts the panel shows from here on, in order (a refusal or a
        // plan; a notice of the same facts again is not a new showing).
        std::vector<bool> shownRefused;
        bool wasLoaded = false;
        connect(&panel, &ExplainPanelController::changed, &panel, [&] {
            const bool loaded = panel.loaded();
            if (loaded) {
                const bool refused = panel.facts()->planResult.refusal() != nullptr;
                if (!wasLoaded || shownRefused.empty() || shownRefused.back() != refused)
                    shownRefused.push_back(refused);
            }
            wasLoaded = loaded;
        });
        panel.unprotect();
        pool.waitForDone();
        QVERIFY(QTest::qWaitFor([&] { return panel.loaded(); }, 30000));
        QCoreApplication::processEvents();

        QCOMPARE(shownRefused, std::vector<bool>{false});
        QVERIFY(panel.facts()->planResult.plan() != nullptr);
        QCOMPARE(panel.footer().value(QStringLiteral("protect")).toString(), QStringLiteral("protect"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ExplainPanelController", velmora::test::ExplainPanelControllerTests)
#include "ExplainPanelControllerTests.moc"

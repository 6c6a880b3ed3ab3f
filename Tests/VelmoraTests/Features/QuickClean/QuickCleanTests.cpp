// The Quick Clean page's model over fixture rows and a real state on a
// fixture index: which rows are listed where and in what order, what the
// selection holds (never a locked row, a partly protected one pre-selected),
// when the unticked paths are forgotten, the one plan of exactly the ticked
// rows handed to the review sheet, and the row facts every cache list shows.
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Design/Components/CacheRowFacts.hpp"
#include "DevCacheRows.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "Features/QuickClean/QuickCleanModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/VisibleName.hpp"
#include "PlantedNames.hpp"
#include "Protection/ProtectionStore.hpp"
#include "ScanFixture.hpp"
#include "State/ProtectionModel.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

DevCacheRecord row(std::string detector, std::string path, std::string safety, std::int64_t size,
                   std::optional<std::vector<std::string>> members = std::nullopt) {
    return devCacheRow(std::move(detector), std::move(path), std::move(safety), size, std::move(members), 2);
}

std::vector<std::string> pathsOf(const std::vector<DevCacheRecord>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.path);
    return out;
}

// A home of real folders, a scan "S" with the rows A (9), B (5), C (9) in
// that order, L (7, protected), P (4, one of two members protected), a
// zero-byte auto row, a zero-byte confirm row and a row of an unknown tier.
struct CleanWorld {
    TempDir dir;
    TempDefaults files;
    QThreadPool pool;
    std::string h = (dir.path() / "h").string();
    std::shared_ptr<IndexStore> store;
    std::unique_ptr<VelmoraAppState> state;
    QuickCleanModel model;

    std::vector<DevCacheRecord> rows() const {
        return {row("IDECache", h + "/A", "auto", 9),
                row("yarn", h + "/B", "auto", 5),
                row("Gradle+Maven", h + "/C", "auto", 9),
                row("gradle", h + "/L", "auto", 7),
                row("go", h + "/P", "auto", 4, std::vector<std::string>{h + "/P/a", h + "/P/b"}),
                row("zero", h + "/Z", "auto", 0),
                row("cargo", h + "/Y", "confirm", 0),
                row("odd", h + "/O", "sometimes", 3),
                row("Cargo+Go", h + "/D", "destructive", 12)};
    }

    CleanWorld() {
        for (const auto* folder : {"A", "B", "C", "L", "P/a", "P/b", "Z", "Y", "O", "D"}) {
            std::filesystem::create_directories(dir.path() / "h" / folder);
        }
        store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        ScanSummaryStore::writeScanMetadata(*store, "S", dateFromUnix(1'800'000'000, 0), {h});
        writeRecords(*store, "S", h, 0, 2);
        ScanSummaryStore::markScanComplete(*store, "S", dateFromUnix(1'800'000'100, 0));
        for (const auto& record : rows()) DevCacheStore::write(*store, record);
        ProtectionList list;
        for (const auto& path : {h + "/L", h + "/P/a"}) list.add(path, ProtectionKind::protected_, {}, h);
        ProtectionStore(*store).save(list);
        AppStateEnvironment environment{files.defaults(), h, &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
        state->protection().reload();
        bool loaded = false;
        state->loadScan("S", [&] { loaded = true; });
        if (!QTest::qWaitFor([&] { return loaded; }, 30000)) qWarning("the fixture scan did not load");
        model.setAppState(state.get());
    }
    ~CleanWorld() { pool.waitForDone(); }

    QString p(const char* name) const { return QString::fromStdString(h + "/" + name); }
    std::vector<std::string> autoPaths() const {
        std::vector<std::string> out;
        for (const auto& r : model.autoRows())
            out.push_back(r.toMap().value(QStringLiteral("path")).toString().toStdString());
        return out;
    }
};

const ReclaimPlan* shownPlan(const VelmoraAppState& state) {
    if (!state.activeSheet()) return nullptr;
    const auto* sheet = std::get_if<ActiveSheet::Plan>(&state.activeSheet()->value);
    return sheet ? &sheet->plan : nullptr;
}

std::vector<std::string> itemPaths(const std::vector<ReclaimPlanItem>& items) {
    std::vector<std::string> paths;
    for (const auto& item : items) paths.push_back(item.filePath().value_or(item.path));
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

class QuickCleanTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsAreListedLargestFirstInTheirCards() {
        CleanWorld world;
        const auto& h = world.h;
        QVERIFY(world.model.showsContent());
        // Ties keep the stored order; a zero-byte auto row is in neither card.
        QCOMPARE(world.autoPaths(),
                 (std::vector<std::string>{h + "/A", h + "/C", h + "/L", h + "/B", h + "/P"}));
        QCOMPARE(pathsOf(QuickCleanModel::others(world.state->devCaches())),
                 (std::vector<std::string>{h + "/D", h + "/O", h + "/Y"}));
        QCOMPARE(world.model.otherRows().size(), qsizetype(3));
        // The protected row is locked with its reason; the partly protected one is picked.
        const auto rows = world.model.autoRows();
        const auto locked = rows[2].toMap();
        QVERIFY(locked.value(QStringLiteral("locked")).toBool());
        QVERIFY(!locked.value(QStringLiteral("selected")).toBool());
        QCOMPARE(locked.value(QStringLiteral("lockReason")).toString(), QStringLiteral("Protected"));
        const auto partial = rows[4].toMap();
        QVERIFY(!partial.value(QStringLiteral("locked")).toBool());
        QVERIFY(partial.value(QStringLiteral("selected")).toBool());
        QCOMPARE(partial.value(QStringLiteral("protection")).toMap().value(QStringLiteral("text")).toString(),
                 QStringLiteral("1 protected"));
        // Titles are the detectors' display names; a name the catalog lacks shows as it is.
        const auto titles = [](const QVariantList& shown) {
            QStringList out;
            for (const auto& r : shown) out << r.toMap().value(QStringLiteral("title")).toString();
            return out;
        };
        QCOMPARE(titles(rows),
                 (QStringList{QStringLiteral("IDE caches"), QStringLiteral("Gradle and Maven"),
                              QStringLiteral("gradle"), QStringLiteral("yarn"), QStringLiteral("go")}));
        QCOMPARE(
            titles(world.model.otherRows()),
            (QStringList{QStringLiteral("Cargo and Go"), QStringLiteral("odd"), QStringLiteral("cargo")}));
        // The locked row counts in the total, never in the selection or the figure.
        QCOMPARE(world.model.countText(), QStringLiteral("4 of 5 locations"));
        QCOMPARE(world.model.selectedBytes(), std::int64_t(27));
        QCOMPARE(world.model.selectedText(), QStringLiteral("27 B"));
        QCOMPARE(world.model.autoBody(), QStringLiteral("rows"));
    }

    void theSelectionFollowsTheTicksButNeverALockedRow() {
        CleanWorld world;
        auto& model = world.model;
        model.setSelected(world.p("A"), false);
        model.setSelected(world.p("L"), true);  // a locked row cannot be ticked
        QCOMPARE(model.countText(), QStringLiteral("3 of 5 locations"));
        QCOMPARE(model.selectedBytes(), std::int64_t(18));
        QVERIFY(model.canSelectAll());
        // Unticked whatever the list says: the locked row stays out.
        model.setSelected(world.p("L"), false);
        QCOMPARE(model.selectedCount(), 3);
        // A refresh of the same scan keeps the ticks.
        world.state->setDevCaches(world.state->devCaches());
        world.state->setCurrentScanId(std::string("S"));
        QCOMPARE(model.selectedCount(), 3);
        QVERIFY(model.excluded().contains(world.h + "/A"));
        // Every row unticked: no review, Select all ticks them again and turns itself off.
        for (const char* name : {"B", "C", "P"}) model.setSelected(world.p(name), false);
        QVERIFY(!model.canReview());
        QVERIFY(model.canSelectAll());
        QCOMPARE(model.selectedText(), QStringLiteral("0 B"));
        model.selectAll();
        QVERIFY(!model.canSelectAll());
        QCOMPARE(model.selectedCount(), 4);
        // Another scan made current (or none) forgets the unticked rows.
        model.setSelected(world.p("B"), false);
        world.state->setCurrentScanId(std::nullopt);
        QVERIFY(model.excluded().empty());
        QVERIFY(!model.showsContent());
    }

    void reviewPlansExactlyTheTickedRows() {
        CleanWorld world;
        world.model.setSelected(world.p("B"), false);
        world.model.review();
        // Built on the worker pool: the sheet opens when it lands.
        QVERIFY(QTest::qWaitFor([&] { return shownPlan(*world.state) != nullptr; }, 30000));
        const ReclaimPlan* plan = shownPlan(*world.state);
        const auto& h = world.h;
        // The locked row and the protected member are out; the unticked row too.
        QCOMPARE(itemPaths(plan->items), (std::vector<std::string>{h + "/A", h + "/C", h + "/P/b"}));
        world.model.openDevCaches();
        QCOMPARE(world.state->selectedTab(), AppTab::devCaches);
    }

    void noScanOrNoRowsSayWhatIsMissing() {
        CleanWorld world;
        world.state->setDevCaches({});
        QCOMPARE(world.model.countText(), QStringLiteral("0 of 0 locations"));
        QVERIFY(!world.model.canReview());
        QCOMPARE(world.model.autoBody(), QStringLiteral("empty"));
        QVERIFY(world.model.otherRows().isEmpty());
        world.state->setIsRefreshing(true);
        QCOMPARE(world.model.autoBody(), QStringLiteral("skeleton"));
        QVERIFY(!world.model.isReading());
        world.state->setRefreshingParts({RefreshPart::devCaches});
        QVERIFY(world.model.isReading());
        world.state->setIsRefreshing(false);
        world.state->setRefreshingParts({});
        QuickCleanModel unbound;
        QVERIFY(!unbound.showsContent());
        QCOMPARE(unbound.countText(), QStringLiteral("0 of 0 locations"));
    }

    void rowFactsOfEachKindOfRow() {
        const std::string home = "/home/u";
        const struct {
            const char* name;
            DevCacheRecord record;
            bool showsConsequence;
            QString location, tier, tone;
            bool consequence;
        } cases[] = {
            {"a path under the home", row("npm", home + "/.npm/_cacache", "auto", 0), false,
             QStringLiteral("~/.npm/_cacache"), QStringLiteral("auto"), QStringLiteral("ok"), false},
            {"a pseudo-location",
             [] {
                 auto r = row("Docker", "docker://images", "confirm", 5);
                 r.label = "Images";
                 return r;
             }(),
             false, QStringLiteral("Images, inside its disk image"), QStringLiteral("confirm"),
             QStringLiteral("warn"), false},
            {"an unknown tier text", row("odd", "/srv/x", "sometimes", 1), true, QStringLiteral("/srv/x"),
             QStringLiteral("confirm"), QStringLiteral("warn"), false},
            {"a destructive row without its warning", row("sim", home + "/Sims", "destructive", 1), false,
             QStringLiteral("~/Sims"), QStringLiteral("destructive"), QStringLiteral("danger"), false},
            {"a destructive row with its warning", row("sim", home + "/Sims", "destructive", 1), true,
             QStringLiteral("~/Sims"), QStringLiteral("destructive"), QStringLiteral("danger"), true},
        };
        for (const auto& c : cases) {
            const auto facts = CacheRowFacts::of(c.record, std::nullopt, c.showsConsequence,
                                                 ProtectionRowState::free(), home);
            QVERIFY2(facts.value(QStringLiteral("location")).toString() == c.location, c.name);
            QVERIFY2(facts.value(QStringLiteral("locationHelp")).toString() ==
                         QString::fromStdString(c.record.path),
                     c.name);
            QVERIFY2(facts.value(QStringLiteral("title")).toString() ==
                         QString::fromStdString(c.record.detectorName),
                     c.name);
            QVERIFY2(facts.value(QStringLiteral("tier")).toString() == c.tier, c.name);
            QVERIFY2(facts.value(QStringLiteral("tierTone")).toString() == c.tone, c.name);
            QVERIFY2(!facts.value(QStringLiteral("consequence")).toString().isEmpty() == c.consequence,
                     c.name);
            QVERIFY2(
                !facts.value(QStringLiteral("protection")).toMap().value(QStringLiteral("shown")).toBool(),
                c.name);
        }
        QCOMPARE(CacheRowFacts::of(row("npm", "/x", "auto", 0), std::nullopt, false,
                                   ProtectionRowState::free(), home)
                     .value(QStringLiteral("sizeText"))
                     .toString(),
                 QStringLiteral("0 B"));
    }

    // A cache folder's name and path as the row shows them: every character
    // written out, in its title (its name, as Dev Caches gives it), its
    // location and the location's tooltip, and a disk image's label too.
    void aRowShowsItsNameAndPathWrittenOut() {
        const std::string home = "/home/u";
        for (const auto& planted : plantedNames()) {
            const auto record = row("JetBrains", home + "/.cache/" + planted.name, "auto", 1);
            const auto facts =
                CacheRowFacts::of(record, record.displayTitle(), false, ProtectionRowState::free(), home);
            const QString shown = QString::fromStdString(VisibleName::of(planted.name));
            QCOMPARE(facts.value(QStringLiteral("title")).toString(), shown);
            QCOMPARE(facts.value(QStringLiteral("location")).toString(), QStringLiteral("~/.cache/") + shown);
            QCOMPARE(facts.value(QStringLiteral("locationHelp")).toString(),
                     QStringLiteral("/home/u/.cache/") + shown);
            auto image = row("Docker", "docker://images", "confirm", 5);
            image.label = planted.name;
            QCOMPARE(CacheRowFacts::of(image, std::nullopt, false, ProtectionRowState::free(), home)
                         .value(QStringLiteral("location"))
                         .toString(),
                     shown + QStringLiteral(", inside its disk image"));
        }
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("QuickClean", velmora::test::QuickCleanTests)

#include "QuickCleanTests.moc"

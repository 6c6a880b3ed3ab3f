// Places that are never reclaimed, planted in a temporary home beside a
// temporary index: the index's "-wal" file, a file in the Trash, the change
// journal under ~/.velmora, a key file named through a link to the home
// folder (~/old/.ssh), a user folder that user-dirs.dirs names in German
// (~/Dokumente), and a dotfile manager's links: ~/.ssh and ~/.gnupg lead
// into ~/dotfiles (the key and the keyring where they really are, and the
// folder that holds them), ~/Music (the music folder) and the Trash into
// ~/data. Every source of items the application has (Time Range and Large
// Files rows, Storage Map tiles, unused items, developer caches,
// investigated folders and growth explanations, the explain panel's plan,
// an agent's proposal handed to the application) plans none of them; Large Files, Ask's filter
// results, the Unused rows and Dev Caches offer no reclaim action for them
// and mark them with the rule's sentence;
// and every plan that reaches the review sheet leaves them out with their
// sentences, even when nothing else is left.
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Ask/AskRoute.hpp"
#include "BuiltPlan.hpp"
#include "DevCacheRows.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "Features/Ask/AskFilterCard.hpp"
#include "Features/Ask/AskFiltersModel.hpp"
#include "Features/DevCaches/DevCachesModel.hpp"
#include "Features/Explain/ExplainFacts.hpp"
#include "Features/LargeFiles/LargeFilesController.hpp"
#include "Features/LargeFiles/LargeFilesModel.hpp"
#include "Features/Unused/UnusedPageModel.hpp"
#include "Features/Unused/UnusedRowListModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Investigation/GrowthExplanation.hpp"
#include "OwnRead.hpp"
#include "PlannedPicks.hpp"
#include "Platform/RealPath.hpp"
#include "ScanFixture.hpp"
#include "Services/Bridge/ReclaimHandOffOpener.hpp"
#include "State/ActiveSheet.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"
#include "Unused/UnusedStore.hpp"
#include "UnusedItemFixture.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

const std::string ownIndex = "Velmora's own index is never reclaimed by Velmora.";
const std::string inTrash = "What is in the Trash is never reclaimed by Velmora.";
const std::string keys = "Your key and keyring store is never reclaimed by Velmora.";
const std::string homeFolder = "A top-level folder of your home is never reclaimed by Velmora.";
const std::string holdsKeys = "A folder that holds your key and keyring store is never reclaimed by Velmora.";
const std::string userFolder = "One of your user folders is never reclaimed by Velmora.";

struct Planted {
    std::string path;
    std::string sentence;
};

// A temporary HOME with the planted places and an ordinary file, an index
// whose complete scan "S" holds them all (each also a developer-cache row and
// an unused item), and the state on it.
struct GateWorld {
    TempHome home;
    TempDir data;
    TempDefaults files;
    QThreadPool pool;
    std::string h = home.path().string();
    ScopedEnv configHome{"XDG_CONFIG_HOME", h + "/.config"};
    ScopedEnv dataHome{"XDG_DATA_HOME", h + "/.local/share"};
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(data.path() / "index.sqlite");
    std::unique_ptr<VelmoraAppState> state;
    std::string kept = h + "/Downloads/kept.iso";
    std::vector<Planted> planted{{store->databasePath() + "-wal", ownIndex},
                                 {h + "/.local/share/Trash/files/old-backup.tar", inTrash},
                                 {h + "/.velmora/run/changes.sqlite", ownIndex},
                                 {h + "/old/.ssh/known_hosts", keys},
                                 {h + "/Dokumente", homeFolder},
                                 {h + "/dotfiles/ssh/id_ed25519", keys},
                                 {h + "/dotfiles/gnupg", keys},
                                 {h + "/dotfiles", holdsKeys},
                                 {h + "/data/media/Music", userFolder},
                                 {h + "/data/Trash", inTrash}};

    // With `dockerImage`, the scan also holds Docker Desktop's disk image as a
    // developer-cache row that Docker's own prune cleans.
    explicit GateWorld(bool dockerImage = false) {
        if (dockerImage) {
            DevCacheRecord row = devCacheRow("Docker", dockerImagePath(), "destructive", 8192);
            row.cleanCommandJSON =
                CleanCommand::shellCommand("/usr/bin/docker", {"system", "prune", "-a", "--volumes", "-f"})
                    .jsonText();
            DevCacheStore::write(*store, row);
        }
        // The index's own "-wal" is SQLite's: it is listed, never written here.
        std::filesystem::create_directory_symlink(h, h + "/old");
        for (const auto& [link, target] :
             std::vector<std::pair<std::string, std::string>>{{".ssh", "dotfiles/ssh"},
                                                              {".gnupg", "dotfiles/gnupg"},
                                                              {"Music", "data/media/Music"},
                                                              {".local/share/Trash", "data/Trash"}}) {
            std::filesystem::create_directories(h + "/" + target);
            std::filesystem::create_directories(std::filesystem::path(h + "/" + link).parent_path());
            std::filesystem::create_directory_symlink(h + "/" + target, h + "/" + link);
        }
        writeFile(h + "/.config/user-dirs.dirs",
                  "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n");
        for (const auto& path :
             {planted[1].path, planted[2].path, planted[3].path, planted[4].path, planted[5].path, kept})
            writeFile(path, "planted");
        ScanSummaryStore::writeScanMetadata(*store, "S", dateFromUnix(1'800'000'000, 0), {h});
        std::vector<ScanRecord> records;
        for (const auto& path : allPaths()) {
            ScanRecord record = fileRecord(path, 4096);
            record.scanId = "S";
            record.linkCount = 1;
            record.fileResourceIdentifier = {static_cast<std::uint8_t>(records.size() + 1)};
            records.push_back(std::move(record));
        }
        ScanRecordStore::write(*store, records);
        ScanSummaryStore::markScanComplete(*store, "S", dateFromUnix(1'800'000'100, 0));
        std::vector<UnusedItem> unused;
        for (const auto& path : allPaths()) {
            DevCacheStore::write(*store, devCacheRow("planted", path, "confirm", 4096));
            unused.push_back(plainItem(UnusedKind::neverOpenedDownload, path, 4096));
        }
        UnusedStore::writeUnusedReport(*store, reportOf("S", unused));
        AppStateEnvironment environment{files.defaults(), h, &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
        bool loaded = false;
        state->loadScan("S", [&] { loaded = true; });
        if (!QTest::qWaitFor([&] { return loaded; }, 30000)) qWarning("the fixture scan did not load");
    }
    ~GateWorld() { pool.waitForDone(); }

    std::string dockerImagePath() const { return h + "/.docker/desktop/vms/0/data/Docker.raw"; }
    std::vector<std::string> allPaths() const {
        std::vector<std::string> paths{kept};
        for (const auto& place : planted) paths.push_back(place.path);
        return paths;
    }
    std::vector<LeftOutPath> leftOut() const {
        std::vector<LeftOutPath> all;
        for (const auto& place : planted) all.push_back({place.path, place.sentence});
        return all;
    }
    const ReclaimPlan* shownPlan() const {
        if (!state->activeSheet()) return nullptr;
        const auto* sheet = std::get_if<ActiveSheet::Plan>(&state->activeSheet()->value);
        return sheet ? &sheet->plan : nullptr;
    }
};

std::vector<std::string> itemPaths(const ReclaimPlan& plan) {
    std::vector<std::string> paths;
    for (const auto& item : plan.items) paths.push_back(item.filePath().value_or(item.path));
    return paths;
}

// The left-out places by where they really are (a chosen path is planned in
// its folder's real form), in the order of their paths.
std::vector<LeftOutPath> sorted(std::vector<LeftOutPath> leftOut) {
    for (auto& place : leftOut) place.path = RealPath::ofItem(place.path).value_or(place.path);
    std::sort(leftOut.begin(), leftOut.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return leftOut;
}

InvestigationReclaimable candidate(ReclaimableSource source, const std::string& key) {
    InvestigationReclaimable made;
    made.source = source;
    made.planKey = key;
    made.path = key;
    return made;
}

}  // namespace

class AppStateNeverReclaimedTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theStateAnswersTheRuleForEachPlantedPlace() {
        GateWorld world;
        for (const auto& place : world.planted)
            QCOMPARE(world.state->neverReclaimed(place.path), std::optional<std::string>(place.sentence));
        QCOMPARE(world.state->neverReclaimed(world.kept), std::optional<std::string>());
        // The index's folder as a whole holds the index; another file beside it does not.
        QCOMPARE(world.state->neverReclaimed(world.data.path().string()),
                 std::optional<std::string>(ownIndex));
        QCOMPARE(world.state->neverReclaimed((world.data.path() / "notes.txt").string()),
                 std::optional<std::string>());
    }

    // A container engine's disk image is never reclaimed as a file, but the
    // developer-cache row that its own tool prunes stays on offer, as the
    // plan builder and the runner allow it: the views ask the same rule.
    void aDiskImageThatItsToolPrunesStaysOnOffer() {
        GateWorld plain;
        QVERIFY(plain.state->neverReclaimed(plain.dockerImagePath()).has_value());
        GateWorld withRow(true);
        QCOMPARE(withRow.state->neverReclaimed(withRow.dockerImagePath()), std::optional<std::string>());
        const auto plan = built(*withRow.state, [&](const AppPlanBuilder& plans) {
            return plans.planForDevCachePaths({withRow.dockerImagePath()});
        });
        QVERIFY(plan.has_value());
        QCOMPARE(itemPaths(*plan), std::vector<std::string>{withRow.dockerImagePath()});
    }

    // Every plan builder of the state, over the planted places and the
    // ordinary file: the plan keeps the ordinary file alone and carries the
    // planted places with their sentences, and the sheet shows both; with
    // only planted places the sheet still opens, to say why.
    void everyPlanLeavesThePlacesOutWithTheirSentences() {
        using Build = std::function<std::optional<ReclaimPlan>(GateWorld&, const std::vector<std::string>&)>;
        const auto investigated = [](ReclaimableSource source) {
            return [source](GateWorld& world, const std::vector<std::string>& paths) {
                // The index lies outside the home folder: the root holds them all.
                FolderInvestigation folder;
                folder.path = "/";
                folder.isIndexed = true;
                folder.totalBytes = 4096;
                for (const auto& path : paths) folder.reclaimable.push_back(candidate(source, path));
                return built(*world.state,
                             [&](const AppPlanBuilder& plans) { return plans.planForInvestigation(folder); });
            };
        };
        const struct {
            const char* source;
            Build build;
        } rows[] = {
            {"Time Range and Large Files rows",
             [](GateWorld& world, const std::vector<std::string>& paths) {
                 std::vector<AppPlanBuilder::PlannedFile> files;
                 for (const auto& path : paths) files.push_back({path, 4096});
                 return built(*world.state,
                              [&](const AppPlanBuilder& plans) { return plans.planForFiles(files); });
             }},
            {"developer caches",
             [](GateWorld& world, const std::vector<std::string>& paths) {
                 return built(*world.state, [&](const AppPlanBuilder& plans) {
                     return plans.planForDevCachePaths(std::set<std::string>(paths.begin(), paths.end()));
                 });
             }},
            {"unused items",
             [](GateWorld& world, const std::vector<std::string>& paths) {
                 return built(*world.state,
                              [&](const AppPlanBuilder& plans) { return plans.planForUnusedPaths(paths); });
             }},
            {"an investigated folder's caches", investigated(ReclaimableSource::devCache)},
            {"an investigated folder's unused items", investigated(ReclaimableSource::unused)},
            {"a growth explanation",
             [](GateWorld& world, const std::vector<std::string>& paths) {
                 GrowthExplanation explanation;
                 for (const auto& path : paths)
                     explanation.reclaimable.push_back(
                         GrowthReclaimable::from(candidate(ReclaimableSource::devCache, path)));
                 return built(*world.state,
                              [&](const AppPlanBuilder& plans) { return plans.planForGrowth(explanation); });
             }},
        };
        for (const auto& row : rows) {
            GateWorld world;
            const auto plan = row.build(world, world.allPaths());
            QVERIFY2(plan.has_value(), row.source);
            QVERIFY2(itemPaths(*plan) == std::vector<std::string>{world.kept}, row.source);
            QVERIFY2(sorted(plan->neverReclaimed) == sorted(world.leftOut()), row.source);
            world.state->presentPlan(plan);
            const auto* shown = world.shownPlan();
            QVERIFY2(shown != nullptr, row.source);
            QVERIFY2(itemPaths(*shown) == std::vector<std::string>{world.kept}, row.source);
            QVERIFY2(sorted(shown->neverReclaimed) == sorted(world.leftOut()), row.source);

            std::vector<std::string> placesOnly;
            for (const auto& place : world.planted) placesOnly.push_back(place.path);
            world.state->setActiveSheet(std::nullopt);
            world.state->presentPlan(row.build(world, placesOnly));
            const auto* refused = world.shownPlan();
            QVERIFY2(refused != nullptr, row.source);
            QVERIFY2(refused->items.empty(), row.source);
            QVERIFY2(sorted(refused->neverReclaimed) == sorted(world.leftOut()), row.source);
        }
    }

    // A Storage Map tile of a planted place: no preview plan, no review
    // button, the lock's sentence in the inspector; the node's own plan
    // leaves it out.
    void storageMapTilesOfThePlacesOfferNoReview() {
        GateWorld world;
        for (const auto& place : world.planted) {
            const auto plan = built(*world.state, [&](const AppPlanBuilder& plans) {
                return plans.planForNodePath(place.path, 4096);
            });
            QVERIFY(plan.has_value());
            QVERIFY(plan->items.empty());
            QCOMPARE(plan->neverReclaimed, (std::vector<LeftOutPath>{{place.path, place.sentence}}));
        }
        const auto kept = built(*world.state, [&](const AppPlanBuilder& plans) {
            return plans.planForNodePath(world.kept, 4096);
        });
        QVERIFY(kept.has_value());
        QCOMPARE(itemPaths(*kept), std::vector<std::string>{world.kept});
    }

    // Large Files: the planted rows are listed, locked with their sentences
    // and never picked; a selection that holds them anyway (kept from before)
    // plans the ordinary file alone.
    void largeFilesRowsOfThePlacesAreNeverPicked() {
        GateWorld world;
        std::vector<LargeFileRow> answer;
        for (const auto& path : world.allPaths()) answer.push_back({path, 900'000'000});
        LargeFilesModel model([&](IndexStore&, const std::string&, const LargeFilesFilter&, std::int64_t,
                                  const LargeFilesQuery::Options&) { return answer; },
                              world.h);
        LargeFilesController page;
        page.setModel(&model);
        page.setAppState(world.state.get());
        page.appear();
        QVERIFY(QTest::qWaitFor([&] { return !model.isLoading(); }, 30000));
        world.pool.waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(page.rowCount(), static_cast<int>(world.allPaths().size()));
        for (const auto& path : world.allPaths()) page.toggle(QString::fromStdString(path));
        QCOMPARE(page.selectedCount(), 1);
        for (const auto& value : page.rows()) {
            const auto row = value.toMap();
            const std::string path = row.value(QStringLiteral("path")).toString().toStdString();
            const auto sentence = world.state->neverReclaimed(path);
            QCOMPARE(row.value(QStringLiteral("neverReclaimed")).toBool(), sentence.has_value());
            QCOMPARE(row.value(QStringLiteral("listOnly")).toBool(), sentence.has_value());
            QCOMPARE(row.value(QStringLiteral("selected")).toBool(), !sentence.has_value());
            if (sentence)
                QCOMPARE(row.value(QStringLiteral("listOnlyHelp")).toString().toStdString(), *sentence);
        }
        for (const auto& place : world.planted) model.toggle(place.path);
        const auto plan = plannedPicks(model, *world.state);
        QVERIFY(plan.has_value());
        QCOMPARE(itemPaths(*plan), std::vector<std::string>{world.kept});
    }

    // Ask's filter results: the planted rows are listed, locked with their
    // sentences and never picked; the ordinary row is.
    void askFilterRowsOfThePlacesAreNeverPicked() {
        GateWorld world;
        AskFilterResult answer;
        for (const auto& path : world.allPaths()) answer.rows.push_back({path, 900'000'000});
        answer.matchCount = static_cast<std::int64_t>(answer.rows.size());
        AskFiltersServices services;
        services.pool = &world.pool;
        services.search = [answer](IndexStore&, const std::string&, const AskFilterCriteria&,
                                   std::stop_token) { return answer; };
        const Date now = dateFromUnix(1'800'000'200, 0);
        services.now = [now] { return now; };
        AskFiltersModel model(std::move(services));
        AskFilterCard card(
            model, [now] { return now; }, PlatformWords::system());
        card.setAppState(world.state.get());
        const auto route = AskRoute::route("videos over 1 MB", now, Calendar("UTC", 1));
        QVERIFY(route.filterParse());
        model.start(*route.filterParse(), world.store, "S");
        QVERIFY(QTest::qWaitFor([&] { return !model.isLoading(); }, 30000));
        for (const auto& path : world.allPaths()) card.toggleRow(QString::fromStdString(path));
        QCOMPARE(model.selection().picks(model.rows()).size(), 1u);
        const auto rows = card.card().value(QStringLiteral("rows")).toList();
        QCOMPARE(rows.size(), static_cast<qsizetype>(world.allPaths().size()));
        for (const auto& value : rows) {
            const auto row = value.toMap();
            const std::string path = row.value(QStringLiteral("path")).toString().toStdString();
            const auto sentence = world.state->neverReclaimed(path);
            QVERIFY2(row.value(QStringLiteral("neverReclaimed")).toBool() == sentence.has_value(),
                     path.c_str());
            QVERIFY2(row.value(QStringLiteral("listOnly")).toBool() == sentence.has_value(), path.c_str());
            QVERIFY2(row.value(QStringLiteral("selected")).toBool() == !sentence.has_value(), path.c_str());
            if (sentence)
                QCOMPARE(row.value(QStringLiteral("listOnlyHelp")).toString().toStdString(), *sentence);
        }
    }

    // The Unused page: the entries of the planted places are listed with
    // the lock and the rule's sentence, cannot be picked one by one or all
    // at once, and the ordinary entry can.
    void unusedEntriesOfThePlacesAreNeverPicked() {
        GateWorld world;
        UnusedPageModel page;
        page.setAppState(world.state.get());
        auto& browser = page.browser();
        std::vector<UnusedEntry> entries;
        for (const auto& group : browser.catalog().groups)
            entries.insert(entries.end(), group.entries.begin(), group.entries.end());
        QCOMPARE(entries.size(), world.allPaths().size());
        // The sidebar badge, the tray and the Overview count what the page offers: the ordinary file.
        QCOMPARE(world.state->unusedReclaimableBytes(), browser.catalog().totalBytes());
        QCOMPARE(world.state->unusedReclaimableBytes(), std::int64_t{4096});
        browser.toggleAll(entries);
        for (const auto& entry : entries) {
            const auto sentence = world.state->neverReclaimed(entry.path);
            QVERIFY2(entry.neverReclaimed == sentence, entry.path.c_str());
            QVERIFY2(entry.isSelectable == !sentence.has_value(), entry.path.c_str());
            QVERIFY2(browser.selection().contains(entry.id) == !sentence.has_value(), entry.path.c_str());
            const auto row =
                UnusedRowListModel::rowOf(entry, UnusedDate{}, [](UnusedDate) { return std::string(); });
            QVERIFY2(row.value(QStringLiteral("neverReclaimed")).toBool() == sentence.has_value(),
                     entry.path.c_str());
            QCOMPARE(row.value(QStringLiteral("neverReclaimedHelp")).toString().toStdString(),
                     sentence.value_or(""));
            if (sentence) {
                browser.toggle(entry.id);
                QVERIFY2(!browser.selection().contains(entry.id), entry.path.c_str());
            }
        }
    }

    // The sidebar's Unused total follows the Dev Caches rows the rule reads:
    // Docker's disk image counts while its engine's prune row is there, and
    // again once the row comes back, read after each change.
    void theUnusedTotalFollowsTheDevCachesRows() {
        GateWorld world(true);
        const std::int64_t ordinary = world.state->unusedReclaimableBytes();
        QCOMPARE(ordinary, std::int64_t{4096});
        auto items = world.state->unusedItems();
        items.push_back(plainItem(UnusedKind::neverOpenedDownload, world.dockerImagePath(), 8192));
        world.state->setUnusedItems(items);
        QCOMPARE(world.state->unusedReclaimableBytes(), ordinary + 8192);
        const auto rows = world.state->devCaches();
        world.state->setDevCaches({});
        QCOMPARE(world.state->unusedReclaimableBytes(), ordinary);
        world.state->setDevCaches(rows);
        QCOMPARE(world.state->unusedReclaimableBytes(), ordinary + 8192);
    }

    // Dev Caches: a row of a planted place is locked with the rule's
    // sentence (its Review button disabled); the ordinary row is not.
    void devCacheRowsOfThePlacesAreLockedWithTheirSentences() {
        GateWorld world;
        DevCachesModel page;
        page.setAppState(world.state.get());
        int rows = 0;
        for (const auto& value : page.items()) {
            const auto item = value.toMap();
            if (item.value(QStringLiteral("kind")).toString() != QStringLiteral("row")) continue;
            ++rows;
            const std::string path = item.value(QStringLiteral("path")).toString().toStdString();
            const auto facts = item.value(QStringLiteral("facts")).toMap();
            const auto sentence = world.state->neverReclaimed(path);
            QVERIFY2(facts.value(QStringLiteral("locked")).toBool() == sentence.has_value(), path.c_str());
            QVERIFY2(facts.value(QStringLiteral("lockReason")).toString().toStdString() == sentence.value_or(""),
                     path.c_str());
        }
        QCOMPARE(rows, static_cast<int>(world.allPaths().size()));
    }

    // The explain panel's plan of a planted place is a refusal: no review.
    void theExplainPanelPlansNoneOfThePlaces() {
        GateWorld world;
        ExplainFacts::Environment environment = ExplainFacts::Environment::system();
        environment.home = world.h;
        for (const auto& place : world.planted) {
            const auto facts = ownRead([&] {
                return ExplainFacts::load(place.path, 4096, world.store, std::string("S"),
                                          world.state->devCaches(), world.state->unusedItems(), environment);
            });
            QVERIFY2(facts.planResult.plan() == nullptr, place.path.c_str());
            QVERIFY2(facts.planResult.refusal() != nullptr, place.path.c_str());
        }
        const auto kept = ownRead([&] {
            return ExplainFacts::load(world.kept, 4096, world.store, std::string("S"),
                                      world.state->devCaches(), world.state->unusedItems(), environment);
        });
        QVERIFY(kept.planResult.plan() != nullptr);
    }

    // An agent hands the application every planted place, the ordinary file
    // and a note named through ~/.ssh whose link inside leads out of it: the
    // plan that opens for review holds the ordinary file alone, and the
    // answer names every other path with its sentence.
    void anAgentsProposalOpensWithThePlacesLeftOut() {
        GateWorld world;
        std::filesystem::create_directories(world.h + "/elsewhere");
        std::filesystem::create_directory_symlink(world.h + "/elsewhere", world.h + "/dotfiles/ssh/out");
        writeFile(world.h + "/elsewhere/note.txt", "a note");
        nlohmann::json selectors = nlohmann::json::array();
        for (const auto& path : world.allPaths()) selectors.push_back("path:" + path);
        selectors.push_back("path:" + world.h + "/.ssh/out/note.txt");
        const auto parsed = ReclaimSelector::fromMCP(selectors);
        ReclaimActivity activity;
        ReclaimHandOffOpener opener(ReclaimHandOffOpener::Services{
            [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'900'000'000)); },
            world.files.defaults(),
            &activity,
            {},
            nullptr});
        std::optional<ReclaimHandOffAnswer> answer;
        opener.open({parsed, std::vector<std::string>(parsed.size(), "spec"), "S"}, *world.state, {},
                    [&](ReclaimHandOffAnswer given) { answer = std::move(given); });
        QVERIFY(QTest::qWaitFor([&] { return answer.has_value(); }, 30000));
        QVERIFY(answer->opened.has_value());
        QCOMPARE(answer->opened->itemCount, std::int64_t{1});
        const auto* shown = world.shownPlan();
        QVERIFY(shown != nullptr);
        QCOMPARE(itemPaths(*shown), std::vector<std::string>{world.kept});
        std::vector<LeftOutPath> leftOut;
        for (const auto& place : answer->leftOut) leftOut.push_back({place.path, place.reason});
        auto expected = world.leftOut();
        expected.push_back({world.h + "/elsewhere/note.txt", keys});
        QCOMPARE(sorted(leftOut), sorted(expected));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AppStateNeverReclaimed", velmora::test::AppStateNeverReclaimedTests)
#include "AppStateNeverReclaimedTests.moc"

// The Projects model over repositories real git built under a temporary home
// and velmora-scan indexed: an app with an ignored node_modules and a tracked
// dist, a library with an uncommitted change, and an idle one committed to
// long ago. The live check finds and checks them; picks, the re-check before
// planning, the left-out folders and the plan the review sheet opens.
#include <filesystem>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "BuiltPlan.hpp"
#include "Features/Projects/ProjectsModel.hpp"
#include "FixtureScanEnvironment.hpp"
#include "GitRepoFixture.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Protection/ProtectionStore.hpp"
#include "TestSupport.hpp"
#include "TestBuildPaths.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

// Builds real repositories, indexes them with the scan program, then sets up the state and the
// model over that index. The pool is declared before the state and the model, so it outlives both,
// and the destructor waits for its work before any member goes.
struct ReposWorld {
    TempHome homeDir;
    TempDir data;
    TempDefaults files;
    QThreadPool pool;
    std::string home;
    std::shared_ptr<IndexStore> store;
    std::unique_ptr<VelmoraAppState> state;
    std::unique_ptr<ProjectsModel> model;
    // Shared ownership lets the wrapped re-check keep its own hold on the counter, whatever the
    // order in which the model and this struct let go of it.
    std::shared_ptr<std::atomic<int>> rechecks = std::make_shared<std::atomic<int>>(0);
    std::string failure;

    ReposWorld() {
        // Symbolic links in the temporary path are resolved up front, because the tests compare
        // paths as plain strings.
        home = realPath(homeDir.path());
        // In app, dist is committed while node_modules is ignored, and the push leaves no commit
        // that exists only locally. In lib, the file "changed" is written after the commit and so
        // counts as a change. The commit in old is dated 2020 through both git date variables.
        // fallocate reserves real blocks, so the folders take up space on disk. The author and
        // committer variables let git commit without any user configuration.
        runShellScript(R"(
cd "$HOME"
export GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@example.com GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@example.com
git init -q --bare remote.git
mkdir -p p/app/dist && cd p/app && git init -q -b main
printf 'node_modules/\n' > .gitignore && printf '{}\n' > package.json
fallocate -l 2M dist/bundle.js
git add -A && git commit -q -m first
git remote add origin "$HOME/remote.git" && git push -q -u origin main
mkdir -p node_modules && fallocate -l 3M node_modules/big.bin
cd "$HOME"
mkdir -p p/lib && cd p/lib && git init -q -b main
printf 'node_modules/\n' > .gitignore && printf '{}\n' > package.json
git add -A && git commit -q -m one && printf 'b' > changed
mkdir -p node_modules && fallocate -l 2M node_modules/x.bin
cd "$HOME"
mkdir -p p/old && cd p/old && git init -q -b main
printf 'target/\n' > .gitignore && printf '[package]\n' > Cargo.toml && git add -A
GIT_AUTHOR_DATE='2020-01-01T00:00:00Z' GIT_COMMITTER_DATE='2020-01-01T00:00:00Z' git commit -q -m old
mkdir -p target && fallocate -l 2M target/out.bin
)",
                       home);
        const auto index = data.path() / "index.sqlite";
        const auto scan = runProgram(VELMORA_SCAN_BINARY, {"scan", home, "--db", index.string(), "--scan-id", "S"});
        // A failed scan is only noted here; the tests check the text first, so the cause is
        // printed instead of a puzzling mismatch later on.
        if (scan.exitCode != 0) failure = "velmora-scan: " + scan.err;
        // Opened after the scan has ended, so the store reads a finished index. The id set on the
        // state below must match the one passed to --scan-id.
        store = std::make_shared<IndexStore>(index);
        state = std::make_unique<VelmoraAppState>(store, fixtureScanEnvironment(files, home, &pool));
        state->setCurrentScanId("S");
        auto environment = ProjectsModel::Environment::system();
        // The real re-check is copied into the new function before the member is overwritten, so
        // the wrapper counts a call and then passes it on instead of calling itself.
        environment.recheck = [inner = environment.recheck, count = rechecks](const auto& store, const auto& scanId,
                                                                              const auto& home, const auto& requests) {
            ++*count;
            return inner(store, scanId, home, requests);
        };
        model = std::make_unique<ProjectsModel>(std::move(environment));
    }
    ~ReposWorld() { pool.waitForDone(); }

    std::string at(const std::string& relative) const { return home + "/" + relative; }
    // Runs the event loop until the check ends and gives false after two minutes. When the results
    // are already current it returns at once.
    bool checked() {
        model->loadIfNeeded(*state);
        return QTest::qWaitFor([&] { return !model->isChecking(); }, 120000);
    }
    // The pointer leads into the model's own list, so fetch it again after a refresh or
    // setRecords. An unknown root gives null.
    const ProjectRecord* record(const std::string& relative) const {
        for (const auto& record : model->records())
            if (record.root == at(relative)) return &record;
        return nullptr;
    }
    // The project must be in the list, since the record is dereferenced unchecked. This toggles,
    // so a second call for the same project takes the pick back.
    void pick(const std::string& relative) { model->toggle(*record(relative)); }
    // True means that planning has ended, not that a plan was made; ask plan() for that.
    bool reviewed() {
        model->review(*state);
        return QTest::qWaitFor([&] { return !model->isPlanning(); }, 60000);
    }
    // Null both when no sheet is open and when the open sheet is not a plan. The pointer leads
    // into the state's sheet and ends with it.
    const ReclaimPlan* plan() const {
        const auto& sheet = state->activeSheet();
        if (!sheet) return nullptr;
        const auto* plan = std::get_if<ActiveSheet::Plan>(&sheet->value);
        return plan ? &plan->plan : nullptr;
    }
    // Saves a list with just this path straight to the store, without going through the state.
    void protect(const std::string& path) const {
        ProtectionList list;
        list.add(path, ProtectionKind::protected_, {}, home);
        ProtectionStore(*store).save(list);
    }
};

std::vector<std::string> itemPaths(const ReclaimPlan& plan) {
    std::vector<std::string> paths;
    for (const auto& item : plan.items) paths.push_back(item.filePath().value_or(item.path));
    return paths;
}

}  // namespace

class ProjectsReviewOnReposTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theCheckFindsTheRepositoriesWithTheirGitState() {
        ReposWorld world;
        QVERIFY2(world.failure.empty(), world.failure.c_str());
        QVERIFY(world.checked());
        QCOMPARE(world.model->records().size(), 3u);
        QVERIFY(world.model->checkedAt());
        QVERIFY(!world.model->gitMissing());
        const auto* app = world.record("p/app");
        QVERIFY(app && app->isSelectable());
        // Only the 3 MiB in node_modules count, which is 3,145,728 bytes; the 2 MiB in dist are
        // tracked by git and cannot be freed.
        QCOMPARE(app->freeableBytes(), 3 * 1024 * 1024);
        QVERIFY(world.record("p/lib")->git->changes > 0);
        // The bound is 51 years of 365 days, or 18,615 days from 1970. The commit of 1 January
        // 2020 falls on day 18,262 and lies below it, while commits made during the test run lie
        // far above.
        QVERIFY(world.record("p/old")->lastCommit < UnusedDate{std::chrono::hours{24 * 365 * 51}});

        // Checked once for this scan and revision.
        world.model->loadIfNeeded(*world.state);
        QVERIFY(!world.model->isChecking());
    }

    void reviewOpensOnePlanOfThePickedFolders() {
        ReposWorld world;
        QVERIFY2(world.failure.empty(), world.failure.c_str());
        QVERIFY(world.checked());
        world.pick("p/app");
        world.pick("p/old");
        QVERIFY(world.reviewed());
        QVERIFY(world.model->leftOut().empty());
        const auto* plan = world.plan();
        QVERIFY(plan);
        QCOMPARE(plan->scanId, std::string("S"));
        // Compared as an ordered list, so the plan has to keep app before old.
        QCOMPARE(itemPaths(*plan),
                 (std::vector<std::string>{world.at("p/app/node_modules"), world.at("p/old/target")}));
        QCOMPARE(plan->items[0].source, ReclaimSource::path("node_modules in app"));
        QCOMPARE(plan->items[1].source, ReclaimSource::path("target in old"));
        for (const auto& item : plan->items) {
            QCOMPARE(item.cleanCommand, CleanCommand::removeDirectory());
            QCOMPARE(item.safety, ReclaimSafety::confirm);
        }
        // A lower bound only: the planned size may exceed the length of the one file inside.
        QVERIFY(plan->items[0].sizeBytes >= 3 * 1024 * 1024);
        // The selection stays for another look.
        QCOMPARE(world.model->selection().count(), 2u);
    }

    void reviewWithNothingToPlanOrWhilePlanningDoesNothing() {
        ReposWorld world;
        QVERIFY2(world.failure.empty(), world.failure.c_str());
        QVERIFY(world.checked());
        // With nothing picked, review returns before the re-check, so the counter stays at 0.
        world.model->review(*world.state);
        QVERIFY(!world.model->isPlanning());
        QCOMPARE(world.rechecks->load(), 0);

        world.pick("p/app");
        world.model->review(*world.state);
        QVERIFY(world.model->isPlanning());
        // The second call comes while the first is still planning and is dropped; the counter of 1
        // at the end proves that no second re-check ran.
        world.model->review(*world.state);
        QTRY_VERIFY_WITH_TIMEOUT(!world.model->isPlanning(), 60000);
        QCOMPARE(world.rechecks->load(), 1);
        QVERIFY(world.plan());
    }

    void aFolderGoneBeforeReviewIsLeftOut() {
        ReposWorld world;
        QVERIFY2(world.failure.empty(), world.failure.c_str());
        QVERIFY(world.checked());
        world.pick("p/app");
        world.pick("p/lib");
        // Deleted after the check, so the model still lists the folder and only the re-check can
        // notice. The other pick is planned all the same.
        fs::remove_all(world.at("p/lib/node_modules"));
        QVERIFY(world.reviewed());
        QCOMPARE(world.model->leftOut(), (std::vector<ProjectBuildRecheck::Refusal>{
                                             {world.at("p/lib/node_modules"), "Already gone"}}));
        QVERIFY(world.plan());
        QCOMPARE(itemPaths(*world.plan()), std::vector<std::string>{world.at("p/app/node_modules")});

        // A refresh empties the left-out list; a review where everything is refused opens nothing.
        world.state->setActiveSheet(std::nullopt);
        world.model->refresh(*world.state);
        QVERIFY(world.model->leftOut().empty());
        QTRY_VERIFY_WITH_TIMEOUT(!world.model->isChecking(), 120000);
        // Drops the picks kept from the first review. Were app still picked, its folder would be
        // approved and a plan would open.
        world.model->setSelection({});
        world.pick("p/old");
        fs::remove_all(world.at("p/old/target"));
        QVERIFY(world.reviewed());
        QCOMPARE(world.model->leftOut().size(), 1u);
        QCOMPARE(world.model->leftOut()[0].reason, std::string("Already gone"));
        QVERIFY(!world.state->activeSheet());
    }

    void twoRecordsListingOneFolderGiveTheLargerBytesAndTheFirstLabel() {
        ReposWorld world;
        QVERIFY2(world.failure.empty(), world.failure.c_str());
        QVERIFY(world.checked());
        auto records = world.model->records();
        // A copy of app under another root that still names the same folder, now with
        // 9,000,000,000 bytes. Only app is picked, yet the larger size of the twin reaches the
        // plan, while the label comes from app, the first in the list. The size also does not fit
        // in 32 bits.
        auto twin = *world.record("p/app");
        twin.root = world.at("p/twin");
        twin.folders[0].bytes = 9'000'000'000;
        records.push_back(twin);
        world.model->setRecords(records);
        world.pick("p/app");
        QVERIFY(world.reviewed());
        QVERIFY(world.plan());
        QCOMPARE(world.plan()->items.size(), 1u);
        QCOMPARE(world.plan()->items[0].sizeBytes, 9'000'000'000);
        QCOMPARE(world.plan()->items[0].source, ReclaimSource::path("node_modules in app"));
    }

    // The planned size is the larger of the table's size and the indexed one. With 9,000,000,000
    // in the table the table wins; with 1 the indexed size of at least 3 MiB stays.
    void planSizesAndLabels_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<bool>("measuredWins");
        QTest::addColumn<QString>("label");
        QTest::newRow("measured above the indexed size") << QByteArray("above") << true << "node_modules in app";
        QTest::newRow("measured below: the indexed size stays") << QByteArray("below") << false << "node_modules in app";
        QTest::newRow("no entry for the planned path") << QByteArray("none") << false << "node_modules";
    }
    void planSizesAndLabels() {
        QFETCH(QByteArray, table);
        QFETCH(bool, measuredWins);
        QFETCH(QString, label);
        ReposWorld world;
        QVERIFY2(world.failure.empty(), world.failure.c_str());
        const auto path = world.at("p/app/node_modules");
        std::map<std::string, std::int64_t> sizes;
        std::map<std::string, std::string> labels;
        // A table of the path as the user's folder names it, the plan's being canonical.
        const std::string key = table == "none" ? world.at("p/./app/node_modules") : path;
        sizes[key] = table == "above" ? 9'000'000'000 : 1;
        labels[key] = "node_modules in app";
        const auto plan = built(*world.state, [&](const AppPlanBuilder& plans) {
            return plans.planForProjectFolders({path}, sizes, labels);
        });
        QVERIFY(plan);
        QCOMPARE(itemPaths(*plan), std::vector<std::string>{path});
        const auto size = plan->items[0].sizeBytes;
        if (measuredWins) QCOMPARE(size, 9'000'000'000);
        else QVERIFY(size >= 3 * 1024 * 1024 && size < 9'000'000'000);
        QCOMPARE(plan->items[0].source, ReclaimSource::path(label.toStdString()));
        QCOMPARE(plan->items[0].cleanCommand, CleanCommand::removeDirectory());
    }

    void planWithoutScanOrPathsIsNoneAndProtectedOnlyStillOpens() {
        ReposWorld world;
        QVERIFY2(world.failure.empty(), world.failure.c_str());
        const auto path = world.at("p/app/node_modules");
        // No paths means no plan at all, unlike the protected case below, where a plan exists but
        // has no items.
        QVERIFY(!built(*world.state,
                       [&](const AppPlanBuilder& plans) { return plans.planForProjectFolders({}, {}, {}); }));
        // Protecting the project folder covers node_modules inside it. The path then moves from
        // the items to the protected ones, so the sheet can still open and show it.
        world.protect(world.at("p/app"));
        const auto plan = built(*world.state, [&](const AppPlanBuilder& plans) {
            return plans.planForProjectFolders({path}, {}, {});
        });
        QVERIFY(plan);
        QVERIFY(plan->items.empty());
        QCOMPARE(plan->protectedItems.size(), 1u);
        world.state->presentPlan(plan);
        QVERIFY(world.plan());
        // Cleared last, since the calls above need a scan. The same path now gives no plan, not
        // even one with protected items.
        world.state->setCurrentScanId(std::nullopt);
        QVERIFY(!built(*world.state, [&](const AppPlanBuilder& plans) {
            return plans.planForProjectFolders({path}, {}, {});
        }));
    }
};

}  // namespace velmora::test

// As the class with Q_OBJECT sits in this .cpp file, its .moc file must be included after it.
VELMORA_APP_TEST("ProjectsReviewOnRepos", velmora::test::ProjectsReviewOnReposTests)
#include "ProjectsReviewOnReposTests.moc"

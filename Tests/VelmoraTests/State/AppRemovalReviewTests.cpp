// The review of an app removal on a fake machine (installed apps, processes)
// over a fixture index and a real protected list: one review per app at a
// time, the refusal line's memory (cleared as a review starts, kept per exact
// bundle id), the sheet that opens or the drill-down on refusal, the
// protected app and the unreadable list, leftovers only, a running cleanup's
// sheet coming forward, and nothing without a current scan.
#include <fstream>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QSignalSpy>
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "AppRemoval/AppRemovalSystem.hpp"
#include "AppTreeFixture.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/FlatpakUninstall.hpp"
#include "Platform/FlatpakInstallations.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "Protection/ProtectionStore.hpp"
#include "ScanFixture.hpp"
#include "State/AppRemovalModel.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

namespace fs = std::filesystem;
using Kind = AppRemovalRefusal::Kind;

namespace {

constexpr const char* fooId = "com.example.foo";
constexpr const char* barId = "com.example.bar";

// A home with Foo.app and Bar.app in its Applications and Foo's caches, an
// index whose scan "S" is current, and the model over a fake machine whose
// installed apps and processes the test sets.
struct ReviewWorld {
    TempDir dir;
    TempDefaults files;
    QThreadPool pool;
    std::string h = (dir.path() / "h").string();
    std::vector<InstalledApp> installed;
    std::vector<RunningProcess> processes;
    // The Flatpak installations the machine has, none by default.
    FlatpakInstallations flatpak;
    AppRemovalModel model{[this](const std::string& home) {
        AppRemovalEnvironment environment(
            home, "org.example.velmora", [this] { return installed; }, [this] { return processes; },
            [] { return std::set<std::string>{}; },
            [](const std::string&) { return std::optional<AppSigningInfo>{}; },
            [](const std::string&) { return std::optional<std::string>{}; },
            [](const std::string&) { return true; }, [](const std::string&) { return std::int64_t{4096}; });
        environment.flatpak = flatpak;
        return environment;
    }};
    std::shared_ptr<IndexStore> store;
    std::unique_ptr<VelmoraAppState> state;

    ReviewWorld() {
        // One worker, so that reviews finish in the order they started.
        pool.setMaxThreadCount(1);
        makeApp(appPath("Foo"), xmlPlist({{"CFBundleIdentifier", fooId}, {"CFBundleName", "Foo"}}));
        makeApp(appPath("Bar"), xmlPlist({{"CFBundleIdentifier", barId}, {"CFBundleName", "Bar"}}));
        fs::create_directories(fs::path(h) / "Library/Caches" / fooId);
        installed = {{appPath("Foo"), fooId, "Foo"}, {appPath("Bar"), barId, "Bar"}};
        store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        ScanSummaryStore::writeScanMetadata(*store, "S", dateFromUnix(1'800'000'000, 0), {h});
        writeRecords(*store, "S", h, 0, 2);
        ScanSummaryStore::markScanComplete(*store, "S", dateFromUnix(1'800'000'100, 0));
        AppStateEnvironment environment{files.defaults(), h, &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
        state->setCurrentScanId("S");
    }
    ~ReviewWorld() { pool.waitForDone(); }

    std::string appPath(const std::string& name) const { return h + "/Applications/" + name + ".app"; }
    static AppRollup rollup(const std::string& bundleId, const std::string& name) {
        return AppRollup{std::nullopt, "S", bundleId, name, 8192, "{}"};
    }
    static AppRollup foo() { return rollup(fooId, "Foo"); }

    void protect(const std::string& path) {
        ProtectionList list;
        list.add(path, ProtectionKind::protected_, {}, h);
        ProtectionStore(*store).save(list);
    }
    void fooRuns() { processes = {{"Foo", appPath("Foo") + "/Contents/MacOS/Foo"}}; }

    // Reviews and waits for the model to settle.
    void review(const AppRollup& app, bool openDrillDownOnRefusal = true) {
        model.review(app, *state, openDrillDownOnRefusal);
        settle();
    }
    void settle() {
        if (!QTest::qWaitFor([&] { return model.building().empty(); }, 30000))
            qFatal("the review did not end");
    }
    const ActiveSheet::AppRemoval* removalSheet() const {
        const auto& sheet = state->activeSheet();
        return sheet ? std::get_if<ActiveSheet::AppRemoval>(&sheet->value) : nullptr;
    }
    bool drillDownShows() const {
        const auto& sheet = state->activeSheet();
        return sheet && std::holds_alternative<ActiveSheet::App>(sheet->value);
    }
};

// A copy of sleep at `program`, started; ended when this goes.
struct RunningCopy {
    pid_t pid = 0;
    explicit RunningCopy(const fs::path& program) {
        fs::create_directories(program.parent_path());
        fs::copy_file("/bin/sleep", program, fs::copy_options::overwrite_existing);
        fs::permissions(program, fs::perms::owner_all);
        const std::string path = program.string();
        char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>("600"), nullptr};
        if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) pid = 0;
    }
    ~RunningCopy() {
        if (pid == 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;
};

// Waits until the process's executable reads as the copy (after its exec).
bool runsAs(pid_t pid, const fs::path& program) {
    return QTest::qWaitFor(
        [&] {
            std::error_code error;
            return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error) == program;
        },
        10000);
}

}  // namespace

class AppRemovalReviewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void twoQuickPressesStartOneReview() {
        ReviewWorld world;
        QSignalSpy building(&world.model, &AppRemovalModel::buildingChanged);
        world.model.review(ReviewWorld::foo(), *world.state, false);
        QVERIFY(world.model.isBuilding(fooId));
        world.model.review(ReviewWorld::foo(), *world.state, false);
        world.settle();
        QCOMPARE(building.count(), 2);  // in, then out
        const auto* sheet = world.removalSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->removal.bundleId, std::string(fooId));
        QCOMPARE(sheet->plan.scanId, std::string("S"));
        QVERIFY(!sheet->plan.items.empty());
    }

    void twoAppsBothCompleteAndTheLaterSetsTheSheet() {
        ReviewWorld world;
        world.model.review(ReviewWorld::foo(), *world.state, false);
        world.model.review(ReviewWorld::rollup(barId, "Bar"), *world.state, false);
        QCOMPARE(world.model.building(), (std::set<std::string>{barId, fooId}));
        world.settle();
        QVERIFY(world.removalSheet());
        QCOMPARE(world.removalSheet()->removal.bundleId, std::string(barId));
    }

    void aRefusalIsClearedWhileReviewingAgainAndComesBackOnlyIfRefusedAgain() {
        ReviewWorld world;
        QSignalSpy refusals(&world.model, &AppRemovalModel::refusalsChanged);
        world.fooRuns();
        world.review(ReviewWorld::foo(), false);
        QCOMPARE(world.model.refusal(fooId)->kind, Kind::running);
        QVERIFY(!world.state->activeSheet());
        QCOMPARE(refusals.count(), 1);
        // The same refusal again: gone while building, back after.
        world.model.review(ReviewWorld::foo(), *world.state, false);
        QVERIFY(!world.model.refusal(fooId));
        world.settle();
        QCOMPARE(world.model.refusal(fooId)->kind, Kind::running);
        QCOMPARE(refusals.count(), 3);
        // Quit: the review opens the sheet and no refusal stays.
        world.processes.clear();
        world.review(ReviewWorld::foo(), false);
        QVERIFY(!world.model.refusal(fooId));
        QVERIFY(world.removalSheet());
        // The refusal is kept under the exact bundle id only.
        world.fooRuns();
        world.review(ReviewWorld::foo(), false);
        QVERIFY(!world.model.refusal("COM.EXAMPLE.FOO"));
    }

    void anInstalledIdDifferingInCaseIsFound() {
        ReviewWorld world;
        world.installed = {{world.appPath("Foo"), "COM.Example.Foo", "Foo"}};
        world.review(ReviewWorld::foo(), false);
        QVERIFY(world.removalSheet());
        QCOMPARE(world.removalSheet()->removal.appPath, std::optional<std::string>(world.appPath("Foo")));
    }

    void aRefusalOpensTheDrillDownOnlyWhenAsked() {
        for (const bool fromThePage : {true, false}) {
            ReviewWorld world;
            world.fooRuns();
            world.review(ReviewWorld::foo(), fromThePage);
            QVERIFY(world.model.refusal(fooId));
            QCOMPARE(world.drillDownShows(), fromThePage);
            if (fromThePage) {
                QCOMPARE(std::get<ActiveSheet::App>(world.state->activeSheet()->value).app.bundleId,
                         std::string(fooId));
            }
        }
    }

    void aProtectedAppOrAnUnreadableListIsRefusedProtected() {
        {
            ReviewWorld world;
            world.protect(world.appPath("Foo"));
            world.review(ReviewWorld::foo(), false);
            QCOMPARE(world.model.refusal(fooId)->kind, Kind::protectedApp);
            QVERIFY(!world.model.refusedByUnreadableList(fooId));
            QVERIFY(!world.state->activeSheet());
        }
        {
            ReviewWorld world;
            const auto file = ProtectionStore(*world.store).url();
            fs::create_directories(file.parent_path());
            std::ofstream(file) << "{ not json";
            world.review(ReviewWorld::foo(), false);
            QCOMPARE(world.model.refusal(fooId)->kind, Kind::protectedApp);
            QVERIFY(world.model.refusedByUnreadableList(fooId));
            QVERIFY(!world.state->activeSheet());
            // Readable again: the next refusal no longer reads as the unreadable list.
            fs::remove(file);
            world.protect(world.appPath("Foo"));
            world.review(ReviewWorld::foo(), false);
            QCOMPARE(world.model.refusal(fooId)->kind, Kind::protectedApp);
            QVERIFY(!world.model.refusedByUnreadableList(fooId));
        }
    }

    void leftoversOnlyWithEverythingProtectedStillOpenTheSheet() {
        ReviewWorld world;
        world.installed.clear();
        world.protect(world.h + "/Library");
        world.review(ReviewWorld::foo(), false);
        const auto* sheet = world.removalSheet();
        QVERIFY(sheet);
        QVERIFY(!sheet->removal.appPath);
        QVERIFY(sheet->plan.items.empty());
        QVERIFY(!sheet->plan.protectedItems.empty());
    }

    void aRunningCleanupsSheetComesForward() {
        ReviewWorld world;
        auto running = ReclaimSession::make(ReclaimPlan{});
        running->setBusy(ReclaimSession::Busy::running);
        ReclaimActivity::shared().setSession(running);
        world.review(ReviewWorld::foo(), false);
        const auto shown = world.state->activeSheet();
        ReclaimActivity::shared().setSession(nullptr);
        QVERIFY(shown);
        QVERIFY(std::holds_alternative<ActiveSheet::Plan>(shown->value));
        QVERIFY(!world.model.refusal(fooId));
    }

    // The real process table: a run or retry waits while the app or its
    // helper runs (a copy of sleep inside the bundle); an undo never does.
    void aRunOrRetryIsBlockedWhileTheAppOrItsHelperRuns() {
        ReviewWorld world;
        const AppRemovalModel live;
        AppRemovalPlan plan;
        plan.bundleId = fooId;
        plan.displayName = "Foo";
        plan.appPath = world.appPath("Foo");
        plan.items = {{*plan.appPath, AppRemovalItemKind::app, 4096}};
        const fs::path app = *plan.appPath;
        const fs::path programs[] = {app / "Contents/MacOS/Foo",
                                     app / "Contents/Library/LoginItems/FooHelper.app/Contents/MacOS/FooHelper"};
        const struct {
            int running;  // -1 nothing, else the program of `programs`
            const char* line;  // for a run or retry; an undo is never blocked
        } cases[] = {{-1, nullptr}, {0, "Quit Foo first."}, {1, "Quit Foo and FooHelper first."}};
        for (const auto& c : cases) {
            std::optional<RunningCopy> running;
            if (c.running >= 0) {
                running.emplace(programs[c.running]);
                QVERIFY(runsAs(running->pid, programs[c.running]));
            }
            const auto expected = c.line ? std::optional<std::string>(c.line) : std::nullopt;
            QCOMPARE(live.blockingLine(plan, AppRemovalStep::run, *world.state), expected);
            QCOMPARE(live.blockingLine(plan, AppRemovalStep::retry, *world.state), expected);
            QCOMPARE(live.blockingLine(plan, AppRemovalStep::undo, *world.state), std::nullopt);
        }
    }

    // Flatpak apps are among the installed apps: the user's is reviewed into a
    // sheet that uninstalls it and trashes its data folder, the system's is
    // refused for needing an administrator.
    void flatpakAppsOfBothInstallations() {
        ReviewWorld world;
        const std::string user = world.h + "/.local/share/flatpak";
        const std::string system = (world.dir.path() / "system").string();
        PlatformPathRules rules = PlatformPathRules::system();
        rules.flatpakSystemInstallation = system;
        world.flatpak = FlatpakInstallations::make(rules, world.h, world.h + "/.local/share");
        writeFile(user + "/app/org.example.Tiny/x86_64/stable/active/files/bin/tiny", "t");
        writeFile(user + "/exports/share/applications/org.example.Tiny.desktop", "[Desktop Entry]\nName=Tiny\n");
        writeFile(world.h + "/.var/app/org.example.Tiny/data/notes.txt", "n");
        writeFile(system + "/app/org.example.Maps/x86_64/stable/active/files/bin/maps", "m");
        writeFile(system + "/exports/share/applications/org.example.Maps.desktop", "[Desktop Entry]\nName=Maps\n");
        world.installed = AppRemovalSystem::installedApps(world.h, world.flatpak);

        world.review(ReviewWorld::rollup("org.example.Tiny", "Tiny"), false);
        const auto* sheet = world.removalSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->removal.appCommand, FlatpakUninstall::command("org.example.Tiny"));
        std::vector<std::string> paths;
        for (const auto& item : sheet->plan.items) paths.push_back(item.storedLocation());
        QCOMPARE(paths, (std::vector<std::string>{user + "/app/org.example.Tiny", world.h + "/.var/app/org.example.Tiny"}));

        world.state->setActiveSheet(std::nullopt);
        world.review(ReviewWorld::rollup("org.example.Maps", "Maps"), false);
        QCOMPARE(world.model.refusal("org.example.Maps"), std::optional(AppRemovalRefusal::needsAdmin(false)));
        QVERIFY(!world.removalSheet());
    }

    void withoutACurrentScanNothingHappens() {
        ReviewWorld world;
        world.state->setCurrentScanId(std::nullopt);
        QSignalSpy building(&world.model, &AppRemovalModel::buildingChanged);
        world.model.review(ReviewWorld::foo(), *world.state, true);
        QVERIFY(!world.model.isBuilding(fooId));
        QCOMPARE(building.count(), 0);
        QVERIFY(!world.state->activeSheet());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AppRemovalReview", velmora::test::AppRemovalReviewTests)
#include "AppRemovalReviewTests.moc"

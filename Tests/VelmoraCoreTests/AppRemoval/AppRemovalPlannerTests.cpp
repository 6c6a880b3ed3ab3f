// The planner over a fixture home: the plan of an application with its
// leftovers, its run through the reclaim runner into the Trash, FIFOs under
// report and agent names, the refusals, protection, other copies and the
// identifiers of other installed applications.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "Action/NeverReclaimedPaths.hpp"
#include "Action/ReclaimRunner.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "AppRemoval/AppRemovalSystem.hpp"
#include "AppRemovalFixture.hpp"
#include "AppTreeFixture.hpp"
#include "CleanCommands/CleanCommandExecutor.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/ProductConfig.hpp"
#include "Platform/HomeFolder.hpp"
#include "Protection/ProtectionList.hpp"
#include "Trash/SystemTrashClient.hpp"
#include "UnusedCollectorFixture.hpp"

// POSIX leaves it to the program to declare this variable. The test that starts a real process
// hands it to posix_spawn, so the child gets the environment of the test run.
extern char** environ;

namespace velmora {

// GoogleTest finds this printer by argument-dependent lookup, which does not look into an unnamed
// namespace, so it has to stand in velmora itself. Failed comparisons then show the kind as its
// number and the text, not raw bytes.
void PrintTo(const AppRemovalRefusal& refusal, std::ostream* os) {
    *os << "refusal " << static_cast<int>(refusal.kind) << " \"" << refusal.text << "\"";
}

namespace {

namespace fs = std::filesystem;
using Kind = AppRemovalItemKind;
using test::AppRemovalFixture;

// Unwraps a result that should hold a plan. The fatal ASSERT macros cannot be used in a function
// that returns a value, so a refusal is recorded as a non-fatal failure and the caller goes on
// with an empty plan.
AppRemovalPlan planOf(const AppRemovalResult& result) {
    if (const auto refusal = result.refusal()) {
        ADD_FAILURE() << "refused: " << refusal->message("Foo");
        return {};
    }
    return *result.plan();
}

// Keeps the order of the plan and leaves out the sizes, so a comparison checks paths, kinds and
// order without depending on how much the disk allocates.
std::vector<std::pair<std::string, Kind>> itemsOf(const AppRemovalPlan& plan) {
    std::vector<std::pair<std::string, Kind>> items;
    for (const auto& item : plan.items) items.emplace_back(item.path, item.kind);
    return items;
}

// GoogleTest builds a new object of this class for each test, so a test may delete the bundle or
// add files through its fixture without carrying them over to the next.
class AppRemovalPlannerTest : public ::testing::Test {
protected:
    AppRemovalFixture f;
};

// The whole list is compared, so the order counts too: the app first, then caches, preferences,
// launch agent and crash report. Within the preferences, the host file comes before the general
// one.
TEST_F(AppRemovalPlannerTest, PlansTheAppWithItsLeftoversInKindOrder) {
    const AppRemovalPlan plan = planOf(f.planner().plan(f.fooRequest()));

    EXPECT_EQ(plan.bundleId, "com.example.foo");
    EXPECT_EQ(plan.displayName, "Foo");
    EXPECT_EQ(plan.appPath, f.app.string());
    EXPECT_EQ(itemsOf(plan), (std::vector<std::pair<std::string, Kind>>{
                                 {f.app.string(), Kind::app},
                                 {f.caches(), Kind::caches},
                                 {f.hostPreferences(), Kind::preferences},
                                 {f.preferences(), Kind::preferences},
                                 {f.agent(), Kind::launchAgent},
                                 {f.report(), Kind::crashReport},
                             }));
    // The caches folder outside the home is not dropped silently: it is listed as a skip with its
    // kind and reason. The assertion is fatal because the next line indexes the list.
    ASSERT_EQ(plan.skipped.size(), 1u);
    EXPECT_EQ(plan.skipped[0],
              (AppRemovalSkip{f.systemCaches(), Kind::caches, AppRemovalSkipReason::outsideHome()}));
    // The title counts the app apart from the rest: six items are the app and 5 others.
    EXPECT_EQ(plan.confirmTitle(), "Move app and 5 items to Trash");
    // Sizes are what is allocated on disk, folders counting their files.
    EXPECT_EQ(plan.items[0].sizeBytes, AppRemovalSystem::diskSize(f.app.string()));
    // Only a lower bound is checked, since allocation is rounded to blocks and differs between
    // file systems.
    EXPECT_GE(plan.items[1].sizeBytes, 30'000);
    EXPECT_TRUE(plan.bundledHelpers.empty());
    EXPECT_TRUE(plan.loginItems.empty());
}

// Takes the plan all the way: the removal plan becomes a reclaim plan, the runner executes it, and
// the files are looked for both in their old places and in the Trash.
TEST_F(AppRemovalPlannerTest, TheReclaimRunnerMovesEveryItemToTheTrash) {
    test::ScopedEnv homeEnv("HOME", f.home.string());
    // The home Trash of the freedesktop standard lies under XDG_DATA_HOME. Both variables are set
    // before the gate and the trash client are built, so the files end up in the fixture's
    // .local/share/Trash, where the checks below look.
    test::ScopedEnv dataEnv("XDG_DATA_HOME", (f.home / ".local/share").string());
    fs::create_directories(f.home / ".local/share/Trash");
    const AppRemovalPlan removal = planOf(f.planner().plan(f.fooRequest()));
    // With nothing protected, all six items of the removal must come through into the plan. The
    // result is optional, hence the fatal check before it is used.
    const auto plan =
        removal.reclaimPlan("scan-1", ProtectionList::empty(), NeverReclaimedPaths(HomeFolder::path(), ""),
                            "6F1C1E1A-0000-4000-8000-000000000045", std::chrono::system_clock::now());
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->items.size(), 6u);

    // SQLite creates a missing database file but not the folder around it.
    fs::create_directories(f.root / "index");
    IndexStore store(f.root / "index/index.sqlite");
    auto trash = std::make_shared<SystemTrashClient>();
    // The executor shares the trash client with the runner. Its two other collaborators are null
    // because the test calls nothing on it but moveToTrash.
    auto commands = std::make_shared<CleanCommandExecutor>(trash, nullptr, nullptr);
    ReclaimRunner::Options options;
    options.protection = [] { return ProtectionList::empty(); };
    ReclaimRunner runner(
        store,
        [commands](const CleanCommand&, const std::string& url) {
            // The runner passes the item's place as a URL string, while moveToTrash gets a file
            // path. A throwaway plan item does the conversion through its filePath().
            ReclaimPlanItem probe;
            probe.path = url;
            return commands->moveToTrash(*probe.filePath());
        },
        trash, std::make_shared<SQLiteUndoLogStore>(store), options);
    const ReclaimOutcome outcome = runner.execute(*plan);

    EXPECT_EQ(outcome.trashedCount(), 6u);
    for (const auto& item : removal.items) {
        // symlink_status does not follow links, so a dangling link left behind would still count
        // as present. A plain exists() on the path would report it as gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(item.path))) << item.path;
        // A trashed file is looked up in the files folder of the Trash under the last component of
        // its old path.
        EXPECT_TRUE(fs::exists(f.home / ".local/share/Trash/files" / fs::path(item.path).filename()))
            << item.path;
    }
    // What stays outside the home folder is untouched.
    EXPECT_TRUE(fs::exists(f.systemCaches()));
}

// The plan is taken once before the FIFOs exist and once after. The two results must be equal, so
// a FIFO may neither become an item nor a skip, nor turn the plan into a refusal.
TEST_F(AppRemovalPlannerTest, FIFOsUnderReportAndAgentNamesLeaveThePlanAsItWas) {
    const AppRemovalResult before = f.planner().plan(f.fooRequest());
    ASSERT_EQ(::mkfifo((f.library / "Logs/DiagnosticReports/y.ips").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((f.library / "LaunchAgents/z.plist").c_str(), 0600), 0);
    // The store's path is appended as text. The / operator of std::filesystem would throw the home
    // away if its right side began with a slash.
    const fs::path store = f.home.string() + AppRemovalPlanner::loginItemsStore;
    fs::create_directories(store.parent_path());
    ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0);
    // Nobody ever writes to them: a blocking open would never return.
    EXPECT_EQ(f.planner().plan(f.fooRequest()), before);
    // The two readers are also called directly, since an unchanged plan alone would not show that
    // each of them gives up on a FIFO with an empty result.
    EXPECT_EQ(AppRemovalPlanner::reportBundleId((f.library / "Logs/DiagnosticReports/y.ips").string()),
              std::nullopt);
    EXPECT_EQ(AppRemovalPlanner::readAgent((f.library / "LaunchAgents/z.plist").string()), std::nullopt);
}

// The counterpart of the FIFO test: a check for regular files must look at the target of a link,
// not at the link itself, or agents linked in from another folder would be lost. The plan lists
// the path of the link in LaunchAgents, not that of its target.
TEST_F(AppRemovalPlannerTest, LinkedLaunchAgentsAreStillRead) {
    const fs::path elsewhere = f.root / "agents/com.example.foo.other.plist";
    test::writeFile(elsewhere, test::agentPlist("com.example.foo.other", "/nonexistent/tool"));
    fs::create_symlink(elsewhere, f.library / "LaunchAgents/com.example.foo.other.plist");
    const auto agent =
        AppRemovalPlanner::readAgent((f.library / "LaunchAgents/com.example.foo.other.plist").string());
    ASSERT_TRUE(agent);
    EXPECT_EQ(agent->identifiers, std::vector<std::string>{"com.example.foo.other"});
    // Named after the app, its program gone: it goes with the app.
    EXPECT_EQ(planOf(f.planner().plan(f.fooRequest()))
                  .kind((f.library / "LaunchAgents/com.example.foo.other.plist").string()),
              Kind::launchAgent);
}

// One row of the refusal table. The request is a function of the fixture because some paths are
// known only once the fixture exists. The refusal value and its message are checked apart.
struct RefusalCase {
    const char* name;
    std::function<AppRemovalRequest(const AppRemovalFixture&)> request;
    AppRemovalRefusal refusal;
    const char* message;
};

TEST_F(AppRemovalPlannerTest, RefusesWithTheirMessages) {
    // The link and the nested bundle must be on disk before the table is run, since two of its
    // rows point at them.
    fs::create_symlink(f.app, f.apps / "Link.app");
    test::makeApp(f.app / "Contents/Helpers/Bar.app",
                  test::xmlPlist({{"CFBundleIdentifier", "com.example.bar"}}));
    // Rows with no bundle path give the planner only an identifier and a name, so the refusal
    // cannot come from the bundle's location. The other rows use a path that is a link, lies
    // inside another app or lies outside the allowed folders.
    const std::vector<RefusalCase> cases{
        {"apple",
         [](const auto&) { return AppRemovalFixture::request("com.apple.Safari", "Safari", std::nullopt); },
         AppRemovalRefusal::of(AppRemovalRefusal::Kind::apple), "Apple apps are never removed by Velmora."},
        {"too short", [](const auto&) { return AppRemovalFixture::request("abc", "Foo", std::nullopt); },
         AppRemovalRefusal::of(AppRemovalRefusal::Kind::unsafeBundleId),
         "Its app id is too short to match files safely."},
        {"link",
         [](const auto& fx) {
             // The identifier is that of the real app and the link leads to it, yet the request is
             // refused because of the link.
             return AppRemovalFixture::request("com.example.foo", "Foo", (fx.apps / "Link.app").string());
         },
         AppRemovalRefusal::of(AppRemovalRefusal::Kind::symlink), "It is a link to another place."},
        {"nested bundle",
         [](const auto& fx) {
             // The refusal names the enclosing app, Foo, and not the requested Bar, so the message
             // can say what to remove instead.
             return AppRemovalFixture::request("com.example.bar", "Bar",
                                               (fx.app / "Contents/Helpers/Bar.app").string());
         },
         AppRemovalRefusal::partOfApp("Foo"), "Part of Foo. Remove Foo instead."},
        {"outside",
         [](const auto&) { return AppRemovalFixture::request("com.example.foo", "Foo", "/opt/Foo.app"); },
         AppRemovalRefusal::outsideApplications("/opt/Foo.app"),
         "Only apps in Applications or your home folder."},
        {"velmora",
         [](const auto&) {
             // The identifier is Velmora's own with a suffix, which shows that names under it are
             // refused as well as the exact one.
             return AppRemovalFixture::request(ProductConfig::bundleIdentifier() + ".helper", "Velmora",
                                               std::nullopt);
         },
         AppRemovalRefusal::of(AppRemovalRefusal::Kind::velmora), "Velmora does not remove itself."},
    };
    for (const auto& c : cases) {
        const auto refusal = f.planner().plan(c.request(f)).refusal();
        // Fatal, because the lines below dereference the refusal. The case name tells which row
        // failed.
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(*refusal, c.refusal) << c.name;
        EXPECT_EQ(refusal->message("Foo"), c.message) << c.name;
    }
    // The macOS table names the bundle id.
    EXPECT_EQ(AppRemovalRefusal::of(AppRemovalRefusal::Kind::unsafeBundleId).message("Foo", PlatformWords::macOS()),
              "Its bundle id is too short to match files safely.");
}

// Uses a real process rather than a made-up process list, so the default environment of the
// fixture has to find it by the path of its program.
TEST_F(AppRemovalPlannerTest, RefusesWhileTheAppsOwnProgramRuns) {
    const fs::path program = f.app / "Contents/MacOS/Foo";
    // A copy of sleep takes the place of the bundle's program, so the running executable lies
    // inside the app. Without overwrite_existing, copy_file fails on a file that is already there.
    fs::copy_file("/bin/sleep", program, fs::copy_options::overwrite_existing);
    fs::permissions(program, fs::perms::owner_all);
    pid_t pid = 0;
    const std::string path = program.string();
    // posix_spawn takes pointers to non-const char, hence the casts. The 600 seconds keep the
    // child alive well past the planning.
    char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>("600"), nullptr};
    ASSERT_EQ(::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ), 0);
    // The plan is made while the child runs. The child is then killed and reaped before the first
    // assertion, since a failed ASSERT leaves the function and would skip that step.
    const auto refusal = f.planner().plan(f.fooRequest()).refusal();
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, AppRemovalRefusal::running("Foo"));
    EXPECT_EQ(refusal->message("Foo"), "Quit Foo first.");
}

// The process list is injected here, so no program has to be started. The first half goes through
// the whole planner, the second checks the naming and path rules on their own.
TEST_F(AppRemovalPlannerTest, ProgramsRunningFromLeftoversOrHelpersAreNamed) {
    auto env = f.environment();
    // The program lies in the caches folder, which is a leftover of the app and not part of its
    // bundle. It still blocks the removal.
    const std::string helper = f.caches() + "/bin/syncd";
    env.runningProcesses = [helper] { return std::vector<RunningProcess>{{"syncd", helper}}; };
    const auto refusal = f.planner(env).plan(f.fooRequest()).refusal();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, AppRemovalRefusal::running("syncd"));
    // The running program is not called Foo, so the message names both. When the refusal carries
    // the app's own name, as in the test before, the name appears once.
    EXPECT_EQ(refusal->message("Foo"), "Quit Foo and syncd first.");

    // A program in a bundle nested in the app is named after that bundle: the process is called
    // bar, the result is Bar, from Bar.app. A program directly in the app gets the app's display
    // name.
    const std::string inner = f.app.string() + "/Contents/Helpers/Bar.app/Contents/MacOS/bar";
    EXPECT_EQ(AppRemovalPlanner::processName({"bar", inner}, f.app.string(), "Foo"), "Bar");
    EXPECT_EQ(AppRemovalPlanner::processName({"Foo", f.app.string() + "/Contents/MacOS/Foo"}, f.app.string(),
                                             "Foo"),
              "Foo");
    // A path equal to a root does not lie inside it.
    EXPECT_EQ(AppRemovalPlanner::process({f.caches()}, {{"x", f.caches()}}), std::nullopt);
    // On macOS some top-level folders are links into /private, so a process may be reported under
    // the longer path. The root /x therefore has to match /private/x/y.
    EXPECT_EQ(AppRemovalPlanner::process({"/x"}, {{"y", "/private/x/y"}}),
              (RunningProcess{"y", "/private/x/y"}));
}

// Protection is applied when the removal becomes a reclaim plan, not when the planner runs, so one
// removal serves both halves of the test.
TEST_F(AppRemovalPlannerTest, ProtectionOfTheBundleGivesNoPlanAndOfALeftoverWithholdsIt) {
    const AppRemovalPlan removal = planOf(f.planner().plan(f.fooRequest()));
    const auto now = std::chrono::system_clock::now();
    ProtectionList bundle;
    bundle.protected_.push_back(ProtectionEntry{f.app.string(), {}});
    const NeverReclaimedPaths gate(HomeFolder::path(), "");
    // Leftovers are not removed on their own when the bundle is protected: there is no plan at
    // all, not one with the app left out.
    EXPECT_EQ(removal.reclaimPlan("scan-1", bundle, gate, "A", now), std::nullopt);

    ProtectionList leftover;
    leftover.protected_.push_back(ProtectionEntry{f.caches(), {}});
    const auto plan = removal.reclaimPlan("scan-1", leftover, gate, "A", now);
    ASSERT_TRUE(plan);
    // The protected caches folder moves to a list of its own. Of the six items five remain, the
    // app and 4 others, and the title made from the reclaim plan counts only those.
    ASSERT_EQ(plan->protectedItems.size(), 1u);
    EXPECT_EQ(plan->protectedItems[0].item.filePath(), f.caches());
    EXPECT_EQ(plan->items.size(), 5u);
    EXPECT_EQ(removal.confirmTitle(*plan), "Move app and 4 items to Trash");
}

// Leftovers are shared by the copies of an app, so removing one copy may take its bundle only.
TEST_F(AppRemovalPlannerTest, AnotherInstalledCopyKeepsTheLeftovers) {
    auto env = f.environment();
    const std::string copy = (f.apps / "Old/Foo.app").string();
    const auto installed = env.installedApps;
    env.installedApps = [installed, copy] {
        auto apps = installed();
        // The identifier differs from the app's in case alone, so copies must be matched without
        // regard to case. The copy exists only in this list and is not created on disk.
        apps.push_back({copy, "COM.example.foo", "Foo"});
        return apps;
    };
    const AppRemovalPlan plan = planOf(f.planner(env).plan(f.fooRequest()));
    EXPECT_EQ(itemsOf(plan), (std::vector<std::pair<std::string, Kind>>{{f.app.string(), Kind::app}}));
    std::vector<AppRemovalSkip> expected;
    // The order is part of the comparison. The general preferences come before the host file here,
    // the reverse of their order among the items of a plan.
    for (const auto& [path, kind] :
         std::vector<std::pair<std::string, Kind>>{{f.caches(), Kind::caches},
                                                   {f.preferences(), Kind::preferences},
                                                   {f.hostPreferences(), Kind::preferences},
                                                   {f.agent(), Kind::launchAgent},
                                                   {f.report(), Kind::crashReport}})
        expected.push_back({path, kind, AppRemovalSkipReason::otherCopy(copy)});
    // This folder keeps its own reason: being outside the home wins over belonging to another
    // copy.
    expected.push_back({f.systemCaches(), Kind::caches, AppRemovalSkipReason::outsideHome()});
    EXPECT_EQ(plan.skipped, expected);

    // Without a bundle path, the removal points at the first installed copy.
    const auto refusal =
        f.planner(env).plan(AppRemovalFixture::request("com.example.foo", "Foo", std::nullopt)).refusal();
    ASSERT_TRUE(refusal);
    // The copy was appended at the end of the list, so the first match is the fixture's app.
    EXPECT_EQ(*refusal, AppRemovalRefusal::otherCopy(f.app.string()));
}

// Three folders extend com.example.foo by a dot and a word. Those under com.example.foo.pro belong
// to the installed Foo Pro, including .pro.data, which only begins with its identifier. No
// installed app claims .helper, so it goes with Foo.
TEST_F(AppRemovalPlannerTest, LeavesTheFilesOfAnAppInstalledUnderItsIdentifier) {
    test::makeApp(f.apps / "Foo Pro.app", test::xmlPlist({{"CFBundleIdentifier", "com.example.foo.pro"}}));
    test::writeFile(f.library / "Caches/com.example.foo.pro/x", "p");
    test::writeFile(f.library / "Caches/com.example.foo.pro.data/x", "p");
    test::writeFile(f.library / "Caches/com.example.foo.helper/x", "h");
    const AppRemovalPlan plan = planOf(f.planner().plan(f.fooRequest()));
    EXPECT_EQ(plan.kind((f.library / "Caches/com.example.foo.helper").string()), Kind::caches);
    EXPECT_EQ(plan.kind((f.library / "Caches/com.example.foo.pro").string()), std::nullopt);
    EXPECT_EQ(plan.kind((f.library / "Caches/com.example.foo.pro.data").string()), std::nullopt);
    // The six items of the plain fixture and the .helper folder.
    EXPECT_EQ(plan.items.size(), 7u);
}

// A bundle already deleted by hand is no error as long as leftovers exist. The path is dropped
// from the plan and the title changes its wording.
TEST_F(AppRemovalPlannerTest, AMissingBundleLeavesALeftoversOnlyPlanOrNothingFound) {
    fs::remove_all(f.app);
    const AppRemovalPlan plan = planOf(f.planner().plan(f.fooRequest()));
    EXPECT_EQ(plan.appPath, std::nullopt);
    EXPECT_FALSE(plan.includesApp());
    // The agent's program is gone with the bundle: it still goes.
    EXPECT_EQ(plan.kind(f.agent()), Kind::launchAgent);
    // The six usual items without the app.
    EXPECT_EQ(plan.confirmTitle(), "Move 5 leftovers to Trash");

    const auto refusal =
        f.planner().plan(AppRemovalFixture::request("com.example.gone", "Gone", std::nullopt)).refusal();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, AppRemovalRefusal::of(AppRemovalRefusal::Kind::nothingFound));
    EXPECT_EQ(refusal->message("Gone"), "Nothing of it is left on this computer.");
    EXPECT_EQ(refusal->message("Gone", PlatformWords::macOS()), "Nothing of it is left on this Mac.");

    // A group container may hold data of several apps. When it is the only trace of an identifier,
    // the planner refuses with a reason of its own rather than offering it or claiming that
    // nothing was found.
    fs::create_directories(f.library / "Group Containers/com.example.gone");
    EXPECT_EQ(
        f.planner().plan(AppRemovalFixture::request("com.example.gone", "Gone", std::nullopt)).refusal(),
        AppRemovalRefusal::of(AppRemovalRefusal::Kind::sharedGroupData));
}

// The program an agent starts decides, not only its label: an agent named after the app stays as
// long as it starts an existing tool outside the bundle.
TEST_F(AppRemovalPlannerTest, AnAgentOfTheAppThatStartsAnOutsideToolStays) {
    const fs::path tool = f.root / "usr/local/bin/footool";
    test::writeFile(tool, "#!/bin/sh\n");
    const std::string path = (f.library / "LaunchAgents/com.example.foo.tool.plist").string();
    test::writeFile(path, test::agentPlist("com.example.foo.tool", tool.string()));
    // Another vendor's agent that starts the app's program goes with the app.
    const std::string foreign = (f.library / "LaunchAgents/org.other.starter.plist").string();
    test::writeFile(foreign, test::agentPlist("org.other.starter", (f.app / "Contents/MacOS/Foo").string()));
    AppRemovalPlan plan = planOf(f.planner().plan(f.fooRequest()));
    // The skip carries the path of the tool, so the reason can be shown. It comes before the skip
    // for the caches outside the home.
    EXPECT_EQ(plan.skipped.front(), (AppRemovalSkip{path, Kind::launchAgent,
                                                    AppRemovalSkipReason::programOutsideApp(tool.string())}));
    EXPECT_EQ(plan.kind(foreign), Kind::launchAgent);
    // With the tool gone the agent starts nothing, and its name alone is enough to remove it.
    fs::remove(tool);
    plan = planOf(f.planner().plan(f.fooRequest()));
    EXPECT_EQ(plan.kind(path), Kind::launchAgent);
}

// A group container is taken when its name contains the app's identifier. One known only from the
// entitlements is kept when another app may share it, and the skip names that app.
TEST_F(AppRemovalPlannerTest, GroupContainersFollowSigningFacts) {
    auto env = f.environment();
    const std::string shared = "/Applications/Shared.app";
    env.installedApps = [shared] {
        return std::vector<InstalledApp>{{shared, "com.other.shared", "Shared"},
                                         {"/Applications/Team.app", "com.example.team", "Team App"}};
    };
    // Gives three answers by bundle path: the app has team ABCDE12345 and three groups, Shared has
    // another team but also claims group.both, and any other bundle, here Team App, has the app's
    // team and no groups.
    env.signingInfo = [appPath = f.app.string(),
                       shared](const std::string& bundle) -> std::optional<AppSigningInfo> {
        if (bundle == appPath)
            return AppSigningInfo{"ABCDE12345",
                                  {"group.shared.tools", "group.both", "ABCDE12345.com.example.foo.data"}};
        if (bundle == shared) return AppSigningInfo{"OTHER00000", {"group.both"}};
        return AppSigningInfo{"ABCDE12345", {}};
    };
    const fs::path groups = f.library / "Group Containers";
    for (const char* name : {"group.shared.tools", "group.both", "ABCDE12345.com.example.foo.data",
                             "group.com.example.foo", "group.unrelated"})
        fs::create_directories(groups / name);
    const AppRemovalPlan plan = planOf(f.planner(env).plan(f.fooRequest()));
    // The entitlements do not list this folder. Its name, the identifier after the group prefix,
    // is enough.
    EXPECT_EQ(plan.kind((groups / "group.com.example.foo").string()), Kind::groupContainer);
    // Team App has the same team, but the folder's name carries this app's identifier after the
    // team prefix, so it is not held to be shared.
    EXPECT_EQ(plan.kind((groups / "ABCDE12345.com.example.foo.data").string()), Kind::groupContainer);
    // Neither the name nor the entitlements tie this folder to the app.
    EXPECT_EQ(plan.kind((groups / "group.unrelated").string()), std::nullopt);
    ASSERT_GE(plan.skipped.size(), 2u);
    // Shared lists this group in its own entitlements, so it is named even though its team is a
    // different one.
    EXPECT_EQ(plan.skipped[0], (AppRemovalSkip{(groups / "group.both").string(), Kind::groupContainer,
                                               AppRemovalSkipReason::sharedGroup("Shared")}));
    // Only this app's entitlements name it, and Team App is signed by the same team.
    EXPECT_EQ(plan.skipped[1], (AppRemovalSkip{(groups / "group.shared.tools").string(), Kind::groupContainer,
                                               AppRemovalSkipReason::sharedGroup("Team App")}));
}

// Reads a bookmark as the text after its signature.
class TextBookmarks : public BookmarkReading {
public:
    // Drops the four letters of "book". substr throws on a view shorter than four bytes, so the
    // test data must begin with that signature.
    std::optional<std::string> storedPath(std::string_view bookmark) const override {
        return std::string(bookmark.substr(4));
    }
};

// Covers two lists the plan only reports: helpers found inside the bundle and login items read
// from the store in the home folder.
TEST_F(AppRemovalPlannerTest, HelpersAndLoginItemsOfTheBundle) {
    test::makeApp(f.app / "Contents/Library/LoginItems/Foo Helper.app",
                  test::xmlPlist({{"CFBundleIdentifier", "com.example.foo.helper"}}));
    // The file is empty, so the daemon's name can only come from the file name without .plist. The
    // hidden file beside the agents must not show up.
    test::writeFile(f.app / "Contents/Library/LaunchDaemons/com.example.foo.daemon.plist", "");
    test::writeFile(f.app / "Contents/Library/LaunchAgents/.hidden.plist", "");
    const std::string helper = (f.app / "Contents/Library/LoginItems/Foo Helper.app").string();
    // Of the four bookmarks two count: the helper inside the bundle and the bundle itself.
    // Other.app lies elsewhere, and the path with an x added shares the bundle's prefix as text
    // but is a different path, so a plain prefix test would wrongly accept it.
    test::writeFile(f.home.string() + AppRemovalPlanner::loginItemsStore,
                    test::plistBytes({{"$archiver", "NSKeyedArchiver"},
                                      {"$objects",
                                       {"$null",
                                        test::plistData("book" + helper),
                                        test::plistData("book/Applications/Other.app"),
                                        {{"NS.data", test::plistData("book" + f.app.string() + "x")}},
                                        test::plistData("book" + f.app.string())}}}));
    TextBookmarks bookmarks;
    AppRemovalPlanner planner = f.planner();
    // The planner keeps a plain pointer, so the reader is declared before it and outlives it.
    planner.bookmarks = &bookmarks;
    const AppRemovalPlan plan = planOf(planner.plan(f.fooRequest()));
    EXPECT_EQ(plan.bundledHelpers, (std::vector<std::string>{"Foo Helper", "com.example.foo.daemon"}));
    // The order is that of the store, where the helper comes before the app.
    EXPECT_EQ(plan.loginItems, (std::vector<std::string>{helper, f.app.string()}));
    // This system reads no bookmark.
    EXPECT_TRUE(f.planner().loginItems(f.app.string()).empty());
}

TEST(AppRemovalPlannerRules, DropNestedKeepsOnlyOutermostItems) {
    // /x/A/B lies in /x/A and goes with it, so listing both would move it twice. /x/AB only shares
    // letters with /x/A and stays. An equal path is not nested, so both entries for /x/AB are
    // kept, each with its kind.
    const auto items = AppRemovalPlanner::dropNested({{"/x/A", Kind::caches, 1},
                                                      {"/x/A/B", Kind::caches, 2},
                                                      {"/x/AB", Kind::caches, 3},
                                                      {"/x/AB", Kind::logs, 4}});
    EXPECT_EQ(items, (std::vector<AppRemovalItem>{
                         {"/x/A", Kind::caches, 1}, {"/x/AB", Kind::caches, 3}, {"/x/AB", Kind::logs, 4}}));
}

TEST(AppRemovalPlannerRules, TrimmingAndVelmorasOwnIdentifiers) {
    // All trailing slashes are cut, but a path made of the root alone must not become empty.
    EXPECT_EQ(AppRemovalPlanner::trimmed("/Applications/Foo.app///"), "/Applications/Foo.app");
    EXPECT_EQ(AppRemovalPlanner::trimmed("/"), "/");
    const std::string own = ProductConfig::bundleIdentifier();
    EXPECT_TRUE(AppRemovalPlanner::isVelmora(own, own));
    // A longer identifier counts as Velmora's only when a dot follows the known one: .mcp matches,
    // while x.mcp is another name that happens to begin alike.
    EXPECT_TRUE(AppRemovalPlanner::isVelmora(ProductConfig::logSubsystem() + ".mcp", own));
    EXPECT_FALSE(AppRemovalPlanner::isVelmora(ProductConfig::logSubsystem() + "x.mcp", own));
}

TEST(AppRemovalPlannerRules, CrashReportsNameTheirAppInTheFirstLineOrAnIdentifierLine) {
    test::TempDir dir;
    // In the second row the first line is JSON without an identifier, and the Identifier line
    // after it is not used. The third row is plain text, where spaces and tabs around the value
    // are cut. A blank value and an empty file give no identifier.
    struct Case {
        const char* text;
        std::optional<std::string> id;
    } cases[] = {
        {"{\"bundleID\":\"com.example.foo\"}\n{}", "com.example.foo"},
        {"{\"app_name\":\"Foo\"}\nIdentifier: com.example.foo\n", std::nullopt},
        {"Process: Foo [12]\n\n  Identifier: \t com.example.foo \nVersion: 1\n", "com.example.foo"},
        {"Identifier:   \n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        // Each round writes the same file anew, so a result can only come from the text of its own
        // row.
        const fs::path report = dir / "r.crash";
        test::writeFile(report, c.text);
        EXPECT_EQ(AppRemovalPlanner::reportBundleId(report.string()), c.id) << c.text;
    }
}

}  // namespace
}  // namespace velmora

// Removing a Flatpak application: the installed list holds both
// installations' applications, the user's is planned as flatpak's uninstall
// with its data folder as a leftover, the system's needs an administrator,
// a running one (as `flatpak ps` lists it) refuses, and a data folder
// reached through a link is left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Action/DestructiveConsequence.hpp"
#include "Action/NeverReclaimedPaths.hpp"
#include "AppRemoval/AppRemovalPlanner.hpp"
#include "AppRemoval/AppRemovalSystem.hpp"
#include "FakeFlatpak.hpp"
#include "Model/FlatpakUninstall.hpp"
#include "Model/ProductConfig.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/SystemProcessRunner.hpp"
#include "Protection/ProtectionList.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Kind = AppRemovalItemKind;
using test::writeFile;

constexpr const char* kTiny = "org.example.Tiny";
constexpr const char* kMaps = "org.example.Maps";

// The members are initialised in the order they are declared, and each path is built from the ones
// above it, so moving one up would read a string that isn't constructed yet.
struct FlatpakRemoval : ::testing::Test {
    test::TempDir root;
    // Links in the temporary path are resolved first, so that the expected paths compare equal and
    // the only links the tests meet are those they create.
    std::string base = test::realPath(root.path());
    std::string home = base + "/home";
    std::string user = home + "/.local/share/flatpak";
    std::string system = base + "/system";
    std::string tiny = user + "/app/" + kTiny;
    std::string maps = system + "/app/" + kMaps;
    std::string data = home + "/.var/app/" + kTiny;
    test::FakeFlatpak fake{base + "/bin", base + "/state", user, home};
    FlatpakInstallations places;

    void SetUp() override {
        // Starting from the platform's own rules, only the system installation is moved into the
        // temporary tree, so the tests don't depend on what the machine has installed.
        PlatformPathRules rules = PlatformPathRules::system();
        rules.flatpakSystemInstallation = system;
        places = FlatpakInstallations::make(rules, home, home + "/.local/share");
        fake.install(kTiny);
        // The exported desktop entry is where the display name "Tiny" comes from; a test below
        // removes it to see the fallback.
        writeFile(user + "/exports/share/applications/org.example.Tiny.desktop",
                  "[Desktop Entry]\nName=Tiny\n");
        writeFile(data + "/data/notes.txt", std::string(3000, 'n'));
        writeFile(maps + "/x86_64/stable/active/files/bin/maps", "m");
        writeFile(system + "/exports/share/applications/org.example.Maps.desktop",
                  "[Desktop Entry]\nName=Maps\n");
        // Neither is an application: no id shape, a link.
        fs::create_directories(user + "/app/tools");
        fs::create_directory_symlink(tiny, user + "/app/org.example.Link");
    }

    // Listing, move checks and sizes are the real ones, run on the temporary tree. Processes,
    // signing and the remaining lookup answer with nothing, so a refusal can only come from the
    // folders or from the fake's running list.
    AppRemovalPlanner planner() const {
        // The lambdas hold copies, because the planner that is returned goes on using them after
        // this function has ended.
        const std::string h = home;
        const FlatpakInstallations flatpak = places;
        // The command finds its program through the fake's locator, but it is run by the real
        // process runner, so the output of a real child process gets parsed.
        const FlatpakCommand command(fake.locator(), std::make_shared<const SystemProcessRunner>());
        AppRemovalEnvironment env(
            home, ProductConfig::bundleIdentifier(),
            [h, flatpak] { return AppRemovalSystem::installedApps(h, flatpak); },
            [] { return std::vector<RunningProcess>{}; },
            [command] { return AppRemovalSystem::runningFlatpakApps(command); },
            [](const std::string&) { return std::optional<AppSigningInfo>{}; },
            [](const std::string&) { return std::optional<std::string>{}; },
            [](const std::string& path) { return AppRemovalSystem::canMove(path); },
            [](const std::string& path) { return AppRemovalSystem::diskSize(path); });
        env.flatpak = places;
        return AppRemovalPlanner{std::move(env), base + "/Library"};
    }

    // Each call builds a new planner, so a plan reflects the folders and the running list as they
    // are at that moment. The tests change both between calls.
    AppRemovalResult plan(const std::string& id, const std::string& name, const std::string& path) const {
        return planner().plan(AppRemovalRequest{id, name, path});
    }
};

TEST_F(FlatpakRemoval, InstalledAppsHoldBothInstallations) {
    EXPECT_EQ(AppRemovalSystem::installedApps(home, places),
              (std::vector<InstalledApp>{{maps, kMaps, "Maps"}, {tiny, kTiny, "Tiny"}}));
    // With no desktop entry the application is still listed, and its id serves as its name.
    fs::remove(user + "/exports/share/applications/org.example.Tiny.desktop");
    EXPECT_EQ(AppRemovalSystem::flatpakApps(places).back(), (InstalledApp{tiny, kTiny, kTiny}));
    EXPECT_TRUE(AppRemovalSystem::flatpakApps(FlatpakInstallations{}).empty());
}

TEST_F(FlatpakRemoval, TheUsersApplicationIsUninstalledAndItsDataGoesToTheTrash) {
    // The request carries a trailing slash, and the plan must still name the application by its
    // path without one.
    const auto result = plan(kTiny, "Tiny", tiny + "/");
    ASSERT_TRUE(result.plan()) << result.refusal()->message("Tiny");
    const AppRemovalPlan removal = *result.plan();
    EXPECT_EQ(removal.appPath, tiny);
    ASSERT_EQ(removal.items.size(), 2u);
    EXPECT_EQ(removal.items[0].path, tiny);
    EXPECT_EQ(removal.items[0].kind, Kind::app);
    // Only a lower bound is checked, since the exact size depends on how the file system allocates
    // blocks.
    EXPECT_GE(removal.items[0].sizeBytes, 5000);
    EXPECT_EQ(removal.items[1].path, data);
    EXPECT_EQ(removal.items[1].kind, Kind::container);
    EXPECT_TRUE(removal.skipped.empty());
    EXPECT_EQ(removal.appCommand, FlatpakUninstall::command(kTiny));
    // The application is uninstalled and not moved, so of the two items only the data folder is
    // counted for the Trash.
    EXPECT_EQ(removal.confirmTitle(), "Uninstall app and move 1 item to Trash");

    const auto reclaim =
        removal.reclaimPlan("S", ProtectionList::empty(), NeverReclaimedPaths(HomeFolder::path(), ""), "id",
                            std::chrono::system_clock::now());
    ASSERT_TRUE(reclaim);
    ASSERT_EQ(reclaim->items.size(), 2u);
    const auto& app = reclaim->items[0];
    // The --user option limits the uninstall to the user's own installation, and --noninteractive
    // keeps flatpak from waiting for an answer that nobody would give.
    EXPECT_EQ(app.cleanCommand,
              CleanCommand::shellCommand("flatpak", {"uninstall", "--user", "--noninteractive", kTiny}));
    EXPECT_EQ(app.safety, ReclaimSafety::confirm);
    EXPECT_EQ(DestructiveConsequence::consequence(app),
              "Flatpak uninstalls Tiny: there is no Undo. It can be installed again from its source.");
    // The data folder goes through the ordinary folder removal and carries the stricter safety
    // level, because installing the application again doesn't bring its data back.
    const auto& leftover = reclaim->items[1];
    EXPECT_EQ(leftover.cleanCommand, CleanCommand::removeDirectory());
    EXPECT_EQ(leftover.safety, ReclaimSafety::destructive);
    // The title follows the items that are left in the plan: the application alone mentions no
    // Trash, and the leftover alone mentions no uninstall.
    EXPECT_EQ(removal.confirmTitle(reclaim->replacingItems({app})), "Uninstall app");
    EXPECT_EQ(removal.confirmTitle(reclaim->replacingItems({leftover})), "Move 1 leftover to Trash");
}

TEST_F(FlatpakRemoval, RefusalsOfFlatpakApplications) {
    // Installed for everyone: only an administrator can change it.
    const auto system = plan(kMaps, "Maps", maps).refusal();
    ASSERT_TRUE(system);
    EXPECT_EQ(*system, AppRemovalRefusal::needsAdmin(false));
    EXPECT_EQ(system->message("Maps"), "Needs an admin password: remove it with your software manager.");
    // The refusal is the same value; only the words of the chosen platform change the advice.
    EXPECT_EQ(system->message("Maps", PlatformWords::macOS()),
              "Needs an admin password: remove it in Finder.");

    // A folder inside an application is part of it; a link is no application.
    EXPECT_EQ(plan(kTiny, "Tiny", tiny + "/x86_64").refusal(), AppRemovalRefusal::partOfApp("Tiny"));
    EXPECT_EQ(plan("org.example.Link", "Link", user + "/app/org.example.Link").refusal(),
              AppRemovalRefusal::of(AppRemovalRefusal::Kind::symlink));

    // Running, as flatpak ps lists it: named as the page names it.
    fake.setRunning({"org.other.App", kTiny});
    const auto running = plan(kTiny, "Tiny", tiny).refusal();
    ASSERT_TRUE(running);
    EXPECT_EQ(*running, AppRemovalRefusal::running("Tiny"));
    EXPECT_EQ(running->message("Tiny"), "Quit Tiny first.");
    // Nothing may be running while the plan is made, or there would be no plan to hold on to for
    // the next check.
    fake.setRunning({});
    const auto planned = plan(kTiny, "Tiny", tiny);
    ASSERT_TRUE(planned.plan());
    // The application starts after planning. The running list is asked again just before the run,
    // which is then blocked, while undoing is not.
    fake.setRunning({kTiny});
    EXPECT_EQ(planner().blockingLine(*planned.plan(), AppRemovalStep::run), "Quit Tiny first.");
    EXPECT_EQ(planner().blockingLine(*planned.plan(), AppRemovalStep::undo), std::nullopt);
}

TEST_F(FlatpakRemoval, ADataFolderBehindALinkIsLeftAlone) {
    // The link replaces the parent folder .var/app and not the data folder itself, so a check of
    // the last path component alone would miss it.
    fs::rename(home + "/.var/app", home + "/elsewhere");
    fs::create_directory_symlink(home + "/elsewhere", home + "/.var/app");
    const auto result = plan(kTiny, "Tiny", tiny);
    ASSERT_TRUE(result.plan());
    ASSERT_EQ(result.plan()->items.size(), 1u);
    EXPECT_EQ(result.plan()->items[0].kind, Kind::app);

    // Without the application, its data alone is a plan of leftovers.
    fs::remove(home + "/.var/app");
    fs::rename(home + "/elsewhere", home + "/.var/app");
    fs::remove_all(tiny);
    // The request still names the path of the application that is gone. That isn't refused: the
    // plan just has no application path and no uninstall command.
    const auto leftovers = plan(kTiny, "Tiny", tiny);
    ASSERT_TRUE(leftovers.plan());
    EXPECT_EQ(leftovers.plan()->appPath, std::nullopt);
    EXPECT_EQ(leftovers.plan()->appCommand, std::nullopt);
    ASSERT_EQ(leftovers.plan()->items.size(), 1u);
    EXPECT_EQ(leftovers.plan()->items[0].path, data);
    EXPECT_EQ(leftovers.plan()->confirmTitle(), "Move 1 leftover to Trash");
}

}  // namespace
}  // namespace velmora

// Where Flatpak applications are (the Linux table, the places of a home
// folder and its data home, the application folder of a path, the data
// folder's id) and what the flatpak command answers about them.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "FakeFlatpak.hpp"
#include "Platform/FlatpakCommand.hpp"
#include "Platform/FlatpakInstallations.hpp"
#include "Platform/SystemProcessRunner.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::ScopedEnv;

TEST(FlatpakInstallations, TheLinuxTableMapsFlatpakAndTheMacOSTableDoesNot) {
    const auto& linux = PlatformPathRules::system();
    // The applications sit in the app folder below the installation, so this entry is
    // flatpakSystemInstallation plus "/app".
    EXPECT_EQ(linux.sharedApplicationFolders, std::vector<std::string>{"/var/lib/flatpak/app"});
    EXPECT_EQ(linux.flatpakSystemInstallation, "/var/lib/flatpak");
    // Relative on purpose: it is joined to the data home, so "/home/a/.local/share" gives
    // "/home/a/.local/share/flatpak". The data folder below is relative to the home folder
    // instead.
    EXPECT_EQ(linux.flatpakUserInstallation, "flatpak");
    EXPECT_EQ(linux.flatpakAppDataFolder, ".var/app");
    const auto& mac = PlatformPathRules::macOS();
    EXPECT_EQ(mac.sharedApplicationFolders, std::vector<std::string>{"/Applications"});
    EXPECT_TRUE(mac.flatpakSystemInstallation.empty() && mac.flatpakUserInstallation.empty() &&
                mac.flatpakAppDataFolder.empty());
    // With a table that has no Flatpak places, the lookups must answer with nothing. dataFolder
    // gives an empty string and not a path built from empty parts, which could point at an
    // unrelated folder.
    const auto none = FlatpakInstallations::make(mac, "/home/a", "/home/a/.local/share");
    EXPECT_TRUE(none.installations.empty());
    EXPECT_EQ(none.dataFolderId("/home/a/.var/app/org.a.B/x"), std::nullopt);
    EXPECT_EQ(none.dataFolder("org.a.B"), "");
}

TEST(FlatpakInstallations, TheUserInstallationFollowsTheDataHome) {
    {
        ScopedEnv data("XDG_DATA_HOME", std::nullopt);
        const auto places = FlatpakInstallations::forHome("/home/a/");
        // The order counts: the system installation comes first and the user's last, and the
        // front() and back() calls in this test rely on it. The slash at the end of "/home/a/"
        // must not show up doubled in the joined paths.
        EXPECT_EQ(places.installations,
                  (std::vector<FlatpakInstallation>{{"/var/lib/flatpak", false},
                                                    {"/home/a/.local/share/flatpak", true}}));
        EXPECT_EQ(places.appDataFolder, "/home/a/.var/app");
        EXPECT_EQ(places.dataFolder("org.a.B"), "/home/a/.var/app/org.a.B");
        ASSERT_NE(places.user(), nullptr);
        EXPECT_EQ(places.user()->appsFolder(), "/home/a/.local/share/flatpak/app");
        EXPECT_EQ(places.user()->desktopFile("org.a.B"),
                  "/home/a/.local/share/flatpak/exports/share/applications/org.a.B.desktop");
        // Two places for icons, in search order: the installation's shared export folder, then the
        // export folder inside the application's own active deployment.
        EXPECT_EQ(places.installations.front().iconThemes("org.a.B"),
                  (std::vector<std::string>{"/var/lib/flatpak/exports/share/icons/hicolor",
                                            "/var/lib/flatpak/app/org.a.B/current/active/export/share/icons/hicolor"}));
    }
    {
        ScopedEnv data("XDG_DATA_HOME", "/data/a/");
        // XDG_DATA_HOME replaces ".local/share" altogether, and its last slash is dropped:
        // "/data/a/" becomes "/data/a/flatpak".
        EXPECT_EQ(FlatpakInstallations::forHome("/home/a").installations.back().path, "/data/a/flatpak");
    }
    {
        // A relative data home is ignored, as the base-directory rules say.
        ScopedEnv data("XDG_DATA_HOME", "data");
        EXPECT_EQ(FlatpakInstallations::forHome("/home/a").installations.back().path,
                  "/home/a/.local/share/flatpak");
    }
}

TEST(FlatpakInstallations, AnApplicationFolderHasTheShapeOfAnId) {
    const auto places =
        FlatpakInstallations::make(PlatformPathRules::system(), "/home/a", "/home/a/.local/share");
    const std::string user = "/home/a/.local/share/flatpak";
    // The folder, the id, the installation and whether it is the user's.
    using Found = std::tuple<std::string, std::string, std::string, bool>;
    // The two answers are separate. A folder such as "tools" (no dot) or ".removed" (leading dot)
    // is no application, yet it still lies inside the apps folder; the apps folder itself counts
    // as neither.
    struct Case {
        std::string path;
        std::optional<Found> app;
        bool insideApps;
    };
    const Found maps{"/var/lib/flatpak/app/org.gnome.Maps", "org.gnome.Maps", "/var/lib/flatpak", false};
    // The near misses guard the comparison by whole path components: "apps" merely starts like
    // "app", and "/srv/var/lib/..." contains the right folder but not at the start. Another user's
    // installation is not found either, because places knows the system's and /home/a's alone.
    const std::vector<Case> cases{
        {"/var/lib/flatpak/app/org.gnome.Maps", maps, true},
        {"/var/lib/flatpak/app/org.gnome.Maps/x86_64/stable/active/files/bin/maps", maps, true},
        {user + "/app/com.example.app/current",
         Found{user + "/app/com.example.app", "com.example.app", user, true}, true},
        {"/var/lib/flatpak/app/tools/x", std::nullopt, true},
        {"/var/lib/flatpak/app/.removed/org.a.B", std::nullopt, true},
        {"/var/lib/flatpak/app", std::nullopt, false},
        {"/var/lib/flatpak/app/", std::nullopt, false},
        {"/var/lib/flatpak/runtime/org.gnome.Platform/x86_64", std::nullopt, false},
        {"/var/lib/flatpak/apps/org.a.B", std::nullopt, false},
        {"/srv/var/lib/flatpak/app/org.a.B", std::nullopt, false},
        {"/home/b/.local/share/flatpak/app/org.a.B", std::nullopt, false},
    };
    for (const auto& c : cases) {
        std::optional<Found> found;
        // Deeper paths are cut back to the application's folder:
        // ".../app/org.gnome.Maps/x86_64/stable/active/files/bin/maps" gives the same answer as
        // ".../app/org.gnome.Maps".
        if (const auto app = places.app(c.path)) {
            found = Found{std::string(app->folder), std::string(app->id), std::string(app->installation),
                          app->user};
        }
        EXPECT_EQ(found, c.app) << c.path;
        EXPECT_EQ(places.isInsideAppsFolder(c.path), c.insideApps) << c.path;
    }
}

TEST(FlatpakInstallations, TheDataFolderNamesItsApplicationAnywhere) {
    const auto places =
        FlatpakInstallations::make(PlatformPathRules::system(), "/home/a", "/home/a/.local/share");
    // Unlike app(), this lookup is not tied to the home folder given to make: it searches the path
    // for ".var/app" as whole components and takes the next component as the id if it has the
    // shape of one. So "x.var/app" does not match, and "notes", without a dot, gives no id.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"/home/a/.var/app/org.a.B", "org.a.B"},
        {"/home/a/.var/app/org.a.B/data/x", "org.a.B"},
        {"/home/b/.var/app/org.c.D/cache", "org.c.D"},  // another user's home
        {"/home/a/.var/app", std::nullopt},
        {"/home/a/.var/app/", std::nullopt},
        {"/home/a/.var/app/notes/x", std::nullopt},
        {"/home/a/.var/apps/org.a.B", std::nullopt},
        {"/home/a/x.var/app/org.a.B", std::nullopt},
        // The first data folder of the path counts.
        {"/home/a/.var/app/notes/.var/app/org.a.B", std::nullopt},
    };
    for (const auto& [path, id] : cases) {
        const auto found = places.dataFolderId(path);
        EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, id) << path;
    }
}

TEST(FlatpakCommand, SafeIdsAreReverseDomainNamesOnly) {
    // The last id is 251 + 4 = 255 characters long and still passes; the long one in the refused
    // list has 254 + 3 = 257.
    for (const std::string& id : std::vector<std::string>{"org.gnome.Maps", "com.example.app", "org.a_b.C-d",
                                                          "a.b", std::string(251, 'a') + ".b.c"}) {
        EXPECT_TRUE(FlatpakCommand::isSafeId(id)) << id;
    }
    // An id ends up as an argument of the flatpak command, so a leading dash would read as an
    // option. Empty parts, spaces, slashes, semicolons and non-ASCII letters are refused as well.
    for (const std::string& id :
         std::vector<std::string>{"", "maps", ".org.a", "org.a.", "org..a", "-org.a", "org.a b", "org/a.b",
                                  "org.a;b", std::string(254, 'a') + ".bb", "caf\xc3\xa9.a"}) {
        EXPECT_FALSE(FlatpakCommand::isSafeId(id)) << id;
    }
}

struct FlatpakCommandTest : ::testing::Test {
    // The order of these members matters: they are built from top to bottom, base needs root, fake
    // needs base, and command needs fake's locator. They are destroyed in reverse, so the
    // temporary folder goes last.
    test::TempDir root;
    std::string base = test::realPath(root.path());
    test::FakeFlatpak fake{base + "/bin", base + "/state", base + "/user", base};
    FlatpakCommand command{fake.locator(), std::make_shared<const SystemProcessRunner>()};
};

TEST_F(FlatpakCommandTest, RunningAppsAndTheUserDeployment) {
    EXPECT_EQ(command.executable(), base + "/bin/flatpak");
    // An empty set means flatpak answered and nothing runs; it must stay distinct from nullopt,
    // which means there was no answer.
    EXPECT_EQ(command.runningApps(), std::set<std::string>{});
    // The padded line must come back trimmed and the blank one dropped, so three printed lines
    // give two ids.
    fake.setRunning({"org.a.B", "  org.c.D  ", ""});
    EXPECT_EQ(command.runningApps(), (std::set<std::string>{"org.a.B", "org.c.D"}));

    // Not installed yet, so flatpak is asked and has no location to give. This call still appears
    // in the log below.
    EXPECT_EQ(command.userDeployment("org.a.B"), std::nullopt);
    const auto deployment = fake.install("org.a.B");
    EXPECT_EQ(command.userDeployment("org.a.B"), deployment);
    // An id that is not safe to pass never reaches flatpak.
    EXPECT_EQ(command.userDeployment("--system"), std::nullopt);
    // Two ps calls and two info calls, in the order made. The "--system" request left no entry,
    // which proves it was refused before a process was started.
    EXPECT_EQ(fake.calls(), (std::vector<std::string>{"ps --columns=application", "ps --columns=application",
                                                      "info --user --show-location org.a.B",
                                                      "info --user --show-location org.a.B"}));

    fake.failing("ps");
    // A failed ps gives nullopt, not the empty set, so a caller cannot mistake a failure for
    // "nothing is running".
    EXPECT_EQ(command.runningApps(), std::nullopt);
}

TEST_F(FlatpakCommandTest, NoFlatpakNoAnswers) {
    // This locator has no folders to search and its file check says no to whatever it is asked, so
    // flatpak cannot be found even on a machine that has it installed.
    const FlatpakCommand missing(
        ToolLocator(
            base, [] { return std::vector<std::string>{}; }, [](const std::string&) { return false; },
            [](const std::string&) { return std::vector<std::string>{}; }),
        std::make_shared<const SystemProcessRunner>());
    EXPECT_EQ(missing.executable(), std::nullopt);
    EXPECT_EQ(missing.runningApps(), std::nullopt);
    EXPECT_EQ(missing.userDeployment("org.a.B"), std::nullopt);
}

}  // namespace
}  // namespace velmora

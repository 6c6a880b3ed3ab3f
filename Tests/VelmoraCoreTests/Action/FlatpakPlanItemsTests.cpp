// An app selector of a Flatpak application plans its folders whole: its
// application folder as flatpak's uninstall, each data folder as one Trash move, with
// the indexed size of everything below; other entries of the application
// stay one item each.
#include <gtest/gtest.h>

#include "Action/DestructiveConsequence.hpp"
#include "Action/FlatpakPlanItems.hpp"
#include "Action/ReclaimPlanBuilder.hpp"
#include "Apps/AppRollupStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/FlatpakUninstall.hpp"
#include "ScanFixture.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::fileRecord;

// The lookalikes in these tests, such as org.example.TinyX, are built around this identifier to
// show that it has to match a whole path component and not just a prefix.
constexpr const char* kTiny = "org.example.Tiny";

// Installations for an invented home, /h. The user's applications are then expected under
// /h/.local/share/flatpak/app, and those of the system under /var/lib/flatpak/app.
FlatpakInstallations places() {
    return FlatpakInstallations::make(PlatformPathRules::system(), "/h", "/h/.local/share");
}

// Any path at or below a Flatpak folder is cut back to that folder, which is what lets many scan
// entries collapse into one plan item.
TEST(FlatpakPlanItems, TheFolderOfAPathAndItsCommand) {
    const auto flatpak = places();
    using Folder = FlatpakPlanItems::Folder;
    const std::string user = "/h/.local/share/flatpak/app/org.example.Tiny";
    // Each Folder holds the root, the command, whether it is the application folder (true) or a
    // data folder (false), and the reason for a refusal, if there is one. For example,
    // ".../org.example.Tiny/x86_64/stable/active/files/bin/tiny" gives the root ending in
    // org.example.Tiny with the uninstall command. A ".var/app" folder counts as data even below
    // /h/old, not just directly in the home.
    const std::vector<std::pair<std::string, std::optional<Folder>>> cases{
        {user, Folder{user, FlatpakUninstall::command(kTiny), true, std::nullopt}},
        {user + "/x86_64/stable/active/files/bin/tiny",
         Folder{user, FlatpakUninstall::command(kTiny), true, std::nullopt}},
        // Never a move; where only an administrator can uninstall it, refused.
        {"/var/lib/flatpak/app/org.example.Tiny/current",
         Folder{"/var/lib/flatpak/app/org.example.Tiny", FlatpakUninstall::command(kTiny), true,
                "Needs an admin password: remove it with your software manager."}},
        {"/h/.var/app/org.example.Tiny/data/x",
         Folder{"/h/.var/app/org.example.Tiny", CleanCommand::removeDirectory(), false, std::nullopt}},
        {"/h/old/.var/app/org.example.Tiny",
         Folder{"/h/old/.var/app/org.example.Tiny", CleanCommand::removeDirectory(), false, std::nullopt}},
        // Another application's folders, and places that are no Flatpak folder.
        {"/h/.local/share/flatpak/app/org.example.Other/x", std::nullopt},
        {"/h/.var/app/org.example.TinyX/x", std::nullopt},
        {"/h/Documents/org.example.Tiny", std::nullopt},
    };
    for (const auto& [path, folder] : cases)
        EXPECT_EQ(FlatpakPlanItems::folder(path, kTiny, flatpak), folder) << path;
}

TEST(FlatpakPlanItems, AnAppSelectorPlansTheUninstallAndTheDataFolder) {
    test::TempDir dir;
    IndexStore store(dir / "index.sqlite");
    const std::string user = "/h/.local/share/flatpak/app/org.example.Tiny";
    // Seven records that must become three items. The two folder records have size 0, so the
    // expected sums come from the files below them alone.
    ScanRecordStore::write(store, {fileRecord(user, 0, kTiny), fileRecord(user + "/files/a", 4000, kTiny),
                                   fileRecord(user + "/files/b", 1000, kTiny),
                                   fileRecord("/h/.var/app/org.example.Tiny", 0, kTiny),
                                   fileRecord("/h/.var/app/org.example.Tiny/data/n", 300, kTiny),
                                   fileRecord("/h/elsewhere/org.example.Tiny.log", 20, kTiny),
                                   fileRecord("/h/.var/app/org.example.Tiny/cache/c", 30, kTiny)});
    AppRollup rollup;
    rollup.scanId = "scan-1";
    rollup.bundleId = kTiny;
    // The selector used below holds just the identifier, so this rollup is where the name "Tiny"
    // in the expected source and in the warning comes from.
    rollup.displayName = "Tiny";
    rollup.breakdownJSON = "{}";
    AppRollupStore::write(store, rollup);

    // With an empty protection list, nothing can be missing from the plan because of a protected
    // path.
    ReclaimPlanBuilder builder(store, ProtectionList::empty());
    builder.setFlatpakInstallations(places());
    const auto plan = builder.build("scan-1", {ReclaimSelector::appBundle(kTiny)});
    const auto source = ReclaimSource::appBundle(kTiny, "Tiny");
    // Stops the test on a wrong count, since the lines below index into the items.
    ASSERT_EQ(plan.items.size(), 3u);
    // 4000 + 1000 = 5000 bytes for everything below the application folder, planned as a single
    // uninstall.
    EXPECT_EQ(plan.items[0],
              (ReclaimPlanItem{ReclaimPlanItem::fileURL(user), 5000, ReclaimSafety::destructive,
                               FlatpakUninstall::command(kTiny), source}));
    // 300 + 30 = 330 bytes. The cache file is part of the data folder's one move and gets no item
    // of its own.
    EXPECT_EQ(plan.items[1],
              (ReclaimPlanItem{ReclaimPlanItem::fileURL("/h/.var/app/org.example.Tiny"), 330,
                               ReclaimSafety::destructive, CleanCommand::removeDirectory(), source}));
    // Bears the application's identifier in its file name but lies in neither Flatpak folder, so
    // it remains a separate item.
    EXPECT_EQ(plan.items[2].path, ReclaimPlanItem::fileURL("/h/elsewhere/org.example.Tiny.log"));
    EXPECT_EQ(DestructiveConsequence::warning(plan.items[0]),
              "Flatpak uninstalls Tiny: there is no Undo. It can be installed again from its source.");
    // Both items have the same source and safety. The uninstall command is what earns the first
    // one its own text, because flatpak's removal cannot be undone while the data goes to the
    // Trash.
    EXPECT_NE(DestructiveConsequence::warning(plan.items[1]), DestructiveConsequence::warning(plan.items[0]));
}

// The scan's records come in path order, which may put the data folder
// first ("/data/u/..." before "/data/v/..."): the uninstall still runs first.
TEST(FlatpakPlanItems, TheUninstallComesFirstAndTheSystemInstallationIsLeftOut) {
    test::TempDir dir;
    IndexStore store(dir / "index.sqlite");
    const auto flatpak =
        FlatpakInstallations::make(PlatformPathRules::system(), "/data/u", "/data/u/.local/share");
    const std::string data = "/data/u/.var/app/org.example.Tiny";
    const std::string userApp = "/data/v/flatpak/app/org.example.Tiny";
    const std::string systemApp = "/var/lib/flatpak/app/org.example.Maps";
    auto places = flatpak;
    // A further installation outside the home. With the flag true its application is planned
    // below, unlike the one under /var/lib/flatpak, which is refused.
    places.installations.push_back({"/data/v/flatpak", true});
    // There are records for files only, none for the folders, so the builder has to derive each
    // item's path from the files inside it.
    ScanRecordStore::write(
        store, {fileRecord(data + "/data/n", 300, kTiny), fileRecord(userApp + "/files/a", 4000, kTiny),
                fileRecord("/data/u/.var/app/org.example.Maps/cache/c", 30, "org.example.Maps"),
                fileRecord(systemApp + "/files/m", 7000, "org.example.Maps")});
    ReclaimPlanBuilder builder(store, ProtectionList::empty());
    builder.setFlatpakInstallations(places);

    const auto tiny = builder.build("scan-1", {ReclaimSelector::appBundle(kTiny)});
    ASSERT_EQ(tiny.items.size(), 2u);
    // The uninstall has to come before the data, because whether the data may be moved depends on
    // how the uninstall went.
    EXPECT_EQ(tiny.items[0].path, ReclaimPlanItem::fileURL(userApp));
    EXPECT_EQ(tiny.items[0].cleanCommand, FlatpakUninstall::command(kTiny));
    EXPECT_EQ(tiny.items[1].path, ReclaimPlanItem::fileURL(data));

    // Only an administrator can uninstall it: nothing of it is planned, so
    // the totals do not count it, and the reason says so.
    const auto maps = builder.build(
        "scan-1", {ReclaimSelector::appBundle("org.example.Maps"), ReclaimSelector::appBundle(kTiny)});
    EXPECT_EQ(maps.items.size(), 2u);
    // 4000 + 300 = 4300, which is Tiny alone. The 7000 and 30 bytes of org.example.Maps are left
    // out.
    EXPECT_EQ(maps.totalBytes(), 4300);
    // Both the application folder and the data folder of org.example.Maps are held. Its data could
    // be moved without a password, but it must not go while the application stays.
    ASSERT_EQ(maps.protectedItems.size(), 2u);
    for (const auto& held : maps.protectedItems) {
        EXPECT_EQ(held.reason, "Needs an admin password: remove it with your software manager.");
        // The hold comes from the refused uninstall and not from a protected path.
        EXPECT_FALSE(held.protectedPath);
    }
    // The application leads here too, although "/data/u/..." sorts before "/var/lib/...".
    EXPECT_EQ(maps.protectedItems[0].item.path, ReclaimPlanItem::fileURL(systemApp));
}

// Covers the check against failures that have already happened in a run: data is blocked only if
// the uninstall of the same application is among them.
TEST(FlatpakPlanItems, DataStaysWhenItsUninstallFailed) {
    const auto source = ReclaimSource::appBundle(kTiny, "Tiny");
    const ReclaimPlanItem uninstall{ReclaimPlanItem::fileURL("/h/.local/share/flatpak/app/org.example.Tiny"),
                                    5000, ReclaimSafety::destructive, FlatpakUninstall::command(kTiny),
                                    source};
    const ReclaimPlanItem data{ReclaimPlanItem::fileURL("/h/.var/app/org.example.Tiny"), 300,
                               ReclaimSafety::destructive, CleanCommand::removeDirectory(), source};
    // Keeps Tiny's path and source and changes only the command. Since this failure must not block
    // Tiny's data, the match has to go by the application named in the command.
    auto other = uninstall;
    other.cleanCommand = FlatpakUninstall::command("org.example.Other");
    // Same folder and same identifier as text, but a user who picked the folder by its path gets
    // it moved whatever happened to the uninstall.
    auto byPath = data;
    byPath.source = ReclaimSource::path("org.example.Tiny");
    const std::string kept =
        "Left alone: flatpak did not uninstall org.example.Tiny, so its data is not moved to the Trash.";
    const std::vector<ReclaimItemFailure> uninstallFailed{{uninstall, "flatpak exited with 1", true}};
    struct Case {
        ReclaimPlanItem item;
        std::vector<ReclaimItemFailure> failed;
        std::optional<std::string> blocked;
    };
    // An item's own failure does not block it: neither the data that was "In use" nor the
    // uninstall that failed is reported as blocked.
    const std::vector<Case> cases{
        {data, uninstallFailed, kept},
        {data, {}, std::nullopt},
        {data, {{other, "flatpak exited with 1", true}}, std::nullopt},
        {data, {{data, "In use", true}}, std::nullopt},
        {byPath, uninstallFailed, std::nullopt},  // chosen by its path, not as part of the app
        {uninstall, uninstallFailed, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FlatpakPlanItems::blockedBy(c.item, c.failed), c.blocked)
            << c.item.path << " " << c.failed.size();
    }
}

// The data folder of an application whose uninstall is not in the plan
// (left out before the run) stays while the application is installed; it
// goes with its uninstall, and on its own once the application is gone.
TEST(FlatpakPlanItems, DataStaysWhileItsApplicationDoesWithoutItsUninstall) {
    // Real folders are needed here, since withheldData depends on whether the application folder
    // exists on disk.
    test::TempDir dir;
    const std::string home = (dir / "h").string();
    const auto flatpak =
        FlatpakInstallations::make(PlatformPathRules::system(), home, home + "/.local/share");
    const std::string appFolder = home + "/.local/share/flatpak/app/org.example.Tiny";
    const auto source = ReclaimSource::appBundle(kTiny, "Tiny");
    const ReclaimPlanItem uninstall{ReclaimPlanItem::fileURL(appFolder), 5000, ReclaimSafety::destructive,
                                    FlatpakUninstall::command(kTiny), source};
    const ReclaimPlanItem data{ReclaimPlanItem::fileURL(home + "/.var/app/org.example.Tiny"), 300,
                               ReclaimSafety::destructive, CleanCommand::removeDirectory(), source};
    auto other = uninstall;
    other.cleanCommand = FlatpakUninstall::command("org.example.Other");
    auto byPath = data;
    byPath.source = ReclaimSource::path("org.example.Tiny");
    // A folder within the data, such as its cache, may go while the application is installed; only
    // the whole data folder is tied to the uninstall.
    auto inside = data;
    inside.path = ReclaimPlanItem::fileURL(home + "/.var/app/org.example.Tiny/cache");
    const std::string kept =
        "Left alone: flatpak did not uninstall org.example.Tiny, so its data is not moved to the Trash.";
    struct Case {
        const char* name;
        ReclaimPlanItem item;
        std::vector<ReclaimPlanItem> plan;
        bool installed;
        std::optional<std::string> withheld;
    };
    // The first and fourth rows have the same item and the same plan. Only the folder on disk
    // differs, and it alone turns the refusal into no objection.
    const std::vector<Case> cases{
        {"its uninstall left out", data, {data}, true, kept},
        {"another app's uninstall only", data, {other, data}, true, kept},
        {"with its uninstall", data, {uninstall, data}, true, std::nullopt},
        {"the application is gone", data, {data}, false, std::nullopt},
        {"chosen by its path", byPath, {byPath}, true, std::nullopt},
        {"a folder inside the data", inside, {inside}, true, std::nullopt},
        {"the uninstall itself", uninstall, {uninstall}, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one directory, so the folder left by the previous case has to go first.
        // Otherwise "the application is gone" would still find it. Removing a folder that does not
        // exist is no error.
        std::filesystem::remove_all(appFolder);
        // An empty folder is enough to count as installed.
        if (c.installed) std::filesystem::create_directories(appFolder);
        EXPECT_EQ(FlatpakPlanItems::withheldData(c.item, c.plan, flatpak), c.withheld);
    }
}

}  // namespace
}  // namespace velmora

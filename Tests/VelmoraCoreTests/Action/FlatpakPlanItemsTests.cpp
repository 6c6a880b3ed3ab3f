// An app selector of a Flatpak application plans its folders whole: its
// application folder as flatpak's uninstall, each data folder as one Trash move, with
// the indexed size of everything below; other entries of the application
// stay one item each.
#include <gtest/gtest.h>

#include "Action/DestructiveConsequence.hpp"
#include "Action/FlatpakPlanItems.hpp"
#include "Action/ReclaimPlanBuilder.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Intelligence/AppRollupStore.hpp"
#include "Model/FlatpakUninstall.hpp"
#include "ScanFixture.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::fileRecord;

constexpr const char* kTiny = "org.example.Tiny";

FlatpakInstallations places() {
    return FlatpakInstallations::make(PlatformPathRules::system(), "/h", "/h/.local/share");
}

TEST(FlatpakPlanItems, TheFolderOfAPathAndItsCommand) {
    const auto flatpak = places();
    using Folder = FlatpakPlanItems::Folder;
    const std::string user = "/h/.local/share/flatpak/app/org.example.Tiny";
    const std::vector<std::pair<std::string, std::optional<Folder>>> cases{
        {user, Folder{user, FlatpakUninstall::command(kTiny)}},
        {user + "/x86_64/stable/active/files/bin/tiny", Folder{user, FlatpakUninstall::command(kTiny)}},
        // Never a move, also where only an administrator can uninstall it.
        {"/var/lib/flatpak/app/org.example.Tiny/current",
         Folder{"/var/lib/flatpak/app/org.example.Tiny", FlatpakUninstall::command(kTiny)}},
        {"/h/.var/app/org.example.Tiny/data/x",
         Folder{"/h/.var/app/org.example.Tiny", CleanCommand::removeDirectory()}},
        {"/h/old/.var/app/org.example.Tiny",
         Folder{"/h/old/.var/app/org.example.Tiny", CleanCommand::removeDirectory()}},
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
    ScanRecordStore::write(
        store, {fileRecord(user, 0, kTiny), fileRecord(user + "/files/a", 4000, kTiny),
                fileRecord(user + "/files/b", 1000, kTiny), fileRecord("/h/.var/app/org.example.Tiny", 0, kTiny),
                fileRecord("/h/.var/app/org.example.Tiny/data/n", 300, kTiny),
                fileRecord("/h/elsewhere/org.example.Tiny.log", 20, kTiny),
                fileRecord("/h/.var/app/org.example.Tiny/cache/c", 30, kTiny)});
    AppRollup rollup;
    rollup.scanId = "scan-1";
    rollup.bundleId = kTiny;
    rollup.displayName = "Tiny";
    rollup.breakdownJSON = "{}";
    AppRollupStore::write(store, rollup);

    ReclaimPlanBuilder builder(store, ProtectionList::empty());
    builder.setFlatpakInstallations(places());
    const auto plan = builder.build("scan-1", {ReclaimSelector::appBundle(kTiny)});
    const auto source = ReclaimSource::appBundle(kTiny, "Tiny");
    ASSERT_EQ(plan.items.size(), 3u);
    EXPECT_EQ(plan.items[0],
              (ReclaimPlanItem{ReclaimPlanItem::fileURL(user), 5000, ReclaimSafety::destructive,
                               FlatpakUninstall::command(kTiny), source}));
    EXPECT_EQ(plan.items[1],
              (ReclaimPlanItem{ReclaimPlanItem::fileURL("/h/.var/app/org.example.Tiny"), 330,
                               ReclaimSafety::destructive, CleanCommand::removeDirectory(), source}));
    EXPECT_EQ(plan.items[2].path, ReclaimPlanItem::fileURL("/h/elsewhere/org.example.Tiny.log"));
    EXPECT_EQ(DestructiveConsequence::warning(plan.items[0]),
              "Flatpak uninstalls Tiny: there is no Undo. It can be installed again from its source.");
    EXPECT_NE(DestructiveConsequence::warning(plan.items[1]), DestructiveConsequence::warning(plan.items[0]));
}

}  // namespace
}  // namespace velmora

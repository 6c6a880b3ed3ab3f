// The plan model: kinds with their labels and tiers, the confirm titles,
// the conversion into a reclaim plan, the JSON of items, skips and reasons,
// and the refusal and skip texts.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "Action/NeverReclaimedPaths.hpp"
#include "AppRemoval/AppRemovalPlan.hpp"
#include "AppRemoval/AppRemovalRefusal.hpp"
#include "AppRemoval/AppRemovalResult.hpp"
#include "Platform/HomeFolder.hpp"
#include "Protection/ProtectionList.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using nlohmann::json;
using Kind = AppRemovalItemKind;
using Reason = AppRemovalSkipReason;

// Several tests rely on this order: the app first, then the container, then the caches. The sizes
// differ, so the sum shows if one is missed.
AppRemovalPlan fooPlan() {
    AppRemovalPlan plan;
    plan.bundleId = "com.example.foo";
    plan.displayName = "Foo";
    plan.appPath = "/Applications/Foo.app";
    plan.items = {{"/Applications/Foo.app", Kind::app, 1000},
                  {"/h/Library/Containers/com.example.foo", Kind::container, 200},
                  {"/h/Library/Caches/com.example.foo", Kind::caches, 30}};
    return plan;
}

TEST(AppRemovalItemKindTests, RawTextsLabelsAndTiers) {
    // The count and the two ends of the list make a newly added kind fail here until the
    // expectations are looked at again.
    ASSERT_EQ(allAppRemovalItemKinds().size(), 14u);
    EXPECT_EQ(allAppRemovalItemKinds().front(), Kind::app);
    EXPECT_EQ(allAppRemovalItemKinds().back(), Kind::crashReport);
    for (const Kind kind : allAppRemovalItemKinds())
        EXPECT_EQ(appRemovalItemKindFromRaw(rawValue(kind)), kind);
    // Raw texts are matched with their case, so neither a capitalised nor an all-lowercase
    // spelling finds its kind.
    EXPECT_EQ(appRemovalItemKindFromRaw("Caches"), std::nullopt);
    EXPECT_EQ(appRemovalItemKindFromRaw("savedstate"), std::nullopt);
    EXPECT_EQ(label(Kind::httpStorage), "HTTP storage");
    EXPECT_EQ(label(Kind::webKit), "WebKit storage");
    // The only container here is a Flatpak app's data folder.
    EXPECT_EQ(label(Kind::container), "App data");
    // The label follows the platform's words, and passing them in lets the test check the other
    // platform's wording on this one.
    EXPECT_EQ(label(Kind::container, velmora::PlatformWords::macOS()), "Container");
    EXPECT_EQ(label(Kind::groupContainer), "Group container");
    EXPECT_EQ(rawValue(Kind::applicationSupport), "applicationSupport");
    for (const Kind kind : allAppRemovalItemKinds()) {
        // These four kinds take the strictest tier. A kind added to the list falls under the
        // confirm tier here unless it is named in this condition.
        const bool holdsData = kind == Kind::container || kind == Kind::groupContainer ||
                               kind == Kind::applicationSupport || kind == Kind::applicationScripts;
        EXPECT_EQ(safety(kind), holdsData ? ReclaimSafety::destructive : ReclaimSafety::confirm)
            << rawValue(kind);
    }
}

TEST(AppRemovalPlanTests, ConfirmTitles) {
    struct Case {
        bool app;
        std::size_t leftovers;
        const char* title;
    } cases[] = {
        {true, 0, "Move app to Trash"},
        {true, 1, "Move app and 1 item to Trash"},
        {true, 2, "Move app and 2 items to Trash"},
        {false, 1, "Move 1 leftover to Trash"},
        {false, 0, "Move 0 leftovers to Trash"},
        {false, 3, "Move 3 leftovers to Trash"},
    };
    // The static form needs only two facts, whether the app goes and how many leftovers go with
    // it, so singular, plural and zero can be checked without building plans.
    for (const auto& c : cases) EXPECT_EQ(AppRemovalPlan::confirmTitle(c.app, c.leftovers), c.title);
    const AppRemovalPlan plan = fooPlan();
    EXPECT_TRUE(plan.includesApp());
    // The app's own item is not a leftover, so three items give a count of 2, while the total
    // includes it: 1000 + 200 + 30 = 1230.
    EXPECT_EQ(plan.leftoverCount(), 2u);
    EXPECT_EQ(plan.totalBytes(), 1230);
    EXPECT_EQ(plan.confirmTitle(), "Move app and 2 items to Trash");
    EXPECT_EQ(plan.kind("/h/Library/Caches/com.example.foo"), Kind::caches);
    // Paths are compared as text, so a trailing slash is enough to miss the item.
    EXPECT_EQ(plan.kind("/h/Library/Caches/com.example.foo/"), std::nullopt);
    EXPECT_FALSE(plan.includesPreferences());
    EXPECT_TRUE(plan.launchAgents().empty());
}

// The removal's files as it found them are what the user reviews: each item
// that is there carries that file's identity, so the mover moves no other
// (the scan may never have recorded them); one that is not there carries none.
TEST(AppRemovalPlanTests, TheReclaimPlanCarriesWhatIsThereAsItWasFound) {
    test::TempDir root;
    // The temporary folder may be reached through a symbolic link. Resolving it first lets the
    // real path recorded in the plan be compared with the one built here.
    const auto home = std::filesystem::canonical(root.path());
    test::writeFile(home / "Foo.app/Contents/MacOS/Foo", "app");
    AppRemovalPlan removal;
    removal.bundleId = "com.example.foo";
    removal.displayName = "Foo";
    removal.appPath = (home / "Foo.app").string();
    // The second path is never created; it stands for a leftover that disappeared before the plan
    // was made.
    removal.items = {{(home / "Foo.app").string(), Kind::app, 1000},
                     {(home / "gone/com.example.foo").string(), Kind::caches, 30}};
    const ReclaimPlan plan = removal.reclaimPlan("scan-9", "ID-1", std::chrono::system_clock::now());
    ASSERT_EQ(plan.items.size(), 2u);
    // The lines below dereference this value, so the test has to stop here when it is missing.
    ASSERT_TRUE(plan.items[0].scanned);
    EXPECT_EQ(plan.items[0].scanned->realPath, (home / "Foo.app").string());
    EXPECT_FALSE(plan.items[0].scanned->fileResourceIdentifier.empty());
    EXPECT_EQ(plan.items[0].scanned->type, ScannedItem::Type::folder);
    // The missing file keeps its place in the plan and only lacks an identity, so the plan still
    // has two items.
    EXPECT_FALSE(plan.items[1].scanned);
}

TEST(AppRemovalPlanTests, ReclaimPlanCarriesOneTrashMovePerItem) {
    const AppRemovalPlan removal = fooPlan();
    // The time is passed in and kept, which lets the plan's creation time be compared exactly.
    const auto now = std::chrono::system_clock::now();
    const ReclaimPlan plan = removal.reclaimPlan("scan-9", "ID-1", now);
    EXPECT_EQ(plan.id, "ID-1");
    EXPECT_EQ(plan.scanId, "scan-9");
    EXPECT_EQ(plan.createdAt, now);
    ASSERT_EQ(plan.items.size(), 3u);
    // Items are compared by index, so this also checks that the conversion keeps their order.
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        EXPECT_EQ(plan.items[i].filePath(), removal.items[i].path);
        EXPECT_EQ(plan.items[i].sizeBytes, removal.items[i].sizeBytes);
        EXPECT_EQ(plan.items[i].cleanCommand, CleanCommand::removeDirectory());
        // Each item names the app it was found for, so its origin is still known once it stands in
        // a general reclaim plan.
        EXPECT_EQ(plan.items[i].source, ReclaimSource::appBundle("com.example.foo", "Foo"));
    }
    EXPECT_EQ(plan.items[1].safety, ReclaimSafety::destructive);
    EXPECT_EQ(plan.items[2].safety, ReclaimSafety::confirm);
    EXPECT_TRUE(plan.alreadyGone.empty());
    EXPECT_TRUE(plan.protectedItems.empty());

    // A reclaim item that matches no removal item counts as a leftover.
    ReclaimPlan changed = plan;
    // Taking out the container and adding an unknown path leaves the app, the caches and the
    // stranger, which makes one app and two items.
    changed.items.erase(changed.items.begin() + 1);
    changed.items.push_back(ReclaimPlanItem{ReclaimPlanItem::fileURL("/elsewhere"), 1, ReclaimSafety::confirm,
                                            CleanCommand::removeDirectory(), ReclaimSource::path("x")});
    EXPECT_EQ(removal.confirmTitle(changed), "Move app and 2 items to Trash");
    // With the app gone too, the title changes to leftovers. It counts what the given plan holds,
    // not what the removal first found.
    changed.items.erase(changed.items.begin());
    EXPECT_EQ(removal.confirmTitle(changed), "Move 2 leftovers to Trash");
}

TEST(AppRemovalPlanTests, ProtectionDropsLeftoversButNeverLeavesTheAppBehind) {
    AppRemovalPlan removal = fooPlan();
    const auto now = std::chrono::system_clock::now();
    ProtectionList caches;
    // The entry protects the parent folder, and the app's caches inside it are withheld through
    // that.
    caches.protected_.push_back(ProtectionEntry{"/h/Library/Caches", {}});
    const NeverReclaimedPaths gate(HomeFolder::path(), "");
    const auto plan = removal.reclaimPlan("s", caches, gate, "ID", now);
    ASSERT_TRUE(plan);
    // One of three items is withheld, so two remain and the title counts a single leftover beside
    // the app.
    EXPECT_EQ(plan->items.size(), 2u);
    ASSERT_EQ(plan->protectedItems.size(), 1u);
    EXPECT_EQ(removal.confirmTitle(*plan), "Move app and 1 item to Trash");

    // An unreadable list protects everything, the app included. Since the bundle may not go, there
    // is no plan at all; otherwise the leftovers would be removed from under an app that stays.
    EXPECT_EQ(removal.reclaimPlan("s", ProtectionList::unreadable(), gate, "ID", now), std::nullopt);
    // Leftovers only: a plan even when everything is withheld.
    removal.appPath.reset();
    // The app's path and its item have to go together, since a removal that still names an app is
    // refused when that app is withheld.
    removal.items.erase(removal.items.begin());
    const auto leftovers = removal.reclaimPlan("s", ProtectionList::unreadable(), gate, "ID", now);
    ASSERT_TRUE(leftovers);
    EXPECT_TRUE(leftovers->items.empty());
    // Both leftovers are reported as protected, so the empty plan still says what was held back.
    EXPECT_EQ(leftovers->protectedItems.size(), 2u);
}

TEST(AppRemovalJSONTests, SkipReasonsAreOneKeyObjects) {
    const std::pair<Reason, const char*> cases[] = {
        {Reason::sharedGroup("Team App"), R"({"sharedGroup":{"otherApp":"Team App"}})"},
        {Reason::groupNotNamedAfterApp(), R"({"groupNotNamedAfterApp":{}})"},
        {Reason::otherCopy("/Applications/Old/Foo.app"),
         R"({"otherCopy":{"path":"/Applications/Old/Foo.app"}})"},
        {Reason::outsideHome(), R"({"outsideHome":{}})"},
        {Reason::notMovable(), R"({"notMovable":{}})"},
        {Reason::programOutsideApp("/usr/local/bin/x"),
         R"({"programOutsideApp":{"program":"/usr/local/bin/x"}})"},
    };
    for (const auto& [reason, text] : cases) {
        // Writing and reading are checked against the same text, so an error made alike in both
        // directions cannot hide.
        EXPECT_EQ(reason.toJSON(), json::parse(text));
        EXPECT_EQ(Reason::fromJSON(json::parse(text)), reason) << text;
    }
    // The object's one key names the reason, so neither an empty object nor one with two keys can
    // be read.
    for (const char* bad : {R"({})", R"({"outsideHome":{},"notMovable":{}})"}) {
        // The message matters here and not just the type of the exception, so it is caught by
        // hand.
        try {
            Reason::fromJSON(json::parse(bad));
            // This is reached only when the call returned without throwing.
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Invalid number of keys found, expected one.");
        }
    }
    // The key is known, but the value it must carry is missing, and that is refused rather than
    // filled with a blank name.
    EXPECT_THROW(Reason::fromJSON(json::parse(R"({"sharedGroup":{}})")), std::invalid_argument);
    EXPECT_THROW(Reason::fromJSON(json::parse(R"({"elsewhere":{}})")), std::invalid_argument);
}

TEST(AppRemovalJSONTests, ItemsAndSkipsRoundTrip) {
    const AppRemovalItem item{"/a/b", Kind::savedState, 42};
    EXPECT_EQ(item.toJSON(), json::parse(R"({"path":"/a/b","kind":"savedState","sizeBytes":42})"));
    EXPECT_EQ(AppRemovalItem::fromJSON(item.toJSON()), item);
    // The kind has to match its raw text exactly; "Caches" with a capital makes the whole item
    // invalid instead of falling back to some kind.
    EXPECT_THROW(AppRemovalItem::fromJSON(json::parse(R"({"path":"/a","kind":"Caches","sizeBytes":1})")),
                 std::invalid_argument);

    // A skipped path need not belong to a known kind. The key is then left out of the JSON, and
    // reading it back has to give no kind again.
    const AppRemovalSkip helper{"/Library/PrivilegedHelperTools/com.example.foo.helper", std::nullopt,
                                Reason::outsideHome()};
    EXPECT_FALSE(helper.toJSON().contains("kind"));
    EXPECT_EQ(AppRemovalSkip::fromJSON(helper.toJSON()), helper);
    const AppRemovalSkip agent{"/x.plist", Kind::launchAgent, Reason::programOutsideApp("/t")};
    EXPECT_EQ(AppRemovalSkip::fromJSON(agent.toJSON()), agent);
}

TEST(AppRemovalTextTests, RefusalAndSkipMessages) {
    using R = AppRemovalRefusal;
    // Some sentences name the platform's own tools, so they are checked with these words and with
    // the default ones.
    const auto& mac = PlatformWords::macOS();
    // When the running process has the app's own name, it is mentioned once; a helper with another
    // name is added after the app.
    EXPECT_EQ(R::running("Foo").message("Foo"), "Quit Foo first.");
    EXPECT_EQ(R::running("Foo Helper").message("Foo"), "Quit Foo and Foo Helper first.");
    EXPECT_EQ(R::needsAdmin(false).message("Foo", mac), "Needs an admin password: remove it in Finder.");
    EXPECT_EQ(R::needsAdmin(false).message("Foo"), "Needs an admin password: remove it with your software manager.");
    EXPECT_EQ(R::needsAdmin(true).message("Foo", mac), "App Store app: remove it in Finder or Launchpad.");
    EXPECT_EQ(R::needsAdmin(true).message("Foo"),
              "App Store app: remove it in the file manager or Launchpad.");
    // The refusal carries the other copy's path, but its sentence does not show it.
    EXPECT_EQ(R::otherCopy("/x").message("Foo"), "Still installed elsewhere. Remove that copy instead.");
    EXPECT_EQ(R::of(R::Kind::sharedGroupData).message("Foo"),
              "Shared app data. Remove the apps that use it.");
    EXPECT_EQ(R::of(R::Kind::protectedApp).message("Foo"),
              "It is protected. Remove it from the protected list first.");
    EXPECT_EQ(Reason::sharedGroup("Team App").message(), "Shared with Team App");
    EXPECT_EQ(Reason::groupNotNamedAfterApp().message(), "App group not named after this app, may be shared");
    EXPECT_EQ(Reason::otherCopy("/A/Foo.app").message(), "Also used by the copy at /A/Foo.app");
    EXPECT_EQ(Reason::outsideHome().message(), "Outside your home folder, needs an admin password");
    EXPECT_EQ(Reason::notMovable().message(), "Needs an admin password to move");
    EXPECT_EQ(Reason::programOutsideApp("/usr/bin/x").message(),
              "Runs /usr/bin/x, which is not part of the app");

    const auto result = AppRemovalResult::refused(R::of(R::Kind::symlink));
    // A refused result holds no plan, so a caller can tell the two outcomes apart by which value
    // is there.
    EXPECT_EQ(result.plan(), std::nullopt);
    EXPECT_EQ(result.refusal(), R::of(R::Kind::symlink));
}

// Found leftovers that are Velmora's own files or lie in the Trash never
// reach the reclaim plan: they are left out with their sentences, and a
// removal whose bundle itself is never reclaimed gives no plan at all.
TEST(AppRemovalPlanTests, ReclaimPlanLeavesOutWhatIsNeverReclaimed) {
    AppRemovalPlan removal = fooPlan();
    // The file is the index's write-ahead log, not the index itself, so the rule has to cover the
    // database's companion files too.
    removal.items.push_back({"/data/velmora/index.sqlite-wal", Kind::caches, 10});
    removal.items.push_back({"/h/.local/share/Trash/files/old-backup.tar", Kind::caches, 10});
    removal.items.push_back({"/h/.velmora/run/changes.sqlite", Kind::caches, 10});
    // The rules know the home folder and the index's path. The first settles the Trash and
    // ".velmora" cases, the second the log file beside the index.
    const NeverReclaimedPaths rules("/h", "/data/velmora/index.sqlite");
    const auto plan = removal.reclaimPlan("scan-9", ProtectionList::empty(), rules, "ID-1",
                                          std::chrono::system_clock::now());
    // The plan is still made, because only leftovers are refused and the app itself may go.
    ASSERT_TRUE(plan);
    std::vector<std::string> paths;
    for (const auto& item : plan->items) paths.push_back(*item.filePath());
    // The three allowed items keep their order, and the refused ones appear only in the list
    // checked next.
    EXPECT_EQ(paths,
              (std::vector<std::string>{"/Applications/Foo.app", "/h/Library/Containers/com.example.foo",
                                        "/h/Library/Caches/com.example.foo"}));
    EXPECT_EQ(plan->neverReclaimed,
              (std::vector<LeftOutPath>{
                  {"/data/velmora/index.sqlite-wal", "Velmora's own index is never reclaimed by Velmora."},
                  {"/h/.local/share/Trash/files/old-backup.tar",
                   "What is in the Trash is never reclaimed by Velmora."},
                  {"/h/.velmora/run/changes.sqlite", "Velmora's own index is never reclaimed by Velmora."}}));

    AppRemovalPlan trashed = fooPlan();
    trashed.appPath = "/h/.local/share/Trash/files/Foo.app";
    // The bundle's item has to carry the same path as appPath, as in a plan made for an app found
    // there. Here the refused path is the app itself, so no plan may come back.
    trashed.items.front().path = *trashed.appPath;
    EXPECT_FALSE(trashed.reclaimPlan("scan-9", ProtectionList::empty(), rules, "ID-2",
                                     std::chrono::system_clock::now()));
}

}  // namespace
}  // namespace velmora

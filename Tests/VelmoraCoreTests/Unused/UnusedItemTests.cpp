/*
 * Checks how stored unused rows are read back for one scan and turned into reclaim plan items. The
 * rows go into the table as raw SQL, so some can hold values that cannot be read.
 * UnusedStore::unusedItems is then expected to drop those, keep to the asked scan and sort the
 * rest, and planItem to map path, size, safety and action.
 */
#include <gtest/gtest.h>

#include "IndexStore/IndexStore.hpp"
#include "TestSupport.hpp"
#include "Unused/UnusedStore.hpp"
#include "UnusedValues/UnusedItem.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

// Takes action and signals as plain text and does not check them, which lets a caller store broken
// JSON or an unknown kind.
void insertUnused(IndexStore& store, const std::string& scanId, const std::string& kind, const std::string& path,
                  long long size, const std::string& action, const std::string& signals,
                  const std::string& safety = "confirm") {
    store.write([&](SQLiteDatabase& db) {
        db.run("INSERT INTO unused_items (scanId, kind, path, title, allocSize, confidence, safety, actionJSON, "
               "signalsJSON) VALUES (?, ?, ?, ?, ?, 'high', ?, ?, ?)",
               scanId, kind, path, "Title of " + path, size, safety, action, signals);
    });
}

}  // namespace

TEST(UnusedItem, StoredItemsLargestFirstBadRowsSkipped) {
    TempDir dir;
    IndexStore store(dir / "index.sqlite");
    insertUnused(store, "s", "neverOpenedDownload", "/d/b.dmg", 10, R"({"trash":{"path":"/d/b.dmg"}})", "[]");
    // Same size as b.dmg but inserted after it, yet expected before it, so a tie does not follow
    // insertion order. Its signal blocks although isStrong is false.
    insertUnused(
        store, "s", "neverOpenedDownload", "/d/a.dmg", 10, R"({"trash":{"path":"/d/a.dmg"}})",
        R"([{"kind":"worktreeOpenProcess","verdict":"blocker","detail":"Open in Finder","source":"lsof",)"
        R"("isStrong":false}])");
    insertUnused(store, "s", "unreferencedDockerImage", "docker://image/abc", 99,
                 R"({"shell":{"executable":"docker","args":["image","rm","abc"]}})",
                 R"([{"kind":"dockerDangling","verdict":"unused","detail":"Untagged","source":"docker",)"
                 R"("isStrong":true}])",
                 "destructive");
    // Three unreadable rows: unknown kind, action without a path, signals that do not parse. At
    // 1000 bytes they would sort first if let through.
    insertUnused(store, "s", "noSuchKind", "/d/x", 1000, R"({"trash":{"path":"/d/x"}})", "[]");
    insertUnused(store, "s", "staleDocument", "/d/y", 1000, R"({"trash":{}})", "[]");
    insertUnused(store, "s", "staleDocument", "/d/z", 1000, R"({"trash":{"path":"/d/z"}})", "not json");
    insertUnused(store, "other", "staleDocument", "/d/o", 5, R"({"trash":{"path":"/d/o"}})", "[]");

    const auto items = UnusedStore::unusedItems(store, "s");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].path, "docker://image/abc");
    EXPECT_EQ(items[1].path, "/d/a.dmg");
    EXPECT_TRUE(items[1].isBlocked());
    EXPECT_FALSE(items[2].isBlocked());

    EXPECT_EQ(items[0].planItem(),
              (ReclaimPlanItem{"docker://local/image/abc", 99, ReclaimSafety::destructive,
                               CleanCommand::shellCommand("docker", {"image", "rm", "abc"}),
                               ReclaimSource::unused("unreferencedDockerImage", "Title of docker://image/abc")}));
    EXPECT_EQ(items[2].planItem(),
              (ReclaimPlanItem{"file:///d/b.dmg", 10, ReclaimSafety::confirm, CleanCommand::removeDirectory(),
                               ReclaimSource::unused("neverOpenedDownload", "Title of /d/b.dmg")}));
}

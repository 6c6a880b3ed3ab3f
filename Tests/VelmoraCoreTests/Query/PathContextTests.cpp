/*
 * Checks the facts that `pathContext` gathers about one path: size, dates, category, app,
 * developer cache and signature. Each fixture test inserts rows for its scan, often adds decoys
 * from another scan or a neighbouring folder, and then asks about a single path. Size, count and
 * dates come from the index, while bundle id, signature and cache can also be found for a path
 * that has no row. The last test calls the bundle id parser directly and needs no store.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Model/StoredDateCodec.hpp"
#include "Query/IndexQuery.hpp"
#include "QueryFixture.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::QueryRow;

// Keeps a missing date as an empty optional, so comparing it with an expected text fails cleanly
// instead of dereferencing nothing.
std::optional<std::string> text(const std::optional<Date>& date) {
    if (!date) return std::nullopt;
    return StoredDateCodec::text(*date);
}

class PathContextTest : public test::QueryFixture {
protected:
    // Home is a fixed text that need not exist on disk; "~" in the tests expands to it.
    IndexQuery query{store, scanId, "/home/me"};
};

// The parent folder's 4096 bytes must not be added to the file's 8192. The file counts as one
// file, and its date appears only as its own, not as a span.
TEST_F(PathContextTest, AFileHasItsOwnSizeAndDatesButNoSpan) {
    insert({{.path = "/home/me/docs", .allocSize = 4096, .isDirectory = true},
            {.path = "/home/me/docs/a.pdf",
             .allocSize = 8192,
             .category = "Documents",
             .addedAt = "2024-02-01 10:00:00.000",
             .modifiedAt = "2024-03-04 05:06:07.089"}});
    const PathContext c = query.pathContext("~/docs/a.pdf");
    EXPECT_EQ(c.path, "/home/me/docs/a.pdf");
    EXPECT_TRUE(c.isIndexed);
    EXPECT_FALSE(c.isDirectory);
    EXPECT_EQ(c.bytes, 8192);
    EXPECT_EQ(c.fileCount, 1);
    EXPECT_EQ(c.dominantCategory, Category::documents);
    EXPECT_EQ(text(c.modifiedAt), "2024-03-04 05:06:07.089");
    EXPECT_EQ(text(c.addedAt), "2024-02-01 10:00:00.000");
    EXPECT_FALSE(c.oldestFileModified);
    EXPECT_FALSE(c.newestFileModified);
}

// Folder rows add their own bytes but are not counted as files: 10 + 100 + 10 + 300 + 50 = 470
// bytes in 3 files. Documents lead with 300 against 100 + 50 for media. The sibling "p0" guards
// the edge of the path match, since "0" directly follows "/" in ASCII and a range that is one step
// too wide would include it.
TEST_F(PathContextTest, AFolderSumsEverythingBelowItAndSpansItsFilesDates) {
    insert({{.path = "/home/me/p", .allocSize = 10, .isDirectory = true, .modifiedAt = "2024-05-01 00:00:00.000"},
            {.path = "/home/me/p/a", .allocSize = 100, .category = "Media", .modifiedAt = "2023-01-01 00:00:00.000"},
            {.path = "/home/me/p/sub", .allocSize = 10, .isDirectory = true, .modifiedAt = "2025-01-01 00:00:00.000"},
            {.path = "/home/me/p/sub/b",
             .allocSize = 300,
             .category = "Documents",
             .modifiedAt = "2023-06-01 00:00:00.000"},
            {.path = "/home/me/p/sub/c", .allocSize = 50, .category = "Media", .modifiedAt = "0001-01-01 00:00:00.000"},
            {.path = "/home/me/p0", .allocSize = 999}});  // beside the folder, not in it
    // Lies in the same folder and is older than the other dated files, so it would shift both the
    // sum and the start of the span if the scan id were ignored.
    insert({{.path = "/home/me/p/x", .allocSize = 7, .modifiedAt = "2022-01-01 00:00:00.000"}}, "other-scan");
    // The trailing slash is dropped, and the path comes back without it.
    const PathContext c = query.pathContext("/home/me/p/");
    EXPECT_EQ(c.path, "/home/me/p");
    EXPECT_TRUE(c.isIndexed);
    EXPECT_TRUE(c.isDirectory);
    EXPECT_EQ(c.bytes, 10 + 100 + 10 + 300 + 50);
    EXPECT_EQ(c.fileCount, 3);
    EXPECT_EQ(c.dominantCategory, Category::documents);
    // Folder dates, the undated file and the other scan's file do not count.
    EXPECT_EQ(text(c.oldestFileModified), "2023-01-01 00:00:00.000");
    EXPECT_EQ(text(c.newestFileModified), "2023-06-01 00:00:00.000");
    EXPECT_EQ(text(c.modifiedAt), "2024-05-01 00:00:00.000");
}

// The year 1 text stands for an unknown date and must come back empty, just like the added date
// that was never given.
TEST_F(PathContextTest, AStoredModificationDateAtTheDistantPastIsNoDate) {
    insert({{.path = "/home/me/old", .allocSize = 1, .modifiedAt = "0001-01-01 00:00:00.000"}});
    const PathContext c = query.pathContext("/home/me/old");
    EXPECT_TRUE(c.isIndexed);
    EXPECT_FALSE(c.modifiedAt);
    EXPECT_FALSE(c.addedAt);
}

// The folder has no row of its own; it is recognised by the rows below it, which give 10 + 20 = 30
// bytes and one file. Its own modification date stays empty, because only a row for the folder
// itself could supply it.
TEST_F(PathContextTest, AFolderAboveTheRootsIsIndexedThroughItsContents) {
    insert({{.path = "/home/me/a/b", .allocSize = 10, .isDirectory = true},
            {.path = "/home/me/a/b/f", .allocSize = 20, .modifiedAt = "2024-02-02 00:00:00.000"}});
    const PathContext c = query.pathContext("/home/me/a");
    EXPECT_TRUE(c.isIndexed);
    EXPECT_TRUE(c.isDirectory);
    EXPECT_EQ(c.bytes, 30);
    EXPECT_EQ(c.fileCount, 1);
    EXPECT_FALSE(c.modifiedAt);
    EXPECT_EQ(text(c.oldestFileModified), "2024-02-02 00:00:00.000");
    EXPECT_EQ(text(c.newestFileModified), "2024-02-02 00:00:00.000");
}

// The folder's own row is enough to make it indexed, even with no bytes and no files. With no file
// dates to compare, the span is empty.
TEST_F(PathContextTest, AnEmptyFolderHasNoSpan) {
    insert({{.path = "/home/me/empty", .allocSize = 0, .isDirectory = true}});
    const PathContext c = query.pathContext("/home/me/empty");
    EXPECT_TRUE(c.isIndexed);
    EXPECT_TRUE(c.isDirectory);
    EXPECT_EQ(c.fileCount, 0);
    EXPECT_FALSE(c.oldestFileModified);
}

// The only row for this path belongs to another scan, so everything measured is zero or empty.
// Bundle id and signature are still derived from the path text, and the name comes from this
// scan's rollup. The signature matches at the Caches folder two levels up, hence not exact.
TEST_F(PathContextTest, APathTheScanDoesNotHoldStillGetsItsFactsFromThePath) {
    insert({{.path = "/home/me/Library/Caches/com.example.App/data", .allocSize = 10}}, "other-scan");
    appRollup("com.example.App", "Example", 10);
    const PathContext c = query.pathContext("~/Library/Caches/com.example.App/data");
    EXPECT_FALSE(c.isIndexed);
    EXPECT_EQ(c.bytes, 0);
    EXPECT_EQ(c.fileCount, 0);
    EXPECT_FALSE(c.dominantCategory);
    EXPECT_FALSE(c.addedAt);
    EXPECT_FALSE(c.modifiedAt);
    EXPECT_FALSE(c.oldestFileModified);
    EXPECT_EQ(c.bundleId, "com.example.App");
    EXPECT_EQ(c.appName, "Example");
    ASSERT_TRUE(c.signature);
    EXPECT_EQ(c.signature->signature.id, "user.caches");
    EXPECT_EQ(c.signature->matchedPath, "/home/me/Library/Caches");
    EXPECT_FALSE(c.signature->isExact);
}

// The path alone would give "com.a.b", but the id stored with the row takes precedence. The rollup
// of "org.tool.Y" is larger and inserted first, so the right name appears only if the lookup goes
// by id.
TEST_F(PathContextTest, StoredBundleIdWinsOverThePathAndNamesTheApp) {
    insert({{.path = "/home/me/Library/Caches/com.a.b", .allocSize = 5, .bundleId = "org.tool.X"},
            {.path = "/opt/tool/bin/x", .allocSize = 5}});
    appRollup("org.tool.Y", "Y", 50);
    appRollup("org.tool.X", "Tool X", 5);
    const PathContext stored = query.pathContext("/home/me/Library/Caches/com.a.b");
    EXPECT_EQ(stored.bundleId, "org.tool.X");
    EXPECT_EQ(stored.appName, "Tool X");
    // A bundle id without a rollup has no name; a path outside the Library has neither.
    const PathContext unnamed = query.pathContext("/home/me/Library/Containers/com.c.d");
    EXPECT_EQ(unnamed.bundleId, "com.c.d");
    EXPECT_FALSE(unnamed.appName);
    const PathContext none = query.pathContext("/opt/tool/bin/x");
    EXPECT_FALSE(none.bundleId);
    EXPECT_FALSE(none.appName);
}

// Among the caches that contain the path, the longest one wins. Containment ends at whole path
// components: "node_modules2" does not hold paths in "node_modules", and "w" does not hold "w2". A
// cache also holds its own path, but not its parent.
TEST_F(PathContextTest, TheInnermostDeveloperCacheHoldsThePath) {
    devCache("Outer", "/home/me/w", 500, "auto");
    // Stored with a trailing slash, which must not disturb the matching and is returned unchanged.
    devCache("Inner", "/home/me/w/node_modules/", 100, "destructive");
    // A safety text that matches no tier is read as confirm, so an unknown value never counts as
    // automatic.
    devCache("Odd", "/home/me/w/node_modules/x", 10, "sometimes");
    devCache("Sibling", "/home/me/w/node_modules2", 10, "auto");
    devCache("Twin", "/home/me/w/node_modules/x", 5, "auto");  // equally long, later
    devCache("Elsewhere", "/home/me/w/node_modules/y", 5, "auto", "other-scan");
    EXPECT_EQ(query.pathContext("/home/me/w/node_modules/a").devCache,
              (DevCacheMatch{"Inner", "/home/me/w/node_modules/", ReclaimSafety::destructive}));
    EXPECT_EQ(query.pathContext("/home/me/w/node_modules/x/deep").devCache,
              (DevCacheMatch{"Odd", "/home/me/w/node_modules/x", ReclaimSafety::confirm}));
    // The closer match for this path belongs to another scan, so the answer falls back to the next
    // cache outwards.
    EXPECT_EQ(query.pathContext("/home/me/w/node_modules/y").devCache,
              (DevCacheMatch{"Inner", "/home/me/w/node_modules/", ReclaimSafety::destructive}));
    EXPECT_EQ(query.pathContext("/home/me/w").devCache, (DevCacheMatch{"Outer", "/home/me/w", ReclaimSafety::auto_}));
    EXPECT_FALSE(query.pathContext("/home/me/w2").devCache);
    EXPECT_FALSE(query.pathContext("/home/me").devCache);
}

// These signatures need a certain file beside the folder before they apply, since the folder name
// alone says too little. The queried paths themselves have no rows and are not created.
TEST_F(PathContextTest, MarkersAreFoundInTheScanOrOnDisk) {
    // The build file is only in the index: the signature still counts.
    insert({{.path = "/home/me/p/build.gradle", .allocSize = 1}});
    const auto gradle = query.pathContext("/home/me/p/.gradle");
    ASSERT_TRUE(gradle.signature);
    EXPECT_EQ(gradle.signature->signature.id, "gradle.project");
    EXPECT_TRUE(gradle.signature->isExact);
    // Neither in the index nor on disk: no signature.
    EXPECT_FALSE(query.pathContext("/home/me/q/.gradle").signature);
    // Only on disk.
    test::writeFile(dir / "r" / "Cargo.toml", "");
    // Only Cargo.toml was written; the target folder does not exist, which shows that the marker
    // is what gets looked up. The query lies one level below the match.
    const auto rust = query.pathContext((dir / "r" / "target" / "debug" / "x").string());
    ASSERT_TRUE(rust.signature);
    EXPECT_EQ(rust.signature->signature.id, "rust.target");
    EXPECT_EQ(rust.signature->matchedPath, (dir / "r" / "target" / "debug").string());
    // A marker of another scan does not count.
    insert({{.path = "/home/me/s/Podfile", .allocSize = 1}}, "other-scan");
    // No file of this kind exists on disk either, so a signature could come only from the wrong
    // scan.
    EXPECT_FALSE(query.pathContext("/home/me/s/Pods").signature);
}

// Going through file dates is costly for huge folders, so the span is given only up to a fixed
// number of files. At exactly the limit it is still complete; one file more drops both ends
// instead of returning a partial span, while the file count stays exact.
TEST_F(PathContextTest, TheDateSpanStopsAtTheFileLimit) {
    insert({{.path = "/home/me/big", .allocSize = 0, .isDirectory = true},
            {.path = "/home/me/big/first", .allocSize = 1, .modifiedAt = "2020-01-01 00:00:00.000"}});
    // One less than the limit, because "first" already counts as a file.
    insertMany("/home/me/big", IndexQuery::dateExtentFileLimit - 1, 1, "Other");
    const PathContext atLimit = query.pathContext("/home/me/big");
    EXPECT_EQ(atLimit.fileCount, 200'000);
    EXPECT_EQ(text(atLimit.oldestFileModified), "2020-01-01 00:00:00.000");
    EXPECT_EQ(text(atLimit.newestFileModified), "2024-01-01 00:00:00.000");

    // Carries the newest date of all, so a span that was still computed would show 2025 as its
    // end.
    insert({{.path = "/home/me/big/one-more", .allocSize = 1, .modifiedAt = "2025-01-01 00:00:00.000"}});
    const PathContext overLimit = query.pathContext("/home/me/big");
    EXPECT_EQ(overLimit.fileCount, 200'001);
    EXPECT_TRUE(overLimit.isIndexed);
    EXPECT_TRUE(overLimit.isDirectory);
    EXPECT_FALSE(overLimit.oldestFileModified);
    EXPECT_FALSE(overLimit.newestFileModified);
}

TEST(IndexQueryBundleId, ReadsBundleIdsFromTheLibraryFoldersThatUseThem) {
    struct Case {
        std::string path;
        std::optional<std::string> bundleId;
    };
    // A name needs at least three non-empty pieces between dots. Endings are tried once in a fixed
    // order, with ".savedState" before ".plist": "com.a.b.plist.savedState" loses both, but
    // "com.a.b.savedState.plist" loses only ".plist", because the earlier ending was already
    // passed. Empty pieces are skipped when counting but stay in the result, so "com..a.b" has
    // three pieces and is returned with both dots.
    const std::vector<Case> cases = {
        {"/home/me/Library/Containers/com.apple.Notes/Data/x", "com.apple.Notes"},
        {"/home/me/Library/Preferences/com.example.tool.plist", "com.example.tool"},
        {"/home/me/Library/Saved Application State/com.a.b.savedState", "com.a.b"},
        {"/home/me/Library/HTTPStorages/com.a.b.binarycookies", "com.a.b"},
        {"/home/me/Library/WebKit/com.a.b", "com.a.b"},
        {"/home/me/Library/Logs/com.a.b/x.log", "com.a.b"},
        {"/home/me/Library/Caches/com.a.b.plist.savedState", "com.a.b"},  // endings in order
        {"/home/me/Library/Caches/com.a.b.savedState.plist", "com.a.b.savedState"},
        {"/home/me/Library/Caches/com.example", std::nullopt},                              // two pieces
        {"/home/me/Library/Caches/com.my app.x", std::nullopt},                             // a blank in a piece
        {"/home/me/Library/Application Support/com.a.b", std::nullopt},  // not a bundle-named folder
        {"/home/me/Library/caches/com.a.b", std::nullopt},               // case-sensitive
        {"/home/me/Library/Caches", std::nullopt},
        {"/home/me/Library//Caches//com.a.b", "com.a.b"},  // empty pieces of the path do not count
        {"/home/other/Library/Caches/com.a.b", std::nullopt},
        {"/home/me2/Library/Caches/com.a.b", std::nullopt},
        {"/home/me/Library/Caches/com..a.b", "com..a.b"},  // empty pieces of the name do not count
    };
    for (const Case& c : cases) EXPECT_EQ(IndexQuery::bundleIdFromPath(c.path, "/home/me"), c.bundleId) << c.path;
}

}  // namespace
}  // namespace velmora

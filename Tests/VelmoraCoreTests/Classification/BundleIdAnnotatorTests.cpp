/*
 * Checks how bundle ids are found for scanned paths and written back to the index. The first test
 * covers the pure path rule; the others store records for scan "S", run annotateAll over them and
 * look at the stored ids, the progress calls or the error. An id can come from an application
 * bundle on disk or from a per-application Library folder, and a record for which neither gives
 * one keeps what it had.
 */
#include <gtest/gtest.h>

#include "AppTreeFixture.hpp"
#include "Classification/BundleIdAnnotator.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Platform/CancellationError.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::makeApp;
using test::TempDir;
using test::xmlPlist;

TEST(BundleIdAnnotator, TakesTheIdFromAPerApplicationLibraryFolder) {
    // The name after the Library folder must look like a dotted id, so `Data` and `Code` give
    // nothing. For saved state the suffix is cut off first: com.example.editor.savedState gives
    // com.example.editor, while Editor.savedState leaves a bare `Editor` and is refused.
    const std::vector<std::pair<const char*, std::optional<std::string_view>>> cases{
        {"/Users/a/Library/Containers/com.example.notes/Data/Library/Caches/x", "com.example.notes"},
        {"/Users/a/Library/Containers/Data/x", std::nullopt},
        {"/Users/a/Library/Group Containers/group.com.example.shared/x", "group.com.example.shared"},
        {"/Users/a/Library/HTTPStorages/com.example.web/x", "com.example.web"},
        {"/Users/a/Library/WebKit/com.example.web", "com.example.web"},
        {"/Users/a/Library/Application Support/com.example.sync/db", "com.example.sync"},
        {"/Users/a/Library/Caches/com.apple.Safari/Cache.db", "com.apple.Safari"},
        {"/Users/a/Library/Logs/com.example.tool/run.log", "com.example.tool"},
        {"/Users/a/Library/Saved Application State/com.example.editor.savedState/windows.plist",
         "com.example.editor"},
        {"/Users/a/Library/Saved Application State/Editor.savedState/x", std::nullopt},
        {"/Users/a/Library/Preferences/com.example.app.plist", std::nullopt},
        {"/Users/a/Library/Application Support/Code/User/settings.json", std::nullopt},
        {"/Users/a/Library/Caches/", std::nullopt},
        // The pattern order decides, not the position in the path.
        {"/Users/a/Library/Application Support/com.outer.app/Library/Containers/com.inner.app/x",
         "com.inner.app"},
        // Only the first occurrence of a prefix counts; a later pattern may still match.
        {"/Users/a/Library/Caches/Data/Library/Caches/com.x.y/f", std::nullopt},
        {"/Users/a/Library/Caches/Data/Library/Logs/com.x.y/f", "com.x.y"},
        {"/Users/a/Library/Caches/com.café.app/x", "com.café.app"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(BundleIdAnnotator::extractBundleIdFromComponentPath(path), expected) << path;
    }
}

// Records share the scan id "S", which is what annotateAll and the read-back select by.
ScanRecord record(const std::string& path, std::optional<std::string> bundleId = std::nullopt) {
    ScanRecord r;
    r.scanId = "S";
    r.path = path;
    r.fileResourceIdentifier = std::vector<std::uint8_t>(8, 1);
    r.bundleId = std::move(bundleId);
    return r;
}

class BundleIdAnnotatorStore : public ::testing::Test {
protected:
    std::string at(const std::string& rel) const { return (tree_.path() / rel).string(); }
    TempDir dbDir_;
    TempDir tree_;
    // Declared after dbDir_, so it is destroyed first and the database is closed before its folder
    // is deleted.
    IndexStore store_{dbDir_ / "index.sqlite"};
};

TEST_F(BundleIdAnnotatorStore, SetsIdsWhereOneResolvesAndKeepsTheRest) {
    // Only this bundle exists on disk. Broken.app appears merely as a path in a record, so no id
    // can be read from it.
    makeApp(at("Applications/Notes.app"), xmlPlist({{"CFBundleIdentifier", "com.example.notes"}}));
    ScanRecordStore::write(store_,
                           {
                               record(at("Applications/Notes.app")),
                               record(at("Applications/Notes.app/Contents/MacOS/Notes")),
                               record(at("Applications/Broken.app/Library/Caches/com.x.y/f"), "old.id"),
                               record(at("Users/a/Library/Caches/com.apple.Safari/Cache.db")),
                               record(at("Users/a/notes.txt"), "kept.id"),
                           });
    std::vector<std::pair<long long, long long>> progress;
    // A batch size of 2 over five records gives progress at 0, 2, 4 and 5, the last batch holding
    // a single record.
    BundleIdAnnotator annotator(store_, AppBundleResolver{}, 2);
    const auto updated = annotator.annotateAll(
        "S", [&](long long done, long long total) { progress.emplace_back(done, total); });
    // The two Notes records and the Safari cache are updated. The Broken.app record keeps "old.id"
    // although its path contains Library/Caches/com.x.y: inside an application the folder rule is
    // not used as a fallback.
    EXPECT_EQ(updated, 3);
    EXPECT_EQ(progress, (std::vector<std::pair<long long, long long>>{{0, 5}, {2, 5}, {4, 5}, {5, 5}}));
    std::vector<std::optional<std::string>> ids;
    for (const auto& r : ScanRecordStore::records(store_, "S")) ids.push_back(r.bundleId);
    EXPECT_EQ(ids, (std::vector<std::optional<std::string>>{"com.example.notes", "com.example.notes",
                                                            "old.id", "com.apple.Safari", "kept.id"}));
}

TEST_F(BundleIdAnnotatorStore, AnAbandonedScanChangesNothing) {
    ScanRecordStore::write(store_, {record(at("Users/a/Library/Caches/com.apple.Safari/Cache.db"))});
    // Abandoned after its record was stored, so the annotator meets a scan that may no longer be
    // written to. It has to throw, not return a count of 0.
    ScanRecordStore::abandonScan(store_, "S");
    BundleIdAnnotator annotator(store_, AppBundleResolver{}, 1000);
    try {
        annotator.annotateAll("S");
        FAIL() << "an abandoned scan was annotated";
    } catch (const IndexStoreError& error) {
        EXPECT_EQ(error.kind(), IndexStoreError::Kind::writeFailed);
    }
}

}  // namespace
}  // namespace velmora

/*
 * Totals the bytes of one scan by application and by the kind of place they lie in. The tests
 * write scan records to a temporary index, run the engine on scan "S" and read the stored rollups
 * back. The bundle id on a record decides which application it counts for, and its path decides
 * the source; the bundle on disk is needed only for the display name. A run replaces the rows that
 * the scan had before. The last test checks the path classification by itself, with no index.
 */
#include <gtest/gtest.h>

#include "AppTreeFixture.hpp"
#include "Apps/AppRollupEngine.hpp"
#include "Apps/AppRollupStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::makeApp;
using test::TempDir;
using test::xmlPlist;

// All records share the same resource identifier, yet the totals below add up each of them, so
// rollups don't merge records by it.
ScanRecord record(const std::string& path, std::int64_t allocSize, std::optional<std::string> bundleId,
                  const std::string& scanId = "S") {
    ScanRecord r;
    r.scanId = scanId;
    r.path = path;
    r.allocSize = allocSize;
    r.fileResourceIdentifier = std::vector<std::uint8_t>(8, 1);
    r.bundleId = std::move(bundleId);
    return r;
}

class AppRollupEngineTest : public ::testing::Test {
protected:
    std::string at(const std::string& rel) const { return (tree_.path() / rel).string(); }
    // The reference points into rows_, which the next call fills anew. Callers that need a row for
    // longer must copy it, as the tests do with "const auto".
    const AppRollup& only(const std::string& bundleId) {
        rows_ = AppRollupStore::appRollups(store_, "S");
        for (const auto& row : rows_) {
            if (row.bundleId == bundleId) return row;
        }
        throw std::runtime_error("no rollup for " + bundleId);
    }
    TempDir dbDir_;
    TempDir tree_;
    // The declaration order matters: the index lies in dbDir_ and the engine is built on the
    // store. Destruction runs the other way, so the store goes before its folder is deleted.
    IndexStore store_{dbDir_ / "index.sqlite"};
    AppRollupEngine engine_{store_};
    std::vector<AppRollup> rows_;
};

TEST_F(AppRollupEngineTest, TotalsEachApplicationBySource) {
    // Only the bundle has to be real, because its name is read from disk. The /Users/a paths exist
    // just as records.
    makeApp(at("Applications/Notes.app"),
            xmlPlist({{"CFBundleIdentifier", "com.example.notes"}, {"CFBundleName", "Notes"}}));
    const std::string id = "com.example.notes";
    ScanRecordStore::write(
        store_,
        {
            record(at("Applications/Notes.app"), 0, id),
            record(at("Applications/Notes.app/Contents/MacOS/Notes"), 8388608, id),
            record("/Users/a/Library/Containers/com.example.notes/Data/x", 1048576, id),
            record("/Users/a/Library/Containers/com.example.notes/Data/Library/Caches/com.example.notes/y",
                   10, id),
            record("/Users/a/Library/Application Support/com.example.notes/db", 20, id),
            record("/Users/a/Library/Caches/com.example.notes/c", 30, id),
            record("/Users/a/Library/Logs/com.example.notes/l", 40, id),
            record("/Users/a/Library/HTTPStorages/com.example.notes", 50, id),
            record("/Users/a/Library/WebKit/com.example.notes/w", 60, id),
            record("/Users/a/Library/Saved Application State/com.example.notes.savedState/windows.plist", 70,
                   id),
            record("/Users/a/Library/Caches/com.other/c", 5, "com.other"),
            record("/Users/a/unattributed", 999, std::nullopt),
            record("/Users/a/Library/Caches/com.example.notes/elsewhere", 7, id, "T"),
        });
    std::vector<long long> progress;
    EXPECT_EQ(engine_.computeRollups("S", [&](long long n) { progress.push_back(n); }), 2);
    // Of the 13 records, 11 are counted: the one with no bundle id and the one of scan "T" are
    // left out. With fewer than 5,000 records there is only the final report.
    EXPECT_EQ(progress, (std::vector<long long>{11}));

    const auto notes = only(id);
    EXPECT_EQ(notes.displayName, "Notes");
    EXPECT_EQ(notes.scanId, "S");
    EXPECT_EQ(notes.totalAllocSize, 8388608 + 1048576 + 10 + 20 + 30 + 40 + 50 + 60 + 70);
    // The cache folder inside the container counts as container, which gives 1048576 + 10 =
    // 1048586. The bundle folder's own record is "binary" and stays in the breakdown at 0, while
    // the files inside the bundle are "other". Sources without a record don't appear, and the keys
    // are in alphabetical order.
    EXPECT_EQ(
        notes.breakdownJSON,
        R"({"applicationSupport":20,"binary":0,"cache":30,"container":1048586,"httpStorage":50,"logs":40,)"
        R"("other":8388608,"savedState":70,"webkit":60})");
    // Seen only through Library folders: named by its bundle id.
    EXPECT_EQ(only("com.other").displayName, "com.other");
    EXPECT_EQ(only("com.other").breakdownJSON, R"({"cache":5})");
    EXPECT_EQ(rows_.front().bundleId, id);  // largest first
}

TEST_F(AppRollupEngineTest, ThePartsExample) {
    makeApp(at("Applications/Notes.app"),
            xmlPlist({{"CFBundleIdentifier", "com.example.notes"}, {"CFBundleDisplayName", "Notes"}}));
    const std::string id = "com.example.notes";
    ScanRecordStore::write(store_,
                           {record(at("Applications/Notes.app"), 0, id),
                            record(at("Applications/Notes.app/Contents/MacOS/Notes"), 8388608, id),
                            record("/Users/a/Library/Containers/com.example.notes/Data/x", 1048576, id)});
    EXPECT_EQ(engine_.computeRollups("S"), 1);
    const auto notes = only(id);
    // 8388608 + 1048576 = 9437184; the bundle folder itself adds 0.
    EXPECT_EQ(notes.totalAllocSize, 9437184);
    EXPECT_EQ(notes.breakdownJSON, R"({"binary":0,"container":1048576,"other":8388608})");
    EXPECT_EQ(notes.displayName, "Notes");
}

TEST_F(AppRollupEngineTest, ReplacesTheScansRowsAndReportsProgress) {
    // A row from an earlier run, whose application no longer has any records. A run that finds
    // nothing must still clear it, and it reports its progress once, as 0.
    AppRollupStore::replaceAppRollups(store_, "S",
                                       {AppRollup{std::nullopt, "S", "com.old", "Old", 1, "{}"}});
    std::vector<long long> progress;
    EXPECT_EQ(engine_.computeRollups("S", [&](long long n) { progress.push_back(n); }), 0);
    EXPECT_EQ(progress, (std::vector<long long>{0}));
    EXPECT_TRUE(AppRollupStore::appRollups(store_, "S").empty());

    // Progress comes after every 5,000 records and once more at the end. With 10,000 records the
    // last step and the end coincide, so 10,000 is reported twice; with 12,000 the end adds its
    // own number.
    for (const auto& [count, expected] : std::vector<std::pair<int, std::vector<long long>>>{
             {10000, {5000, 10000, 10000}}, {12000, {5000, 10000, 12000}}}) {
        TempDir dir;
        IndexStore store(dir / "index.sqlite");
        std::vector<ScanRecord> records;
        for (int i = 0; i < count; ++i) {
            // The remainder spreads the records over three bundle ids, which is why each run
            // returns 3.
            records.push_back(record("/x/f" + std::to_string(i), 1, "com.app" + std::to_string(i % 3)));
        }
        ScanRecordStore::write(store, records);
        AppRollupEngine engine(store);
        progress.clear();
        EXPECT_EQ(engine.computeRollups("S", [&](long long n) { progress.push_back(n); }), 3);
        EXPECT_EQ(progress, expected) << count;
        // A second run leaves one row per bundle id.
        EXPECT_EQ(engine.computeRollups("S"), 3);
        EXPECT_EQ(AppRollupStore::appRollups(store, "S").size(), 3u);
    }
}

// The source can be found with prepared needles or, without them, by a slower-to-prepare-for
// general form, and both must give the same label. The id is matched as the start of a folder
// name: "com.example.notesX" counts as cache for "com.example.notes", while "com.other" falls to
// "other".
TEST(AppRollupSource, ByteAndCharacterFormsAgree) {
    const std::vector<std::tuple<std::string, std::string, std::string_view, bool>> cases{
        {"/Applications/Notes.app", "com.example.notes", "binary", true},
        {"/Applications/Notes.app/Contents/MacOS/Notes", "com.example.notes", "other", false},
        {"/u/Library/Containers/com.example.notes/Data/Library/Caches/com.example.notes/y",
         "com.example.notes", "container", false},
        {"/u/Library/Saved Application State/com.example.editor.savedState/windows.plist",
         "com.example.editor", "savedState", false},
        {"/u/Library/Caches/com.example.notesX/y", "com.example.notes", "cache", false},
        {"/u/Library/Caches/com.other/y", "com.example.notes", "other", false},
        {"/u/Library/Caches/com.café.app/y", "com.café.app", "cache", false},
        {"/u/Library/Logs/com.ex\nample/y", "com.ex\nample", "logs", false},
        {"/ä/Library/WebKit/com.a.b", "com.a.b", "webkit", false},
        {"/ä/Café.app", "com.a.b", "binary", true},
    };
    for (const auto& [path, bundleId, label, isApp] : cases) {
        // This is empty for an id such as "com.café.app", and then both calls below take the form
        // without needles.
        const auto needles = AppRollupEngine::sourceNeedles(bundleId);
        EXPECT_EQ(AppRollupEngine::source(path, bundleId, needles), (AppRollupEngine::Source{label, isApp}))
            << path;
        EXPECT_EQ(AppRollupEngine::source(path, bundleId, std::nullopt),
                  (AppRollupEngine::Source{label, isApp}))
            << path;
        EXPECT_EQ(AppRollupEngine::sourceLabel(path, bundleId), label) << path;
    }
    // Ids with a non-ASCII character or a carriage return get no needles. For a plain id there are
    // seven, as many as the Library sources in the breakdown of the first test.
    EXPECT_FALSE(AppRollupEngine::sourceNeedles("com.café.app"));
    EXPECT_FALSE(AppRollupEngine::sourceNeedles("com.a\rb"));
    EXPECT_EQ(AppRollupEngine::sourceNeedles("com.a.b")->size(), 7u);
}

}  // namespace
}  // namespace velmora

/*
 * Runs real scans over a temporary folder tree and checks both the returned ScanResult and the
 * rows left in a SQLite index. The fixture gives each test a fresh tree, a fresh store and a
 * helper that builds coordinators on that store. Records come from the walk, may pass an
 * annotator, and reach the store in batches of 1000, with a callback told the size of a written
 * batch. Tests must build their tree before the scan starts, and they query the store afterwards
 * to confirm what the result claims.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "IndexStore/ScanRecordStore.hpp"
#include "Platform/CancellationError.hpp"
#include "ScanEngine/ScanCoordinator.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::countOf;
using test::TempDir;

// Changes the record in place before it is stored. The path test sets a bundle id on names ending
// in ".app" alone, so a scan can have fewer bundle-id records than annotated ones.
class AnnotateEverything : public ScanRecordAnnotator {
public:
    void annotate(ScanRecord& record) const override {
        record.category = "Other";
        if (record.path.ends_with(".app")) record.bundleId = "com.example.app";
    }
};

class ScanCoordinatorTest : public ::testing::Test {
protected:
    // Passing nullopt makes the coordinator take its skip list from protection.json beside the
    // database; the default is an explicit empty list.
    ScanCoordinator coordinator(std::optional<ScanSkipList> skip = ScanSkipList{},
                                ScanCoordinator::BatchFlushed flushed = {},
                                std::shared_ptr<const ScanRecordAnnotator> annotator = nullptr) {
        return ScanCoordinator(store_, 1000, std::move(annotator), ScanWalker::bulk, std::move(skip),
                               std::move(flushed));
    }
    // Scans record real paths, so expected paths must be canonical too, or they would differ
    // wherever the temporary folder is reached through a symbolic link.
    std::string root() const { return fs::canonical(tree_.path()).string(); }

    TempDir dbDir_;
    TempDir tree_;
    // Declared after dbDir_ because members are built in order and destroyed in reverse: the
    // folder exists before the database opens and outlives it.
    IndexStore store_{dbDir_ / "index.sqlite"};
};

TEST_F(ScanCoordinatorTest, RecordsGoInBatchesOfTheBatchSize) {
    for (int i = 0; i < 2500; ++i) test::writeFile(tree_ / ("f" + std::to_string(i)), "");
    std::vector<long long> flushed;
    auto c = coordinator(ScanSkipList{}, [&](long long n) { flushed.push_back(n); });
    const auto result = c.runScan("S", root(), ScanParallelism::sequential(), false);
    // The root itself gets no record, so 2500 files give 2500 and not 2501.
    EXPECT_EQ(result, (ScanResult{"S", 2500, {}, 0, 2500}));
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(flushed, (std::vector<long long>{1000, 1000, 500}));
    EXPECT_EQ(ScanRecordStore::recordCount(store_, "S"), 2500);
}

TEST_F(ScanCoordinatorTest, FailedBatchIsCountedOnceAndTheScanGoesOn) {
    for (int i = 0; i < 2500; ++i) test::writeFile(tree_ / ("f" + std::to_string(i)), "");
    // The trigger refuses a single row, which is enough to fail the whole batch that holds it.
    store_.write([](SQLiteDatabase& db) {
        db.execute(
            "CREATE TRIGGER refuse BEFORE INSERT ON scan_records WHEN NEW.path LIKE '%/f1234'"
            " BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    });
    const auto result = coordinator().runScan("S", root(), ScanParallelism::sequential(), false);
    ASSERT_EQ(result.failures.size(), 1u);
    const auto& failure = result.failures[0];
    EXPECT_EQ(failure.kind, ScanFailure::Kind::batchWrite);
    // The failure stands for a batch of many records, so it names no single path.
    EXPECT_FALSE(failure.path || failure.reason);
    EXPECT_NE(failure.errorDescription.find("refused by test"), std::string::npos);
    // Folder order is not name order, so f1234 may fall in a full batch or in the last one: 1500
    // written and 1000 failed, or 2000 and 500. Only the sum is fixed.
    EXPECT_EQ(result.recordsWritten + failure.count, 2500);
    EXPECT_EQ(ScanRecordStore::recordCount(store_, "S"), result.recordsWritten);
    EXPECT_FALSE(result.succeeded());
}

TEST_F(ScanCoordinatorTest, ExtraHardLinkNamesGoToTheirTable) {
    test::writeFile(tree_ / "a/file", "x");
    // With the original that makes 4101 names of one file: one becomes the record and 4100 go to
    // scan_hardlinks.
    for (int i = 0; i < 4100; ++i)
        fs::create_hard_link(tree_ / "a/file", tree_ / ("a/link" + std::to_string(i)));
    const auto result = coordinator().runScan("S", root(), ScanParallelism::automatic(), false);
    EXPECT_EQ(result.recordsWritten, 2);  // the folder and one name of the file
    EXPECT_EQ(countOf(store_.pool(), "SELECT COUNT(*) FROM scan_hardlinks WHERE scanId = 'S'"), 4100);
    EXPECT_EQ(countOf(store_.pool(), "SELECT COUNT(DISTINCT fileResourceIdentifier) FROM scan_hardlinks"), 1);
}

TEST_F(ScanCoordinatorTest, UnreadableEntryBecomesAReadFailure) {
    const std::string missing = root() + "/missing";
    // Sequential on purpose: in a parallel walk, ScanEngine throws when the root cannot be listed.
    const auto result = coordinator().runScan("S", missing, ScanParallelism::sequential(), false);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0],
              (ScanFailure{ScanFailure::Kind::enumerationRead, 1, missing + ": No such file or directory",
                           missing, "Removed while scanning"}));
    EXPECT_EQ(result.recordsWritten, 0);
}

TEST_F(ScanCoordinatorTest, AnnotatorAndBundleIdCount) {
    fs::create_directories(tree_ / "Thing.app/Contents");
    test::writeFile(tree_ / "doc.txt", "x");
    const auto result = coordinator(ScanSkipList{}, {}, std::make_shared<AnnotateEverything>())
                            .runScan("S", root(), ScanParallelism::automatic(), false);
    // Thing.app, its Contents folder and doc.txt; only the first path ends in ".app".
    EXPECT_EQ(result.recordsWritten, 3);
    EXPECT_EQ(result.bundleIdRecords, 1);
    EXPECT_EQ(countOf(store_.pool(), "SELECT COUNT(*) FROM scan_records WHERE category = 'Other'"), 3);
}

TEST_F(ScanCoordinatorTest, CancelledScanThrowsAndWritesNothingPending) {
    test::writeFile(tree_ / "d/f.txt", "x");
    std::stop_source stop;
    stop.request_stop();
    // The true lets the stop request end the scan; ScanEngine ignores the token when it is false.
    EXPECT_THROW(coordinator().runScan("S", root(), ScanParallelism::automatic(), true, stop.get_token()),
                 CancellationError);
    EXPECT_EQ(ScanRecordStore::recordCount(store_, "S"), 0);
}

TEST_F(ScanCoordinatorTest, AStoppedWalkKeepsTheBatchesItHandedOverAndDropsThePartOne) {
    for (int i = 0; i < 2500; ++i) test::writeFile(tree_ / ("f" + std::to_string(i)), "");
    std::stop_source stop;
    std::vector<long long> flushed;
    auto c = coordinator(ScanSkipList{}, [&](long long n) { flushed.push_back(n); });
    // Progress comes every 500 files, right after the 2000th is handed over.
    EXPECT_THROW(c.runScan("S", root(), ScanParallelism::sequential(), true, stop.get_token(),
                           [&](const ScanProgress& p) {
                               // At most 500 files remain after this point, too few to fill a
                               // third batch, so the stored count stays 2000.
                               if (p.filesIndexed >= 2000) stop.request_stop();
                           }),
                 CancellationError);
    EXPECT_EQ(ScanRecordStore::recordCount(store_, "S"), 2000);
    EXPECT_EQ(flushed, (std::vector<long long>{1000, 1000}));
}

TEST_F(ScanCoordinatorTest, SkipListFromProtectionFileBesideTheDatabase) {
    test::writeFile(tree_ / "keep/a.txt", "a");
    test::writeFile(tree_ / "skip/b.txt", "b");
    test::writeFile(
        dbDir_ / "protection.json",
        R"({"skipped": [{"addedAt": "2025-03-01T09:30:00Z", "path": ")" + root() + R"(/skip/"}]})");
    auto c = coordinator(std::nullopt);
    // The trailing slash written in the file is gone from the loaded path.
    EXPECT_EQ(c.skip().paths, (std::set<std::string, std::less<>>{root() + "/skip"}));
    const auto result = c.runScan("S", root(), ScanParallelism::automatic(), false);
    EXPECT_EQ(result.recordsWritten, 2);
    EXPECT_EQ(ScanRecordStore::indexedSize(store_, "S", root() + "/skip"), std::nullopt);

    std::vector<ScanProgress> reports;
    const auto inside = c.runScan("T", root() + "/skip", ScanParallelism::automatic(), false, {},
                                  [&](const ScanProgress& p) { reports.push_back(p); });
    // A root inside a skipped folder is not an error: the scan succeeds with no records and a
    // single zero progress report.
    EXPECT_EQ(inside, (ScanResult{"T", 0, {}, 0}));
    EXPECT_EQ(reports, (std::vector<ScanProgress>{{0, 0}}));

    // A malformed file and an absent one both give an empty list instead of an exception.
    test::writeFile(dbDir_ / "protection.json", "{not json");
    EXPECT_TRUE(coordinator(std::nullopt).skip().paths.empty());
    fs::remove(dbDir_ / "protection.json");
    EXPECT_TRUE(coordinator(std::nullopt).skip().paths.empty());
}

TEST_F(ScanCoordinatorTest, SubtreeCollectionAndReplacement) {
    for (int i = 0; i < 9; ++i) test::writeFile(tree_ / "sub" / ("f" + std::to_string(i)), "x");
    fs::create_directories(tree_ / "sub/inner");
    fs::create_directories(tree_ / "skipped");
    auto c = coordinator(ScanSkipList({root() + "/skipped"}));

    const auto skipped = c.collectSubtree("S", root() + "/skipped/", ScanParallelism::automatic(), true);
    EXPECT_EQ(skipped.canonicalPath, root() + "/skipped");
    EXPECT_TRUE(skipped.records.empty());

    const auto subtree = c.collectSubtree("S", root() + "/sub", ScanParallelism::automatic(), true);
    // Nine files, the inner folder and "sub" itself: unlike runScan, a subtree collection includes
    // its own root, and puts it first.
    ASSERT_EQ(subtree.records.size(), 11u);
    EXPECT_EQ(subtree.records.front().path, root() + "/sub");

    c.runScan("S", root(), ScanParallelism::automatic(), false);
    fs::remove(tree_ / "sub/f0");
    const auto replaced = c.rescanSubtree("S", root() + "/sub", ScanParallelism::automatic());
    EXPECT_EQ(replaced, (ScanResult{"S", 10, {}, 0}));
    // The full scan stored 11 rows, so 10 shows that the rescan also removed the row of the
    // deleted f0.
    EXPECT_EQ(countOf(store_.pool(), "SELECT COUNT(*) FROM scan_records WHERE scanId = 'S'"), 10);
}

}  // namespace
}  // namespace velmora

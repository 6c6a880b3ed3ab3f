// Investigating folders of a home folder that velmora-scan scanned into a
// temporary index: children, type mix, ages, headline, growth since an
// earlier scan, and the time budget.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Investigation/FolderInvestigator.hpp"
#include "ScanFixture.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "TestSupport.hpp"
#include "TestBuildPaths.hpp"

namespace fs = std::filesystem;

namespace velmora {
namespace {

// The script stops at its first failing command. A failed assertion returns only from this helper,
// so the calling test carries on.
void sh(const std::string& script, const fs::path& home) {
    const auto result = test::runProgram("/bin/sh", {"-c", "set -e\ncd \"$HOME\"\n" + script},
                                         {"HOME=" + home.string(), "TZ=UTC"});
    ASSERT_EQ(result.exitCode, 0) << script << "\n" << result.out << result.err;
}

// The system clock may tick finer than a microsecond, and chrono does not convert to a coarser
// unit without an explicit cast.
Date systemNow() { return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()); }

class FolderInvestigatorOnScan : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "home");
        // Resolved first, because the expected paths are built from it and the temporary directory
        // may be reached through a link.
        home_ = test::realPath(dir_ / "home");
        // fallocate reserves real blocks, so the files have an allocated size without any data
        // being written. The sizes differ clearly to fix the order of children and types, and the
        // upper-case MOV must still count as video.
        sh(R"(
mkdir -p media/sub
fallocate -l 7M media/clip1.mp4
fallocate -l 2M media/clip2.MOV
fallocate -l 1M media/notes.txt
fallocate -l 512K media/sub/pic.jpg
)",
           home_);
        database_ = dir_ / "index.sqlite";
        scan("first");
        // Opened only after the scanner process has created and filled the database.
        store_ = std::make_unique<IndexStore>(database_);
        // Where the file system keeps no birth times, the modification dates
        // stand in as the dates the files were added.
        store_->write([](SQLiteDatabase& db) {
            db.run("UPDATE scan_records SET addedAt = modifiedAt WHERE addedAt IS NULL AND isDirectory = 0");
        });
    }

    // Runs the real scanner as a separate process on the same database file, also while this
    // process has its store open.
    void scan(const std::string& scanId) {
        const auto result = test::runProgram(
            VELMORA_SCAN_BINARY, {"scan", home_.string(), "--db", database_.string(), "--scan-id", scanId});
        ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    }

    FolderInvestigation investigate(const std::string& path, std::int64_t limit = 8,
                                    const std::string& scanId = "first") {
        // The last argument is the time budget, ample for the few files here, so their coverage is
        // complete.
        return FolderInvestigator::investigateFolder(*store_, scanId, path, limit, home_.string() + "/", systemNow(),
                                                     30.0);
    }

    // 512-byte blocks of every distinct inode under the folder, as find sees them.
    std::int64_t allocatedBytes(const std::string& folder) {
        // One line for each name with its inode and block count. Sorting uniquely merges hard
        // links to the same inode, so their blocks count once. The folder is passed as an argument
        // and needs no quoting in the script.
        const auto result = test::runProgram(
            "/bin/sh", {"-c", "find \"$1\" ! -type d -printf '%i %b\\n' | sort -u", "sh", folder});
        // An ASSERT would not compile here, as it returns without a value.
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::istringstream lines(result.out);
        std::int64_t inode = 0;
        std::int64_t blocks = 0;
        std::int64_t total = 0;
        while (lines >> inode >> blocks) total += 512 * blocks;
        return total;
    }

    test::TempDir dir_;
    fs::path home_;
    fs::path database_;
    std::unique_ptr<IndexStore> store_;
};

TEST_F(FolderInvestigatorOnScan, ExplainsAFolderByItsChildrenTypesAndAges) {
    const auto media = home_.string() + "/media";
    // The tilde stands for the home folder and the trailing slash is dropped: the result carries
    // the absolute path.
    const auto investigation = investigate("~/media/");
    EXPECT_EQ(investigation.path, media);
    EXPECT_EQ(investigation.scanId, "first");
    EXPECT_TRUE(investigation.isIndexed);
    EXPECT_TRUE(investigation.isDirectory);
    EXPECT_EQ(investigation.totalBytes, allocatedBytes(media));
    // The picture inside sub counts, the folder sub itself does not.
    EXPECT_EQ(investigation.fileCount, 4);

    std::vector<std::string> children;
    for (const auto& child : investigation.children) children.push_back(child.name);
    // Children come largest first: 7M, 2M, 1M, and then the folder with its 512K.
    EXPECT_EQ(children, (std::vector<std::string>{"clip1.mp4", "clip2.MOV", "notes.txt", "sub"}));
    EXPECT_EQ(investigation.children[0].path, media + "/clip1.mp4");
    EXPECT_DOUBLE_EQ(investigation.children[0].share,
                     static_cast<double>(investigation.children[0].bytes) / investigation.totalBytes);
    EXPECT_TRUE(investigation.children[3].isDirectory);

    std::vector<FileTypeFamily> families;
    for (const auto& slice : investigation.typeMix) families.push_back(slice.family);
    // Types are ordered by bytes as well: 9M of video, 1M of text under other, and 512K of images.
    EXPECT_EQ(families, (std::vector<FileTypeFamily>{FileTypeFamily::video, FileTypeFamily::other,
                                                     FileTypeFamily::images}));
    EXPECT_EQ(investigation.coverage, (InvestigationProfileCoverage{4, investigation.totalBytes, true}));
    EXPECT_EQ(investigation.added.bytes(AgeBucket::last7Days), investigation.totalBytes);
    EXPECT_EQ(investigation.headline, "Mostly video added in the last 30 days");
    EXPECT_FALSE(investigation.growth);  // the first scan of the path
    EXPECT_GE(investigation.durationSeconds, 0.0);

    // Without Date Added the modification dates speak.
    store_->write([](SQLiteDatabase& db) { db.run("UPDATE scan_records SET addedAt = NULL"); });
    // A path without a leading slash is taken from the home folder. The records are read afresh,
    // so the cleared dates show at once and the wording turns from added to changed.
    EXPECT_EQ(investigate("media").headline, "Mostly video changed in the last 30 days");
}

TEST_F(FolderInvestigatorOnScan, ChildLimitFoldsTheRestAndUnknownPathsAreNoError) {
    const auto two = investigate(home_.string() + "/media", 2);
    ASSERT_EQ(two.children.size(), 2u);
    // Two of the four children are listed, and the other two are folded into a count and a byte
    // sum.
    EXPECT_EQ(two.otherChildrenCount, 2);
    EXPECT_EQ(two.otherChildrenBytes, two.totalBytes - two.children[0].bytes - two.children[1].bytes);
    // A limit of zero is raised to one.
    EXPECT_EQ(investigate("~/media", 0).children.size(), 1u);

    const auto nowhere = investigate("nowhere");
    EXPECT_FALSE(nowhere.isIndexed);
    EXPECT_EQ(nowhere.headline, "Not in this scan");
    EXPECT_EQ(nowhere.totalBytes, 0);
    EXPECT_TRUE(nowhere.typeMix.empty());
    EXPECT_EQ(nowhere.added, AgeProfile::empty(FileDateField::added));
    // With no file to read, the coverage is complete and not cut short.
    EXPECT_EQ(nowhere.coverage, (InvestigationProfileCoverage{0, 0, true}));
    EXPECT_FALSE(nowhere.signature);

    const auto unknownScan = investigate("~/media", 8, "no-such-scan");
    EXPECT_FALSE(unknownScan.isIndexed);
}

TEST_F(FolderInvestigatorOnScan, AFileIsProfiledAlone) {
    // A file has no children and makes up its whole type mix.
    const auto file = investigate("~/media/clip1.mp4");
    EXPECT_TRUE(file.isIndexed);
    EXPECT_FALSE(file.isDirectory);
    EXPECT_TRUE(file.children.empty());
    ASSERT_EQ(file.typeMix.size(), 1u);
    EXPECT_EQ(file.typeMix[0].family, FileTypeFamily::video);
    EXPECT_EQ(file.coverage.fileCount, 1);
    EXPECT_TRUE(file.coverage.complete);
    EXPECT_FALSE(file.growth);
    EXPECT_EQ(file.headline, "Mostly video added in the last 30 days");
}

TEST_F(FolderInvestigatorOnScan, GrowthComesFromTheEarlierScansRollups) {
    const auto media = home_.string() + "/media";
    // Taken before the new file exists, as the figure the earlier scan must later report.
    const auto before = investigate(media).totalBytes;
    sh("fallocate -l 3M media/clip3.mp4\n", home_);
    scan("second");
    // Without a current rollup the earlier scan is skipped.
    store_->write([](SQLiteDatabase& db) { db.run("DELETE FROM dir_rollup_builds WHERE scanId = 'first'"); });
    // The records of the first scan are still there, so growth is evidently not worked out from
    // them.
    EXPECT_FALSE(investigate(media, 8, "second").growth);
    // Rebuilds the rollup of the first scan, after which it serves as the earlier one again.
    refreshScanCaches(*store_, "first");
    const auto after = investigate(media, 8, "second");
    ASSERT_TRUE(after.growth);
    EXPECT_EQ(after.growth->thenScanId, "first");
    EXPECT_EQ(after.growth->thenBytes, before);
    EXPECT_EQ(after.growth->nowBytes, after.totalBytes);
    // The new file is 3 × 1,048,576 = 3,145,728 bytes, a little above this bound.
    EXPECT_GT(after.growth->deltaBytes(), 3'000'000);
    EXPECT_TRUE(after.growth->thenDate);  // the command-line scan records its times as every scan does
    // A newer scan is never the earlier one.
    EXPECT_FALSE(investigate(media, 8, "first").growth);
}

TEST(FolderInvestigatorBudget, ABudgetOfZeroStillReadsOneStretchOfRows) {
    test::TempDir dir;
    IndexStore store(dir / "index.sqlite");
    const std::string root = "/data/many";
    ScanSummaryStore::writeScanMetadata(store, "big", systemNow(), {"/data"});
    test::writeRecords(store, "big", root, 0, 40'000, 0);
    ScanSummaryStore::markScanComplete(store, "big", systemNow());
    const auto partial = FolderInvestigator::investigateFolder(store, "big", root, 8, "/home/u", systemNow(), 0.0);
    // The budget is checked only after a stretch of rows, so a budget of zero still reads exactly
    // one.
    EXPECT_EQ(partial.coverage.fileCount, FolderInvestigator::budgetCheckRows);
    EXPECT_FALSE(partial.coverage.complete);
    // The file count covers the whole folder even when the profile stopped early.
    EXPECT_EQ(partial.fileCount, 40'000);

    ScanSummaryStore::writeScanMetadata(store, "small", systemNow(), {"/data"});
    test::writeRecords(store, "small", root, 0, 1'000, 0);
    const auto whole = FolderInvestigator::investigateFolder(store, "small", root, 8, "/home/u", systemNow(), 0.0);
    // A thousand rows fit into the first stretch, so the same budget of zero gives complete
    // coverage. The scan was never marked complete and can be investigated all the same.
    EXPECT_EQ(whole.coverage.fileCount, 1'000);
    EXPECT_TRUE(whole.coverage.complete);
    EXPECT_EQ(whole.headline, "Empty in this scan");
}

}  // namespace
}  // namespace velmora

// What a scan says when it cannot do all it should: entries it cannot read
// are named with their reasons and the scan still completes; records it
// cannot write (a full disk) end the scan with an error, and the scan is
// never taken for a complete one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BackgroundProgram.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "ScanTreeFixture.hpp"
#include "TestSupport.hpp"
#include "TestBuildPaths.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::runProgram;
using test::TempDir;

// A scan of `root` (twenty thousand entries) into an index on the tmpfs
// `disk`, which it fills. Writes what it saw to `report`: the exit status,
// the scan's state and the standard error.
int scanOntoAFullDisk(const std::string& root, const fs::path& disk, const fs::path& report) {
    const fs::path db = disk / "index.sqlite";
    const auto run = runProgram(VELMORA_SCAN_BINARY, {"scan", root, "--db", db.string(), "--scan-id", "D"});
    std::string state = "no row";
    try {
        IndexStore store(db, IndexStore::MigrationPolicy::all, IndexStore::Access::readOnly);
        for (const auto& scan : ScanSummaryStore::allScans(store)) {
            if (scan.scanId == "D") state = scan.isComplete() ? "complete" : "incomplete";
        }
    } catch (const std::exception& error) {
        state = std::string("unreadable: ") + error.what();
    }
    std::ofstream(report) << run.exitCode << "\n" << state << "\n" << run.err;
    return 0;
}

// A scan of the tree `buildLockedTree` made in `dir`, run as the user nobody.
test::ProgramResult scanAsNobody(const fs::path& dir, const std::string& root) {
    return runProgram("setpriv",
                      {"--reuid=65534", "--regid=65534", "--clear-groups", VELMORA_SCAN_BINARY, "scan", root,
                       "--sequential", "--db", (dir / "db/index.sqlite").string(), "--scan-id", "U"},
                      {"HOME=" + (dir / "db").string(), "ASAN_OPTIONS=detect_leaks=0"});
}

// A full disk while the scan writes: one sentence on standard error, exit 1,
// and the scan is removed or left incomplete; never "done" with a part of
// the records and exit 0.
TEST(ScanFailures, AFullDiskEndsTheScanWithAnErrorAndNoCompleteScan) {
    TempDir tree;
    TempDir place;
    const std::string root = fs::canonical(tree.path()).string();
    test::buildMixedTree(root);
    const fs::path mountPoint = place / "disk";
    fs::create_directory(mountPoint);
    const fs::path report = place / "report.txt";

    const auto status =
        test::inPrivateTmpfs(mountPoint, "2m", [&] { return scanOntoAFullDisk(root, mountPoint, report); });
    if (!status) {
        GTEST_SKIP() << test::noPrivateMountNamespace << ": the full disk did not run";
    }
    ASSERT_EQ(*status, 0);
    const auto lines = test::lines(test::readFile(report));
    ASSERT_EQ(lines.size(), 3u) << test::readFile(report);
    EXPECT_EQ(lines[0], "1");
    EXPECT_TRUE(lines[1] == "no row" || lines[1] == "incomplete") << lines[1];
    EXPECT_TRUE(lines[2].starts_with("error: Scan D was stopped because the index could not be written ("))
        << lines[2];
    EXPECT_NE(lines[2].find("full"), std::string::npos) << lines[2];
}

// Entries the walk cannot read are failures of the walk, named with their
// reasons after the summary; the scan completes. The scan runs as an
// unprivileged user, for whom a folder of root's with mode 0700 is closed.
TEST(ScanFailures, UnreadableEntriesAreNamedWithTheirReasons) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "needs root to run the scan as an unprivileged user";
    TempDir dir;
    const std::string root = test::buildLockedTree(dir.path());

    const auto run = scanAsNobody(dir.path(), root);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = test::lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_TRUE(lines[1].starts_with("done. 3 records in ")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with("s. Failures: 1.")) << lines[1];
    EXPECT_EQ(lines[2], "  " + root + "/locked: No permission");
}

// A failure's path is shown as every name is: a folder whose name holds a
// terminal escape, a line break and a forged line neither clears the
// terminal nor adds a line.
TEST(ScanFailures, AFailedPathIsShownInItsVisibleForm) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "needs root to run the scan as an unprivileged user";
    TempDir dir;
    const std::string root =
        test::buildLockedTree(dir.path(), "locked\x1b[2J\x1b[31m\n  [confirm] 0 B  fake\u202Etxt");

    const auto run = scanAsNobody(dir.path(), root);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = test::lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_TRUE(lines[1].ends_with("s. Failures: 1.")) << lines[1];
    EXPECT_EQ(lines[2],
              "  " + root + "/locked\\x1B[2J\\x1B[31m\\n  [confirm] 0 B  fake\\u202Etxt: No permission");
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace velmora

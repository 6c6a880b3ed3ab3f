// The path context of a folder that velmora-scan really walked and classified.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "IndexStore/IndexStore.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Query/IndexQuery.hpp"
#include "TestSupport.hpp"
#include "TestBuildPaths.hpp"

namespace fs = std::filesystem;

namespace velmora {
namespace {

using test::allocated;
using test::fileBytesBelow;
using test::setModified;

// Returns void because a fatal gtest assertion leaves the function with a plain return. Both
// output streams are added to the message, so a failing child process explains itself.
void run(const std::vector<std::string>& args) {
    const auto result = test::runProgram(VELMORA_SCAN_BINARY, args);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
}

// The steps depend on each other: files are written and dated, measured, scanned, classified, and
// only then queried. Scanner and query share nothing but the database file and the scan id.
TEST(PathContextOnScan, ReportsSizeDatesCategoryAndSignatureOfAScannedFolder) {
    test::TempDir dir;
    const fs::path home = dir / "home";
    const fs::path project = home / "proj";
    test::writeFile(project / "Cargo.toml", "[package]\n");
    test::writeFile(project / "notes.md", std::string(3'000, 'n'));
    // The video is larger than everything else in the project together, which makes media the
    // dominant category even though two build files lie below.
    test::writeFile(project / "demo.mp4", std::string(200'000, 'm'));
    test::writeFile(project / "target" / "debug" / "deps" / "libx.rlib", std::string(70'000, 'y'));
    test::writeFile(project / "target" / "debug" / "proj", std::string(5'000, 'z'));
    // Dates are set after all files are written, since writing would move them to the present, and
    // before the scan that records them. The first and the fourth are the oldest and newest, and
    // reappear as the ends of the folder's span.
    setModified(project / "Cargo.toml", 1'600'000'000);  // 2020-09-13 12:26:40 UTC
    setModified(project / "notes.md", 1'650'000'000);
    setModified(project / "demo.mp4", 1'660'000'000);
    setModified(project / "target" / "debug" / "deps" / "libx.rlib", 1'700'000'000);  // 2023-11-14 22:13:20 UTC
    setModified(project / "target" / "debug" / "proj", 1'690'000'000);
    // Sizes are measured on disk instead of added up from the lengths above, because allocated
    // space depends on the file system's blocks. This has to happen while Cargo.toml still exists,
    // as the scan counts it too.
    const std::int64_t projectBytes = fileBytesBelow(project);
    const std::int64_t rlibBytes = allocated(project / "target" / "debug" / "deps" / "libx.rlib");

    const fs::path database = dir / "index.sqlite";
    // Classification works on the rows of a finished scan, so the order and the shared scan id
    // matter.
    run({"scan", home.string(), "--db", database.string(), "--scan-id", "real-scan"});
    run({"classify", "--scan-id", "real-scan", "--db", database.string()});
    // The marker is read from the scan: it no longer needs to be on disk.
    fs::remove(project / "Cargo.toml");

    auto store = std::make_shared<IndexStore>(database);
    const IndexQuery query(store, "real-scan", home.string());

    // Five files are expected although one was just deleted: the answer comes from the index, not
    // from the disk.
    const auto folder = query.pathContext(project.string());
    EXPECT_EQ(folder.path, project.string());
    EXPECT_TRUE(folder.isIndexed);
    EXPECT_TRUE(folder.isDirectory);
    EXPECT_EQ(folder.fileCount, 5);
    EXPECT_EQ(folder.bytes, projectBytes);
    EXPECT_EQ(folder.dominantCategory, Category::media);
    ASSERT_TRUE(folder.oldestFileModified && folder.newestFileModified);
    EXPECT_EQ(StoredDateCodec::text(*folder.oldestFileModified), "2020-09-13 12:26:40.000");
    EXPECT_EQ(StoredDateCodec::text(*folder.newestFileModified), "2023-11-14 22:13:20.000");
    EXPECT_TRUE(folder.modifiedAt);
    EXPECT_FALSE(folder.signature);

    // "~" stands for the home passed to the query, here a temporary folder, not the home of the
    // user running the test.
    const auto target = query.pathContext("~/proj/target/debug/deps/libx.rlib");
    EXPECT_TRUE(target.isIndexed);
    EXPECT_FALSE(target.isDirectory);
    EXPECT_EQ(target.bytes, rlibBytes);
    EXPECT_EQ(target.fileCount, 1);
    ASSERT_TRUE(target.modifiedAt);
    EXPECT_EQ(StoredDateCodec::text(*target.modifiedAt), "2023-11-14 22:13:20.000");
    // A single file has its own date and no span; oldest and newest are filled for folders only.
    EXPECT_FALSE(target.oldestFileModified);
    ASSERT_TRUE(target.signature);
    // The signature matches at target/debug, above the file, so `matchedPath` names that folder
    // and the match is not exact. Asking for the folder itself, as done next, gives the same
    // signature as an exact match.
    EXPECT_EQ(target.signature->signature.id, "rust.target");
    EXPECT_EQ(target.signature->matchedPath, (project / "target" / "debug").string());
    EXPECT_FALSE(target.signature->isExact);

    const auto debug = query.pathContext("~/proj/target/debug");
    ASSERT_TRUE(debug.signature);
    EXPECT_EQ(debug.signature->signature.id, "rust.target");
    EXPECT_TRUE(debug.signature->isExact);
    EXPECT_EQ(debug.fileCount, 2);
    EXPECT_EQ(debug.dominantCategory, Category::other);

    const auto missing = query.pathContext("~/not-scanned");
    EXPECT_FALSE(missing.isIndexed);
    EXPECT_EQ(missing.bytes, 0);
    EXPECT_FALSE(missing.signature);
}

}  // namespace
}  // namespace velmora

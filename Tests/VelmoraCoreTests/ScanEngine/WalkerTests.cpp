/*
 * Runs the same walking cases against BulkFileEnumerator and FileEnumerator, so that both keep one
 * contract on visits, facts, skips, stops and failures. A parameter string goes through make to
 * pick the walker, and walkWith gathers its callbacks into a Walk whose contents are then compared
 * with test::findFacts or with paths written out by hand. Trees are built in a temporary folder
 * before the walk starts, and the expected facts are read from the finished tree. The closing
 * tests call the static BulkFileEnumerator::listing instead, because the descend flag and the
 * error code of one folder are visible there and not in a walk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>

#include "ScanEngine/BulkFileEnumerator.hpp"
#include "ScanEngine/FileEnumerator.hpp"
#include "ScanTreeFixture.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

struct Walk {
    std::map<std::string, FileEnumeratorEntry> entries;
    // A vector keeps repeats and their order, so a root reported twice shows as size 2.
    std::vector<std::pair<std::string, int>> failures;
    // Counted apart from entries because a map drops a repeated path: with 10 paths and one of
    // them visited twice, entries still holds 10 while visits is 11.
    int visits = 0;
};

Walk walkWith(const DirectoryWalking& walker, const std::string& root, const WalkStopTest& stop = {}) {
    Walk walk;
    walker.enumerate(
        root,
        [&](const std::string& path, const std::error_code& e) {
            walk.failures.emplace_back(path, e.value());
        },
        stop,
        [&](FileEnumeratorEntry&& entry) {
            ++walk.visits;
            // Passing entry.path and the moved entry together works because std::move is only a
            // cast: the map's pair copies the path into its key first and moves the entry into its
            // value after that. For a repeated path the first entry stays.
            walk.entries.emplace(entry.path, std::move(entry));
        });
    return walk;
}

// Any string other than "bulk" gives a FileEnumerator, so a misspelled parameter would quietly
// test that walker twice.
std::unique_ptr<DirectoryWalking> make(const std::string& kind, ScanSkipList skip = {}) {
    if (kind == "bulk") return std::make_unique<BulkFileEnumerator>(std::move(skip));
    return std::make_unique<FileEnumerator>(std::move(skip));
}

class WalkerTest : public ::testing::TestWithParam<std::string> {};

// A tree with every kind of entry: the walk visits exactly what find lists,
// each once, without following links, with folders at 0 bytes.
TEST_P(WalkerTest, VisitsEveryEntryFindListsAndFollowsNoLink) {
    TempDir dir;
    // Paths are compared as plain strings and a root that is itself a link is refused, so the root
    // is resolved before anything is built on it.
    const auto root = fs::canonical(dir.path()).string();
    test::buildMixedTree(root, 2000);
    const auto facts = test::findFacts(root);

    const auto walk = walkWith(*make(GetParam()), root);
    EXPECT_TRUE(walk.failures.empty());
    EXPECT_EQ(walk.visits, static_cast<int>(facts.paths.size()));
    std::set<std::string> paths;
    for (const auto& [path, _] : walk.entries) paths.insert(path);
    EXPECT_EQ(paths, facts.paths);

    // Two names of one file in different folders must carry the same identifier. The link count of
    // 3 includes a further name that is not looked up here.
    const auto& linkedA = walk.entries.at(root + "/docs/linked");
    const auto& linkedB = walk.entries.at(root + "/nested/a/linked-too");
    EXPECT_EQ(linkedA.fileResourceIdentifier, linkedB.fileResourceIdentifier);
    EXPECT_EQ(linkedA.fileResourceIdentifier.size(), 16u);
    EXPECT_EQ(linkedA.linkCount, 3);

    // The entry describes the link itself, so it is neither a folder nor a regular file even
    // though its target is a folder.
    const auto& folderLink = walk.entries.at(root + "/docs/link-to-folder");
    EXPECT_FALSE(folderLink.isDirectory);
    EXPECT_FALSE(folderLink.isRegularFile);
    EXPECT_FALSE(walk.entries.contains(root + "/docs/link-to-folder/a"));

    for (const auto& [path, entry] : walk.entries) {
        if (entry.isDirectory) {
            EXPECT_EQ(entry.allocSize, 0) << path;
            EXPECT_EQ(entry.size, 0) << path;
        }
    }
    const auto& fifo = walk.entries.at(root + "/special/fifo");
    EXPECT_FALSE(fifo.isRegularFile || fifo.isDirectory);
    // The length is 67,108,864 bytes, but less than 1,048,576 may be allocated, so allocSize has
    // to come from the space used on disk and not from the length. The temporary folder must be on
    // a file system that supports holes.
    const auto& sparse = walk.entries.at(root + "/nested/sparse.bin");
    EXPECT_EQ(sparse.size, 64LL * 1024 * 1024);
    EXPECT_LT(sparse.allocSize, 1024 * 1024);
    // The literal is split because a hex escape takes every hex digit that follows, and the "f" of
    // "folder" is one. The byte 0xff is not valid UTF-8, so names have to pass through as raw
    // bytes.
    EXPECT_TRUE(walk.entries.contains(root + "/special/bad\xff"
                                             "folder/inside.txt"));
    EXPECT_TRUE(walk.entries.contains(root + "/special/line\nfeed.txt"));
}

TEST_P(WalkerTest, SkippedFolderLeavesOutItsSubtreeButNotLookalikes) {
    TempDir dir;
    const auto root = fs::canonical(dir.path()).string();
    test::writeFile(root + "/keep/a.txt", "a");
    test::writeFile(root + "/skip/b.txt", "b");
    test::writeFile(root + "/skip/deeper/c.txt", "c");
    test::writeFile(root + "/skipped/d.txt", "d");
    test::writeFile(root + "/file-named-skip", "e");

    // The skip entry is given with a trailing slash and still removes the folder itself as well as
    // its contents. Matching goes by whole path components: "/skipped" begins with the same
    // letters as "/skip" and stays.
    const auto walk = walkWith(*make(GetParam(), ScanSkipList({root + "/skip/"})), root);
    std::set<std::string> paths;
    for (const auto& [path, _] : walk.entries) paths.insert(path);
    EXPECT_EQ(paths, (std::set<std::string>{root + "/keep", root + "/keep/a.txt", root + "/skipped",
                                            root + "/skipped/d.txt", root + "/file-named-skip"}));
}

TEST_P(WalkerTest, StopBeforeTheFirstEntryVisitsNothing) {
    TempDir dir;
    test::writeFile(dir / "a.txt", "a");
    test::writeFile(dir / "b/c.txt", "c");
    // A stop is not a failure, so the walk ends with both results empty.
    const auto walk = walkWith(*make(GetParam()), dir.path().string(), [] { return true; });
    EXPECT_EQ(walk.visits, 0);
    EXPECT_TRUE(walk.failures.empty());
}

// A root that is a file, a link to a folder or missing is reported once and
// nothing is visited.
TEST_P(WalkerTest, UnwalkableRootsAreReported) {
    TempDir dir;
    test::writeFile(dir / "file.txt", "x");
    fs::create_directories(dir / "folder/inner");
    fs::create_symlink(dir / "folder", dir / "link");
    // The link leads to a real folder, so ENOTDIR for it shows that the root was not followed.
    const std::vector<std::pair<std::string, int>> cases{
        {(dir / "file.txt").string(), ENOTDIR},
        {(dir / "link").string(), ENOTDIR},
        {(dir / "missing").string(), ENOENT},
    };
    for (const auto& [root, code] : cases) {
        const auto walk = walkWith(*make(GetParam()), root);
        EXPECT_EQ(walk.visits, 0) << root;
        // Must be an ASSERT, since the lines below index the first failure.
        ASSERT_EQ(walk.failures.size(), 1u) << root;
        EXPECT_EQ(walk.failures[0].first, root);
        EXPECT_EQ(walk.failures[0].second, code) << root;
    }
}

TEST_P(WalkerTest, SingleEntryReads) {
    TempDir dir;
    test::writeFile(dir / "file.txt", std::string(100, 'x'));
    fs::create_directories(dir / "folder");
    const auto walker = make(GetParam());
    int reports = 0;
    // Shared by all the reads below: the count must stay at 1 after the two that succeed, and any
    // other error code fails at once.
    const WalkFailureHandler count = [&](const std::string&, const std::error_code& e) {
        ++reports;
        EXPECT_EQ(e.value(), ENOENT);
    };
    EXPECT_FALSE(walker->entry((dir / "missing").string(), count));
    EXPECT_EQ(reports, 1);

    const auto file = walker->entry((dir / "file.txt").string(), count);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size, 100);
    EXPECT_TRUE(file->isRegularFile);
    EXPECT_EQ(file->url(), (dir / "file.txt").string());
    const auto folder = walker->entry((dir / "folder").string(), count);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->allocSize, 0);
    // A folder's url ends in a slash, a file's does not.
    EXPECT_EQ(folder->url(), (dir / "folder").string() + "/");
    EXPECT_EQ(reports, 1);
}

// A folder that takes several directory reads, then folders smaller and
// larger than the one before them, nested and side by side: every entry is
// visited once, with the facts a single-entry read of its path gives.
TEST_P(WalkerTest, FoldersOfEverySizeGiveEachEntryOnceWithItsOwnFacts) {
    TempDir dir;
    const auto root = fs::canonical(dir.path()).string();
    const std::string longName(60, 'n');
    // The names are 61 to 64 characters long, over 360,000 bytes in total. Files 0, 7, 14 and so
    // on hold one byte and the rest are empty, so facts taken from a neighbouring entry would show
    // as a wrong size.
    for (int i = 0; i < 6000; ++i) test::writeFile(root + "/big/" + longName + std::to_string(i), i % 7 ? "" : "x");
    test::writeFile(root + "/big/inner/one", "1");
    test::writeFile(root + "/big/inner/two", "22");
    fs::create_directories(root + "/big/inner/empty");
    test::writeFile(root + "/after/a", "a");
    for (int i = 0; i < 40; ++i) test::writeFile(root + "/after/deeper/f" + std::to_string(i), "f");
    fs::create_directories(root + "/last");
    const auto facts = test::findFacts(root);

    const auto walker = make(GetParam());
    const auto walk = walkWith(*walker, root);
    EXPECT_TRUE(walk.failures.empty());
    EXPECT_EQ(walk.visits, static_cast<int>(facts.paths.size()));
    std::set<std::string> paths;
    for (const auto& [path, entry] : walk.entries) {
        paths.insert(path);
        // An empty result never equals an entry, so a single read that fails is caught here too,
        // even without a failure handler.
        EXPECT_EQ(walker->entry(path, {}), entry) << path;
    }
    EXPECT_EQ(paths, facts.paths);
}

// The strings must match what make expects; each TEST_P above runs once for either.
INSTANTIATE_TEST_SUITE_P(BothWalkers, WalkerTest, ::testing::Values("bulk", "fileManager"));

TEST(BulkFileEnumerator, EntriesDirectlyUnderSlashHaveOneLeadingSlash) {
    std::vector<std::string> paths;
    BulkFileEnumerator::Listing listing = BulkFileEnumerator::listing("/", ScanSkipList::none(), {});
    ASSERT_TRUE(listing.succeeded());
    for (const auto& listed : *listing.entries) {
        // With position 0, rfind looks at the start only. The folder "/" already ends in a slash,
        // so joining with another one would give "//proc" instead of "/proc".
        EXPECT_EQ(listed.entry.path.rfind("//", 0), std::string::npos) << listed.entry.path;
        // A second slash would mean an entry from below the top level.
        EXPECT_EQ(listed.entry.path.find('/', 1), std::string::npos) << listed.entry.path;
    }
}

TEST(BulkFileEnumerator, ListingOfOneFolder) {
    TempDir dir;
    fs::create_directories(dir / "empty");
    fs::create_directories(dir / "full/sub");
    fs::create_directories(dir / "full/skipme");
    test::writeFile(dir / "full/f.txt", "f");

    int reports = 0;
    const WalkFailureHandler count = [&](const std::string&, const std::error_code&) { ++reports; };
    const auto empty = BulkFileEnumerator::listing((dir / "empty").string(), ScanSkipList::none(), count);
    ASSERT_TRUE(empty.succeeded());
    // An empty folder succeeds with an empty list, which keeps it apart from a folder that could
    // not be read.
    EXPECT_TRUE(empty.entries->empty());

    const auto missing = BulkFileEnumerator::listing((dir / "missing").string(), ScanSkipList::none(), count);
    EXPECT_FALSE(missing.succeeded());
    EXPECT_EQ(missing.errorCode, ENOENT);
    EXPECT_EQ(reports, 1);

    // A skipped folder is absent from the listing altogether, not listed with descend set to
    // false.
    const auto full = BulkFileEnumerator::listing((dir / "full").string(),
                                                  ScanSkipList({(dir / "full/skipme").string()}), count);
    ASSERT_TRUE(full.succeeded());
    std::map<std::string, bool> descend;
    for (const auto& listed : *full.entries) descend[fs::path(listed.entry.path).filename()] = listed.descend;
    EXPECT_EQ(descend, (std::map<std::string, bool>{{"sub", true}, {"f.txt", false}}));
}

TEST(BulkFileEnumerator, MountPointIsVisitedButNotEntered) {
    // /proc is a mount point on every Linux system; walking "/" must list it
    // without descending. Checked through a listing to keep the test small.
    const auto listing = BulkFileEnumerator::listing("/", ScanSkipList::none(), {});
    ASSERT_TRUE(listing.succeeded());
    bool sawProc = false;
    for (const auto& listed : *listing.entries) {
        if (listed.entry.path == "/proc") {
            sawProc = true;
            EXPECT_TRUE(listed.entry.isDirectory);
            // Being a folder and being entered are separate facts: descend alone holds the walk
            // back at a mount point.
            EXPECT_FALSE(listed.descend);
        }
    }
    // Without /proc the checks in the loop never run, so the test reports a skip instead of
    // passing with nothing checked.
    if (!sawProc) GTEST_SKIP() << "no /proc mount here";
}

}  // namespace
}  // namespace velmora

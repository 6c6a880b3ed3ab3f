// The index reads of unused detection on a folder that velmora-scan really
// walked: the rollup-backed answers, the fallback to the scan's records, and
// the reads straight from the records.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "TestSupport.hpp"
#include "Unused/UnusedIndex.hpp"
#include "TestBuildPaths.hpp"

namespace fs = std::filesystem;

namespace velmora {
namespace {

using test::allocated;
using test::fileBytesBelow;
using test::setModified;

// The scan stores its records under this id and the reads ask for it; another id finds nothing in
// the same database.
const std::string scanId = "unused-scan";

// Gives the date in the form the database stores, so it can be compared directly with a column
// read by plain SQL. The word "none" for a missing date matches what the aggregate comparison
// returns for NULL.
std::string dateText(const std::optional<UnusedDate>& date) {
    if (!date) return "none";
    return StoredDateCodec::text(std::chrono::time_point_cast<std::chrono::microseconds>(*date));
}

// Keyed by path, so two answers can be compared without regard to their order. With foldersOnly
// set, files are left out.
std::map<std::string, std::int64_t> sizesByPath(const std::vector<UnusedIndexEntry>& entries,
                                                bool foldersOnly) {
    std::map<std::string, std::int64_t> sizes;
    for (const auto& e : entries) {
        if (!foldersOnly || e.isDirectory) sizes[e.path] = e.allocSize;
    }
    return sizes;
}

// Unlike the map above, this keeps the order of the answer, for the tests that check it.
std::vector<std::string> paths(const std::vector<UnusedIndexEntry>& entries) {
    std::vector<std::string> result;
    for (const auto& e : entries) result.push_back(e.path);
    return result;
}

// Tells which way a read went: 0 means no rollup build is recorded, 1 that one has been.
std::int64_t rollupBuilds(IndexStore& store) {
    return test::countOf(store.pool(), "SELECT COUNT(*) FROM dir_rollup_builds");
}

// A home folder with a project whose build folders nest, build folders in
// places the search leaves out, git markers of every form, and files whose
// dates tell which ones the newest-modification read looks at.
class UnusedIndexOnScan : public ::testing::Test {
protected:
    // Runs once for the whole suite. The files are written first, then dated, then scanned; the
    // scan has to come last because its records hold the sizes and dates that the tests compare
    // with.
    static void SetUpTestSuite() {
        dir_ = new test::TempDir();
        home_ = test::realPath(*dir_ / "home");
        const fs::path home = home_;
        const fs::path p = home / "p";
        test::writeFile(p / "app" / "node_modules" / "lib.js", std::string(40'000, 'a'));
        // Sits inside the outer node_modules, so its bytes count towards the outer folder and it
        // must not be listed as a build folder of its own.
        test::writeFile(p / "app" / "node_modules" / "dep" / "node_modules" / "inner.js",
                        std::string(9'000, 'b'));
        test::writeFile(p / "app" / "package.json", "{}");
        test::writeFile(p / "src" / "main.c", std::string(3'000, 'c'));
        test::writeFile(p / ".DS_Store", "ds");
        test::writeFile(p / ".git" / "HEAD", "ref: refs/heads/main\n");
        // A build folder by name, but inside .git, where neither the folder search nor the
        // newest-modification read may pick it up.
        test::writeFile(p / ".git" / "node_modules" / "odd.js", std::string(30'000, 'g'));
        test::writeFile(p / ".github" / "workflows" / "ci.yml", "on: push\n");
        // The name ends in ".git" without being ".git", which catches a marker search that
        // compares only the end of the path.
        test::writeFile(p / "x.git" / "config", "[core]\n");
        // Here .git is a file, the second form a marker can take.
        test::writeFile(home / "w" / ".git", "gitdir: /elsewhere\n");
        test::writeFile(home / "w" / "build" / "out.o", std::string(5'000, 'o'));
        // This and the next two build folders are larger than w/build, so they would show in the
        // folder search if Library, hidden or app folders were not left out.
        test::writeFile(home / "Library" / "x" / "node_modules" / "l.js", std::string(30'000, 'l'));
        test::writeFile(home / ".cache" / "node_modules" / "h.js", std::string(30'000, 'h'));
        test::writeFile(home / "Tool.app" / "node_modules" / "t.js", std::string(30'000, 't'));
        for (int i = 0; i < 3; ++i) test::writeFile(home / "docs" / ("f" + std::to_string(i) + ".txt"), "x");

        // The dates climb so that each newer file is one that a certain rule leaves out. A read
        // that misses a rule returns a later date, and the date itself tells which file slipped
        // through.
        setModified(p / "src" / "main.c", 1'600'000'000);                   // 2020-09-13 12:26:40
        setModified(p / "app" / "package.json", 1'650'000'000);             // 2022-04-15 05:20:00
        setModified(p / "app" / "node_modules" / "lib.js", 1'700'000'000);  // newer, in a build folder
        setModified(p / ".DS_Store", 1'710'000'000);                        // newer, not work
        setModified(p / ".git" / "HEAD", 1'720'000'000);                    // newer, inside .git
        setModified(p / ".git" / "node_modules" / "odd.js", 1'720'000'000);
        setModified(p / "app" / "node_modules" / "dep" / "node_modules" / "inner.js", 1'690'000'000);
        setModified(p / ".github" / "workflows" / "ci.yml", 1'500'000'000);
        setModified(p / "x.git" / "config", 1'500'000'000);

        database_ = *dir_ / "index.sqlite";
        // The index is filled by the real program, not by hand-written rows, so the tests also
        // cover the form in which it stores paths, sizes and dates.
        const auto result = test::runProgram(
            VELMORA_SCAN_BINARY, {"scan", home.string(), "--db", database_.string(), "--scan-id", scanId});
        ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
        // Works on the records just stored, under the same id and in the same database, so it has
        // to follow the scan.
        const auto classified = test::runProgram(
            VELMORA_SCAN_BINARY, {"classify", "--scan-id", scanId, "--db", database_.string()});
        ASSERT_EQ(classified.exitCode, 0) << classified.out << classified.err;
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    // Each test reads a fresh copy of the scanned index, so rollups one test
    // builds are not there for the next.
    void SetUp() override {
        fs::copy_file(database_, copy_ / "index.sqlite");
        store_ = std::make_unique<IndexStore>(copy_ / "index.sqlite");
        index_ = std::make_unique<UnusedIndex>(*store_);
    }

    static inline test::TempDir* dir_ = nullptr;
    static inline std::string home_;
    static inline fs::path database_;
    // Members are destroyed in reverse order: the index, then the store it was built on, then this
    // folder with the database file in it. Keep the three in this order.
    test::TempDir copy_;
    std::unique_ptr<IndexStore> store_;
    std::unique_ptr<UnusedIndex> index_;
};

// Both build folders are found in one call, the larger first. The nested node_modules is absent
// from the list but present in the size of the outer one.
TEST_F(UnusedIndexOnScan, BuildFoldersAreTheOutermostOnesOutsideHiddenLibraryAndAppFolders) {
    const std::set<std::string> names = {"node_modules", "build"};
    const auto folders = index_->unusedFolders(scanId, names, home_, 0, 100);
    const fs::path home = home_;
    EXPECT_EQ(paths(folders), (std::vector<std::string>{(home / "p/app/node_modules").string(),
                                                        (home / "w/build").string()}));
    // The expected size is measured on disk, so this check does not depend on the rollups or the
    // records.
    EXPECT_EQ(folders[0].allocSize, fileBytesBelow(home / "p/app/node_modules"));
    EXPECT_TRUE(folders[0].isDirectory);
    EXPECT_TRUE(folders[0].modifiedAt);

    // The size floor is inclusive; the limit cuts the largest-first list.
    const auto exact = index_->unusedFolders(scanId, names, home_, folders[0].allocSize, 100);
    EXPECT_EQ(paths(exact), (std::vector<std::string>{folders[0].path}));
    // One byte above the size of the largest folder, so nothing is left.
    EXPECT_EQ(index_->unusedFolders(scanId, names, home_, folders[0].allocSize + 1, 100).size(), 0u);
    EXPECT_EQ(paths(index_->unusedFolders(scanId, names, home_, 0, 1)),
              (std::vector<std::string>{folders[0].path}));
    // A limit of 0 means no folders, not an unlimited search.
    EXPECT_TRUE(index_->unusedFolders(scanId, names, home_, 0, 0).empty());
    // With "/" as home no path qualifies: none begins with "//".
    EXPECT_TRUE(index_->unusedFolders(scanId, names, "/", 0, 100).empty());
}

// The same three questions are asked twice, first with rollups and then without, and the answers
// must agree with each other and with the disk.
TEST_F(UnusedIndexOnScan, RollupsAndTheFallbackAgreeOnFolderSizes) {
    const fs::path home = home_;
    const auto viaRollups = index_->unusedChildren(scanId, (home / "p").string());
    const auto entryViaRollups = index_->unusedEntry(scanId, (home / "p" / "app").string());
    const auto foldersViaRollups = index_->unusedFolders(scanId, {"node_modules", "build"}, home_, 0, 100);
    // Three reads and one build: the first read made it and the others used it.
    ASSERT_EQ(rollupBuilds(*store_), 1);

    // With the build gone and every new build refused, no read can use
    // rollups: each falls back to the scan's records.
    store_->write([](SQLiteDatabase& db) {
        db.run("DELETE FROM dir_rollups");
        db.run("DELETE FROM dir_rollup_builds");
        // Deleting the build alone would not do, since the next read would make a new one. The
        // trigger aborts each insert into the builds table, which keeps the reads on the fallback.
        db.run(
            "CREATE TRIGGER refuse_builds BEFORE INSERT ON dir_rollup_builds BEGIN SELECT RAISE(ABORT, "
            "'refused'); END");
    });
    const auto streamed = index_->unusedChildren(scanId, (home / "p").string());
    const auto entryStreamed = index_->unusedEntry(scanId, (home / "p" / "app").string());
    const auto foldersStreamed = index_->unusedFolders(scanId, {"node_modules", "build"}, home_, 0, 100);

    EXPECT_EQ(sizesByPath(viaRollups, true), sizesByPath(streamed, true));
    // Comparing the two ways would miss an error they share, so the folder sizes are also checked
    // against the disk. The .DS_Store file does not appear because only folders are compared here.
    EXPECT_EQ(sizesByPath(streamed, true),
              (std::map<std::string, std::int64_t>{
                  {(home / "p/.git").string(), fileBytesBelow(home / "p/.git")},
                  {(home / "p/.github").string(), fileBytesBelow(home / "p/.github")},
                  {(home / "p/app").string(), fileBytesBelow(home / "p/app")},
                  {(home / "p/src").string(), fileBytesBelow(home / "p/src")},
                  {(home / "p/x.git").string(), fileBytesBelow(home / "p/x.git")}}));
    // Files too: a small folder's payload names all of them.
    EXPECT_EQ(sizesByPath(viaRollups, false), sizesByPath(streamed, false));
    ASSERT_TRUE(entryViaRollups && entryStreamed);
    EXPECT_EQ(*entryViaRollups, *entryStreamed);
    EXPECT_EQ(entryStreamed->allocSize, fileBytesBelow(home / "p/app"));
    // Whole entries are compared, so order, dates and flags must match as well as sizes.
    EXPECT_EQ(foldersViaRollups, foldersStreamed);
    // Still no build, which proves that the second set of answers did not come from new rollups.
    EXPECT_EQ(rollupBuilds(*store_), 0);
}

TEST_F(UnusedIndexOnScan, ADamagedRollupRecordSendsTheReadToTheRecords) {
    const fs::path home = home_;
    // This read also builds the rollups. Without it the table would be empty and the update below
    // would damage nothing.
    const auto before = index_->unusedChildren(scanId, (home / "p").string());
    const auto entryBefore = index_->unusedEntry(scanId, (home / "p/app").string());
    // The payloads are overwritten but the build row stays, so the build still looks current and
    // the damage comes to light only when a payload is decoded.
    store_->write([](SQLiteDatabase& db) { db.run("UPDATE dir_rollups SET payload = x'00'"); });
    EXPECT_EQ(sizesByPath(index_->unusedChildren(scanId, (home / "p").string()), false),
              sizesByPath(before, false));
    EXPECT_EQ(index_->unusedEntry(scanId, (home / "p/app").string()), entryBefore);
    EXPECT_EQ(rollupBuilds(*store_), 1);
}

TEST_F(UnusedIndexOnScan, EntriesOfFilesFoldersAndMissingPaths) {
    const fs::path home = home_;
    const auto file = index_->unusedEntry(scanId, (home / "p/src/main.c").string());
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->isDirectory);
    // Compared with the space the file takes on disk, which can differ from the 3,000 bytes of its
    // content.
    EXPECT_EQ(file->allocSize, allocated(home / "p/src/main.c"));
    EXPECT_EQ(dateText(file->modifiedAt), "2020-09-13 12:26:40.000");

    // A trailing slash reads the same folder.
    const auto folder = index_->unusedEntry(scanId, (home / "p").string() + "///");
    ASSERT_TRUE(folder);
    // The path comes back without the slashes, in the form the records use.
    EXPECT_EQ(folder->path, (home / "p").string());
    EXPECT_TRUE(folder->isDirectory);
    EXPECT_EQ(folder->allocSize, fileBytesBelow(home / "p"));

    EXPECT_FALSE(index_->unusedEntry(scanId, (home / "nothing").string()));
    // The folder exists in the index, but under a different scan.
    EXPECT_FALSE(index_->unusedEntry("another-scan", (home / "p").string()));
    // A file has no children; the answer is an empty list and not an error.
    EXPECT_TRUE(index_->unusedChildren(scanId, (home / "p/src/main.c").string()).empty());
}

// Two markers count, the folder p/.git and the file w/.git. The folders .github and x.git resemble
// them but must not match.
TEST_F(UnusedIndexOnScan, GitMarkersAreFoldersAndFilesNamedDotGitOnly) {
    const fs::path home = home_;
    auto markers = index_->unusedGitMarkers(scanId, home_);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].path, (home / "p/.git").string());
    EXPECT_TRUE(markers[0].isDirectory);
    EXPECT_EQ(markers[1].path, (home / "w/.git").string());
    EXPECT_FALSE(markers[1].isDirectory);
    for (const auto& marker : markers) {
        // Markers say where a repository is and whether the marker is a folder. The size stays 0
        // even for p/.git, which does hold files.
        EXPECT_EQ(marker.allocSize, 0);
        EXPECT_FALSE(marker.addedAt);
    }
    // The folder itself is never part of the answer, even when it is a marker.
    EXPECT_TRUE(index_->unusedGitMarkers(scanId, (home / "p/.git").string()).empty());
    // The root already ends in a slash, so adding another to form the search prefix would find
    // nothing; both markers must still turn up.
    EXPECT_EQ(index_->unusedGitMarkers(scanId, "/").size(), 2u);
}

TEST_F(UnusedIndexOnScan, NewestFileModificationIgnoresDSStoreGitAndBuildFolders) {
    const fs::path home = home_;
    const auto newest = index_->unusedNewestFileModification(scanId, (home / "p").string(), {"node_modules"});
    // package.json: main.c is older, lib.js sits in a build folder, .DS_Store
    // is no work and HEAD lies inside .git.
    EXPECT_EQ(dateText(newest), "2022-04-15 05:20:00.000");
    // With no names given, lib.js counts and its 1,700,000,000 becomes the newest. HEAD and
    // .DS_Store are newer still but stay out, since they are ignored whatever names are passed.
    EXPECT_EQ(dateText(index_->unusedNewestFileModification(scanId, (home / "p").string(), {})),
              "2023-11-14 22:13:20.000");
    // Everything below lies in an excluded folder, or the folder itself does.
    EXPECT_FALSE(index_->unusedNewestFileModification(scanId, (home / "p/.git").string(), {}));
    // The excluded name is the searched folder itself, so the rule looks at the whole path and not
    // only at the part below the folder.
    EXPECT_FALSE(index_->unusedNewestFileModification(scanId, (home / "p/app/node_modules").string(),
                                                      {"node_modules"}));
}

// The newest modification read rows out and checks their names itself; it
// answers as the one aggregate statement it stands in for, whatever the
// folder and the names.
TEST_F(UnusedIndexOnScan, NewestFileModificationAnswersAsTheAggregateStatement) {
    const auto byStatement = [&](std::string under, const std::set<std::string>& names) -> std::string {
        while (under.size() > 1 && under.back() == '/') under.pop_back();
        // In ASCII "0" is the character right after "/". The range from "/h/p/" up to "/h/p0"
        // therefore holds exactly the paths below /h/p and leaves out neighbours such as
        // "/h/p.txt" or "/h/pq". The root needs its own bounds, because it already ends in a
        // slash.
        const std::string lower = under == "/" ? "/" : under + "/";
        const std::string upper = under == "/" ? "0" : under + "0";
        std::set<std::string> excluded = names;
        // Added to whatever names the caller gives; the set absorbs it if it is there already.
        excluded.insert(".git");
        // The two substr tests drop files by their last component, a .git file or a .DS_Store.
        // They are separate from the name tests, which need a slash on both sides and so match
        // folders on the way to a file.
        std::string sql =
            "SELECT MAX(modifiedAt) FROM scan_records INDEXED BY idx_scan_records_scanId_path\n"
            "WHERE path >= ? AND path < ? AND scanId = ? AND isDirectory = 0 AND modifiedAt IS NOT NULL\n"
            "AND substr(path, -5) != '/.git' AND substr(path, -10) != '/.DS_Store'";
        // One placeholder for each excluded name, to be bound below in the same order.
        for (std::size_t i = 0; i < excluded.size(); ++i) sql += " AND instr(path, ?) = 0";
        return store_->read([&](SQLiteDatabase& db) {
            auto st = db.prepare(sql);
            st.bindAll(lower, upper, scanId);
            int index = 3;
            // The three fixed values take positions 1 to 3, so the names begin at 4. The slashes
            // make a name match a whole component: "git" finds neither "/.git/" nor "/x.git/".
            for (const auto& name : excluded) st.bind(++index, "/" + name + "/");
            // An aggregate without matching rows still returns one row, holding NULL, so testing
            // step alone would not notice an empty result.
            if (!st.step() || st.columnIsNull(0)) return std::string("none");
            return st.columnText(0);
        });
    };
    const fs::path home = home_;
    // Includes folders that are themselves excluded, the same home with and without extra slashes,
    // and the root with its special bounds.
    const std::vector<std::string> folders{(home / "p").string(),
                                           (home / "p/app").string(),
                                           (home / "p/.git").string(),
                                           (home / "p/app/node_modules").string(),
                                           home.string(),
                                           home.string() + "///",
                                           "/"};
    // The sets cover a name above the searched folder ("p"), one deep below it ("dep"), names that
    // resemble .git, and one that matches no folder ("git").
    const std::vector<std::set<std::string>> nameSets{{},        {"node_modules"}, {"node_modules", "app"},
                                                      {"p"},     {"dep"},          {".github"},
                                                      {"x.git"}, {"git"},          {"workflows"}};
    // Seven folders with nine sets give 63 comparisons; the message names the pair that failed.
    for (const auto& folder : folders) {
        for (const auto& names : nameSets) {
            EXPECT_EQ(dateText(index_->unusedNewestFileModification(scanId, folder, names)),
                      byStatement(folder, names))
                << folder << " without " << names.size() << " names, the first "
                << (names.empty() ? "-" : *names.begin());
        }
    }
}

// This overload takes a project folder in place of the home folder, with no size floor or limit.
// The copy inside .git is left out, and so is the one nested in the outer node_modules.
TEST_F(UnusedIndexOnScan, FoldersInsideAProjectAreTheOutermostOutsideGit) {
    const fs::path home = home_;
    const auto inside =
        index_->unusedFolders(scanId, (home / "p").string(), std::set<std::string>{"node_modules"});
    ASSERT_EQ(paths(inside), (std::vector<std::string>{(home / "p/app/node_modules").string()}));
    EXPECT_EQ(inside[0].allocSize, fileBytesBelow(home / "p/app/node_modules"));
    EXPECT_TRUE(inside[0].isDirectory);
}

TEST_F(UnusedIndexOnScan, LargestFilesAreOfTheCategoriesLargestFirst) {
    const std::vector<Category> all(Categories::allCases.begin(), Categories::allCases.end());
    // The limit of 3 is below the number of matches, so the read has to choose the largest ones
    // and not just any three.
    const auto files = index_->unusedLargestFiles(scanId, all, 20'000, 3);
    ASSERT_EQ(files.size(), 3u);
    for (std::size_t i = 0; i + 1 < files.size(); ++i) EXPECT_GE(files[i].allocSize, files[i + 1].allocSize);
    for (const auto& f : files) {
        EXPECT_FALSE(f.isDirectory);
        EXPECT_GE(f.allocSize, 20'000);
    }
    EXPECT_EQ(files[0].path, (fs::path(home_) / "p/app/node_modules/lib.js").string());
    // The five are lib.js with 40,000 bytes and odd.js, l.js, h.js and t.js with 30,000 each.
    // Unlike the folder search, this read does not leave out .git, Library, hidden or app folders.
    EXPECT_EQ(index_->unusedLargestFiles(scanId, all, 20'000, 100).size(), 5u);
    EXPECT_TRUE(index_->unusedLargestFiles(scanId, all, 0, 0).empty());
    EXPECT_TRUE(index_->unusedLargestFiles(scanId, {Category::media}, 0, 10).empty());
    // An empty list of categories matches no file; it does not stand for all of them.
    EXPECT_TRUE(index_->unusedLargestFiles(scanId, {}, 0, 10).empty());
}

// The first value of the pair says whether the rollups are current, the second is the entry. A
// caller can thus tell "not known without a build" (false, empty) from "not in the scan" (true,
// empty).
TEST_F(UnusedIndexOnScan, EntryIfRollupsCurrentNeverBuildsThem) {
    const std::string p = (fs::path(home_) / "p").string();
    const auto before = index_->unusedEntryIfRollupsCurrent(scanId, p);
    EXPECT_FALSE(before.first);
    EXPECT_FALSE(before.second);
    EXPECT_EQ(rollupBuilds(*store_), 0);

    // The ordinary read builds the rollups as a side effect, which makes the next call find them
    // current.
    const auto built = index_->unusedEntry(scanId, p);
    ASSERT_EQ(rollupBuilds(*store_), 1);
    const auto after = index_->unusedEntryIfRollupsCurrent(scanId, p);
    EXPECT_TRUE(after.first);
    ASSERT_TRUE(after.second);
    EXPECT_EQ(*after.second, *built);
    // A current tree and a path the scan does not hold.
    EXPECT_EQ(index_->unusedEntryIfRollupsCurrent(scanId, p + "/missing"),
              std::make_pair(true, std::optional<UnusedIndexEntry>()));

    // New rows make the build stale again.
    store_->write([&](SQLiteDatabase& db) {
        // Copies the record of main.c under a new path. The scan's rows then no longer match those
        // the rollups were built from.
        db.run(
            "INSERT INTO scan_records (path, fileResourceIdentifier, size, allocSize, linkCount, "
            "mayShareBlocks, modifiedAt, isDirectory, isRegularFile, scanId) "
            "SELECT path || '-copy', fileResourceIdentifier, size, allocSize, linkCount, mayShareBlocks, "
            "modifiedAt, isDirectory, isRegularFile, scanId FROM scan_records WHERE scanId = ? AND path = ?",
            scanId, p + "/src/main.c");
    });
    EXPECT_FALSE(index_->unusedEntryIfRollupsCurrent(scanId, p).first);
    // Still the one old build: the call reported it as stale and did not replace it.
    EXPECT_EQ(rollupBuilds(*store_), 1);
}

// Failing to save rollups must not fail the read. The test holds the write lock, reads, releases
// the lock and reads again; the two answers must be equal although only the second could build.
TEST_F(UnusedIndexOnScan, ARefreshThatCannotWriteStillAnswersFully) {
    const fs::path home = home_;
    // Another connection holds the write lock for the whole read: the
    // rollup build waits out the busy time-out, fails, and the records answer.
    SQLiteDatabase other((copy_ / "index.sqlite").string(), SQLiteDatabase::Mode::readWrite,
                         std::chrono::milliseconds(0));
    // Takes the write lock at once, where a plain BEGIN would wait for the first write. Other
    // connections can still read, which the fallback needs.
    other.run("BEGIN IMMEDIATE");
    const auto children = index_->unusedChildren(scanId, (home / "p").string());
    // Has to come before the second read, which would otherwise be refused its build as well.
    other.run("ROLLBACK");
    EXPECT_EQ(rollupBuilds(*store_), 0);
    // This second read runs with the lock free, so it makes the build that the next line counts.
    EXPECT_EQ(sizesByPath(children, false),
              sizesByPath(index_->unusedChildren(scanId, (home / "p").string()), false));
    EXPECT_EQ(rollupBuilds(*store_), 1);
}

}  // namespace
}  // namespace velmora

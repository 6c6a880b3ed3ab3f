#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "Model/ScanRootPath.hpp"
#include "Platform/CancellationError.hpp"
#include "ScanEngine/BulkFileEnumerator.hpp"
#include "ScanEngine/HardLinkDeduper.hpp"
#include "ScanEngine/ScanEngine.hpp"
#include "ScanTreeFixture.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Everything one scan handed out, collected under a lock (parallel walks call
// from several threads).
struct Collected {
    std::mutex lock;
    std::map<std::string, ScanRecord> records;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> duplicates;
    std::vector<std::string> failures;
    std::vector<ScanProgress> progress;
    std::set<std::thread::id> threads;
};

void runScan(Collected& c, const std::string& root, ScanParallelism parallelism,
             ScanWalker walker = ScanWalker::bulk, ScanSkipList skip = {}, bool stopsOnCancel = false,
             std::stop_token stop = {}) {
    ScanEngine engine("scan-1", parallelism, walker, std::move(skip), [&](const ScanProgress& p) {
        std::lock_guard g(c.lock);
        c.progress.push_back(p);
    });
    engine.scan(
        root, stopsOnCancel, stop,
        [&](const std::string& path, const std::error_code&) {
            std::lock_guard g(c.lock);
            c.failures.push_back(path);
        },
        [&](const std::string& path, const std::vector<std::uint8_t>& id) {
            std::lock_guard g(c.lock);
            c.duplicates.emplace_back(path, id);
        },
        [&](ScanRecord&& record) {
            std::lock_guard g(c.lock);
            c.threads.insert(std::this_thread::get_id());
            EXPECT_TRUE(c.records.emplace(record.path, std::move(record)).second);
        });
}

// The entries a scan accounted for: records and extra hard-link names alike,
// with the allocated size of the record behind each name.
std::map<std::string, std::int64_t> accounted(Collected& c) {
    std::map<std::string, std::int64_t> result;
    std::map<std::vector<std::uint8_t>, std::int64_t> sizeById;
    for (const auto& [path, r] : c.records) {
        result[path] = r.allocSize;
        sizeById[r.fileResourceIdentifier] = r.allocSize;
    }
    for (const auto& [path, id] : c.duplicates) result[path] = sizeById.at(id);
    return result;
}

class ScanModes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir();
        root_ = fs::canonical(dir_->path()).string();
        test::buildMixedTree(root_, 3000);
        facts_ = new test::FindFacts(test::findFacts(root_));
    }
    static void TearDownTestSuite() {
        delete facts_;
        delete dir_;
    }
    static TempDir* dir_;
    static std::string root_;
    static test::FindFacts* facts_;
};
TempDir* ScanModes::dir_ = nullptr;
std::string ScanModes::root_;
test::FindFacts* ScanModes::facts_ = nullptr;

// Sequential and parallel walks with either walker record the same entries
// with the same sizes; hard links are recorded once, the other names reported.
TEST_F(ScanModes, EveryModeAndWalkerAccountsForTheSameEntries) {
    std::optional<std::map<std::string, std::int64_t>> first;
    for (const auto walker : {ScanWalker::bulk, ScanWalker::fileManager}) {
        for (const auto parallelism : {ScanParallelism::sequential(), ScanParallelism::automatic()}) {
            Collected c;
            runScan(c, root_, parallelism, walker);
            SCOPED_TRACE(std::string(rawValue(walker)) +
                         (parallelism.isSequential() ? " sequential" : " parallel"));
            EXPECT_TRUE(c.failures.empty());
            EXPECT_EQ(static_cast<long long>(c.records.size()), facts_->expectedRecords());
            EXPECT_EQ(c.duplicates.size(), 2u);
            std::int64_t allocated = 0;
            for (const auto& [path, r] : c.records) {
                allocated += r.allocSize;
                EXPECT_EQ(r.scanId, "scan-1");
                EXPECT_FALSE(r.id || r.category || r.bundleId || r.lensTags);
            }
            EXPECT_EQ(allocated, facts_->allocatedBytes);
            const auto all = accounted(c);
            std::set<std::string> paths;
            for (const auto& [p, _] : all) paths.insert(p);
            EXPECT_EQ(paths, facts_->paths);
            if (!first) {
                first = all;
            } else {
                EXPECT_EQ(all, *first);
            }
        }
    }
}

TEST_F(ScanModes, ParallelProgressCountsOnlyEntriesBelowTopLevelFolders) {
    Collected c;
    runScan(c, root_, ScanParallelism::automatic());
    ASSERT_FALSE(c.progress.empty());
    long long topLevel = 0;
    for (const auto& [path, _] : c.records) {
        if (fs::path(path).parent_path() == root_) ++topLevel;
    }
    EXPECT_EQ(c.progress.back().filesIndexed, static_cast<long long>(c.records.size()) - topLevel);
    for (std::size_t i = 1; i < c.progress.size(); ++i) {
        EXPECT_LE(c.progress[i - 1].filesIndexed, c.progress[i].filesIndexed);
    }
}

TEST(ScanEngine, SequentialProgressEvery500AndAtTheEnd) {
    TempDir dir;
    for (int i = 0; i < 1200; ++i) test::writeFile(dir / ("f" + std::to_string(i)), "");
    Collected c;
    runScan(c, dir.path().string(), ScanParallelism::sequential());
    std::vector<long long> files;
    for (const auto& p : c.progress) files.push_back(p.filesIndexed);
    EXPECT_EQ(files, (std::vector<long long>{500, 1000, 1200}));
}

TEST(ScanEngine, RootsWithoutEntries) {
    TempDir dir;
    fs::create_directories(dir / "empty");
    test::writeFile(dir / "one/file.txt", "x");
    for (const auto parallelism : {ScanParallelism::sequential(), ScanParallelism::automatic()}) {
        Collected empty;
        runScan(empty, (dir / "empty").string(), parallelism);
        EXPECT_TRUE(empty.records.empty());
        EXPECT_EQ(empty.progress, (std::vector<ScanProgress>{{0, 0}}));

        Collected one;
        runScan(one, (dir / "one").string(), parallelism);
        ASSERT_EQ(one.records.size(), 1u);
        EXPECT_TRUE(one.records.contains(fs::canonical(dir / "one/file.txt").string()));
    }
}

TEST(ScanEngine, RootCoveredBySkipListReportsOnceAndVisitsNothing) {
    TempDir dir;
    test::writeFile(dir / "skipped/inner/file.txt", "x");
    fs::create_symlink(dir / "skipped/inner", dir / "alias");
    const ScanSkipList skip({fs::canonical(dir / "skipped").string()});
    for (const auto& root : {dir / "skipped/inner", dir / "alias"}) {
        Collected c;
        runScan(c, root.string(), ScanParallelism::automatic(), ScanWalker::bulk, skip);
        EXPECT_TRUE(c.records.empty());
        EXPECT_EQ(c.progress, (std::vector<ScanProgress>{{0, 0}}));
    }
}

TEST(ScanEngine, ParallelSkipsListedTopLevelFoldersButNeverFiles) {
    TempDir dir;
    const auto root = fs::canonical(dir.path()).string();
    test::writeFile(root + "/skipme/inner.txt", "x");
    test::writeFile(root + "/keep/inner.txt", "x");
    test::writeFile(root + "/file.txt", "x");
    Collected c;
    runScan(c, root, ScanParallelism::automatic(), ScanWalker::bulk,
            ScanSkipList({root + "/skipme", root + "/file.txt"}));
    std::set<std::string> paths;
    for (const auto& [p, _] : c.records) paths.insert(p);
    EXPECT_EQ(paths, (std::set<std::string>{root + "/keep", root + "/keep/inner.txt", root + "/file.txt"}));
}

// A root reached through a symbolic link is scanned under its real path, so
// all paths of one scan have one spelling in both modes.
TEST(ScanEngine, RootThroughSymbolicLinkIsMadeCanonicalOnce) {
    TempDir dir;
    const auto real = fs::canonical(dir.path()) / "real";
    test::writeFile(real / "top/inner.txt", "x");
    test::writeFile(real / "file.txt", "x");
    fs::create_symlink(real, dir / "via-link");
    for (const auto parallelism : {ScanParallelism::sequential(), ScanParallelism::automatic()}) {
        Collected c;
        runScan(c, (dir / "via-link").string() + "/", parallelism);
        std::set<std::string> paths;
        for (const auto& [p, _] : c.records) paths.insert(p);
        EXPECT_EQ(paths, (std::set<std::string>{real / "top", real / "top/inner.txt", real / "file.txt"}));
    }
}

TEST(ScanEngine, ParallelRootThatCannotBeListedThrows) {
    TempDir dir;
    Collected c;
    EXPECT_THROW(runScan(c, (dir / "missing").string(), ScanParallelism::automatic()), std::system_error);
    EXPECT_TRUE(c.records.empty());
    EXPECT_TRUE(c.progress.empty());
}

TEST(ScanEngine, CancelledScanFinishesTopLevelFilesThenThrows) {
    TempDir dir;
    const auto root = fs::canonical(dir.path()).string();
    for (int i = 0; i < 20; ++i) test::writeFile(root + "/d" + std::to_string(i) + "/f.txt", "x");
    test::writeFile(root + "/top.txt", "x");
    std::stop_source source;
    source.request_stop();
    Collected c;
    EXPECT_THROW(
        runScan(c, root, ScanParallelism::parallel(2), ScanWalker::bulk, {}, true, source.get_token()),
        CancellationError);
    EXPECT_TRUE(c.records.contains(root + "/top.txt"));
    EXPECT_FALSE(c.progress.empty());
    // Only the first window of folders started; their walks stopped at once.
    EXPECT_LE(c.records.size(), 3u);

    // Without stopsOnCancel the request is ignored.
    Collected all;
    runScan(all, root, ScanParallelism::parallel(2), ScanWalker::bulk, {}, false, source.get_token());
    EXPECT_EQ(all.records.size(), 41u);
}

// A root with 200,000 entries of its own: a stop asked for before the walk
// ends its listing within a few thousand entries, so the top-level files
// recorded after a stop stay few.
TEST(ScanEngine, AStopEndsTheListingOfAHugeRoot) {
    constexpr int kEntries = 200000;
    TempDir dir;
    const auto root = fs::canonical(dir.path()).string();
    for (int i = 0; i < kEntries; ++i) {
        const std::string name = root + "/f" + std::to_string(i);
        std::FILE* file = std::fopen(name.c_str(), "w");
        ASSERT_NE(file, nullptr) << name;
        std::fclose(file);
    }
    std::stop_source source;
    source.request_stop();
    Collected c;
    EXPECT_THROW(
        runScan(c, root, ScanParallelism::parallel(2), ScanWalker::bulk, {}, true, source.get_token()),
        CancellationError);
    EXPECT_GT(c.records.size(), 0u);
    EXPECT_LE(c.records.size(), BulkFileEnumerator::kStopCheckEvery);
}

TEST(ScanEngine, ParallelWindowUsesAtMostMaxTasksThreads) {
    TempDir dir;
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 50; ++j)
            test::writeFile(dir / ("d" + std::to_string(i)) / ("f" + std::to_string(j)), "");
    }
    Collected c;
    runScan(c, dir.path().string(), ScanParallelism::parallel(3));
    EXPECT_EQ(c.records.size(), 20u * 51u);
    EXPECT_LE(c.threads.size(), 3u);
}

TEST(HardLinkDeduper, OnlyMultiLinkIdentifiersAreRemembered) {
    HardLinkDeduper deduper;
    const std::vector<std::uint8_t> a(16, 1), b(16, 2);
    EXPECT_FALSE(deduper.isDuplicate(a, 1));
    EXPECT_FALSE(deduper.isDuplicate(a, 1));
    EXPECT_EQ(deduper.trackedCount(), 0u);
    EXPECT_FALSE(deduper.isDuplicate(b, 2));
    EXPECT_TRUE(deduper.isDuplicate(b, 2));
    EXPECT_EQ(deduper.trackedCount(), 1u);
}

TEST(ScanRootPath, CanonicalForm) {
    TempDir dir;
    const auto real = fs::canonical(dir.path()).string();
    fs::create_directories(dir / "a");
    fs::create_symlink(dir / "a", dir / "link");
    EXPECT_EQ(ScanRootPath::canonical("/"), "/");
    EXPECT_EQ(ScanRootPath::canonical(""), "/");
    EXPECT_EQ(ScanRootPath::canonical("///"), "/");
    EXPECT_EQ(ScanRootPath::canonical((dir / "a").string() + "//"), real + "/a");
    EXPECT_EQ(ScanRootPath::canonical((dir / "link").string()), real + "/a");
    EXPECT_EQ(ScanRootPath::canonical("/no/such/path//"), "/no/such/path");
    EXPECT_EQ(ScanRootPath::canonicalLocation((dir / "link").string() + "/"), real + "/a/");
    EXPECT_EQ(ScanRootPath::canonicalLocation((dir / "link").string()), real + "/a");
}

TEST(ScanWalker, ChoiceFromEnvironmentAndRawValues) {
    const std::vector<std::pair<std::optional<std::string>, ScanWalker>> cases{
        {std::nullopt, ScanWalker::bulk},         {"bulk", ScanWalker::bulk},
        {"FileManager", ScanWalker::fileManager}, {"FOUNDATION", ScanWalker::fileManager},
        {"filemanager", ScanWalker::fileManager}, {"fts", ScanWalker::bulk},
    };
    for (const auto& [value, expected] : cases) {
        test::ScopedEnv env("VELMORA_SCAN_WALKER", value);
        EXPECT_EQ(defaultScanWalker(), expected) << value.value_or("(unset)");
    }
    EXPECT_EQ(scanWalkerFromRaw("fileManager"), ScanWalker::fileManager);
    EXPECT_EQ(scanWalkerFromRaw("bulk"), ScanWalker::bulk);
    EXPECT_FALSE(scanWalkerFromRaw("filemanager"));
    EXPECT_EQ(rawValue(ScanWalker::fileManager), "fileManager");
}

}  // namespace
}  // namespace velmora

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "Model/ScanRootPath.hpp"
#include "Platform/CancellationError.hpp"
#include "ScanEngine/BulkFileEnumerator.hpp"
#include "ScanEngine/HardLinkDeduper.hpp"
#include "ScanEngine/HardLinkOwners.hpp"
#include "ScanEngine/Incremental/WalkOrder.hpp"
#include "ScanEngine/ParallelWalkQueue.hpp"
#include "ScanEngine/ScanEngine.hpp"
#include "ScanEngine/WalkPosition.hpp"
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

// `beforeRecord` sees each record before it is collected, outside the lock.
void runScan(Collected& c, const std::string& root, ScanParallelism parallelism,
             ScanWalker walker = ScanWalker::bulk, ScanSkipList skip = {}, bool stopsOnCancel = false,
             std::stop_token stop = {}, const std::function<void(const ScanRecord&)>& beforeRecord = {}) {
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
            if (beforeRecord) beforeRecord(record);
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

// A deep, narrow tree: one top-level folder holding a binary tree of
// folders nine levels deep (three files in each folder), a file at the top
// level, one name of a file linked from a far branch, a symbolic link to a
// folder, a folder the skip list names, and a chain of long-named folders
// whose paths outgrow PATH_MAX, so that the walks meet folders they cannot
// open. Made and removed through folder descriptors, as the long paths
// cannot be named whole.
class DeepNarrowTree {
public:
    static constexpr int kChainDepth = 24;

    explicit DeepNarrowTree(const std::string& root) : root_(root) {
        test::writeFile(root + "/top.txt", "top");
        fs::create_directories(root + "/top");
        level(root + "/top", 8);
        fs::create_hard_link(root + "/top/l/l/l/f0", root + "/top/r/r/r/twin");
        fs::create_directory_symlink("../..", root + "/top/l/r/up");
        test::writeFile(skipped() + "/hidden.txt", "x");
        int fd = open((root + "/top/l/l").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        EXPECT_GE(fd, 0);
        for (int i = 0; i < kChainDepth && fd >= 0; ++i) {
            EXPECT_EQ(mkdirat(fd, longName().c_str(), 0755), 0);
            const int file = openat(fd, "x", O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            EXPECT_GE(file, 0);
            if (file >= 0) close(file);
            const int inner = openat(fd, longName().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            close(fd);
            fd = inner;
        }
        if (fd >= 0) close(fd);
    }
    ~DeepNarrowTree() {
        // Innermost first: each step opens the chain from its top.
        for (int depth = kChainDepth; depth > 0; --depth) {
            int fd = open((root_ + "/top/l/l").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            for (int i = 1; i < depth && fd >= 0; ++i) {
                const int inner = openat(fd, longName().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                close(fd);
                fd = inner;
            }
            if (fd < 0) return;
            const int last = openat(fd, longName().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (last >= 0) {
                unlinkat(last, "x", 0);
                close(last);
            }
            unlinkat(fd, longName().c_str(), AT_REMOVEDIR);
            close(fd);
        }
        unlink((root_ + "/top/l/l/x").c_str());
    }
    DeepNarrowTree(const DeepNarrowTree&) = delete;
    DeepNarrowTree& operator=(const DeepNarrowTree&) = delete;

    std::string skipped() const { return root_ + "/top/r/l/skipped"; }

private:
    static std::string longName() { return std::string(200, 'n'); }
    static void level(const std::string& folder, int depth) {
        for (int i = 0; i < 3; ++i) test::writeFile(folder + "/f" + std::to_string(i), std::string(10 * i, 'x'));
        if (depth == 0) return;
        for (const char* side : {"/l", "/r"}) {
            fs::create_directory(folder + side);
            level(folder + side, depth - 1);
        }
    }
    std::string root_;
};

// Everything of a scan but which name of a linked file became its record:
// each record by path, except that a file with several names stands under
// all of its names (its record's and the duplicates') with an empty path.
std::map<std::string, ScanRecord> recordsByName(Collected& c) {
    std::map<std::string, ScanRecord> result;
    std::map<std::vector<std::uint8_t>, std::set<std::string>> names;
    for (const auto& [path, r] : c.records) {
        if (r.isDirectory || r.linkCount <= 1) {
            result[path] = r;
        } else {
            names[r.fileResourceIdentifier].insert(path);
        }
    }
    for (const auto& [path, id] : c.duplicates) names[id].insert(path);
    for (const auto& [path, r] : c.records) {
        if (r.isDirectory || r.linkCount <= 1) continue;
        std::string all;
        for (const auto& name : names[r.fileResourceIdentifier]) all += name + "\n";
        auto anonymous = r;
        anonymous.path.clear();
        result[all] = anonymous;
    }
    return result;
}

// The ids of this process's threads.
std::set<pid_t> threadsOfProcess() {
    std::set<pid_t> ids;
    for (const auto& task : fs::directory_iterator("/proc/self/task"))
        ids.insert(static_cast<pid_t>(std::stol(task.path().filename().string())));
    return ids;
}

// Whether a thread started since `before` other than the caller sleeps: one of
// the walk's own tasks that waits in its queue for a folder to walk (threads
// of the process that were there before the walk do not count).
bool anotherTaskSleeps(const std::set<pid_t>& before) {
    const pid_t self = ::gettid();
    for (const pid_t tid : threadsOfProcess()) {
        if (tid == self || before.contains(tid)) continue;
        // Empty when the thread ended meanwhile.
        const std::string stat = test::readFile(fs::path("/proc/self/task") / std::to_string(tid) / "stat");
        const auto end = stat.rfind(')');  // the state follows the name, which may hold any character
        if (end != std::string::npos && end + 2 < stat.size() && stat[end + 2] == 'S') return true;
    }
    return false;
}

// A root of one top-level folder is shared out below it: several tasks walk
// it, and together they hand out exactly what one task does (every record
// with every fact, each linked file once, the same unreadable folders, the
// skipped folder left out), and the same entries as a sequential walk.
TEST(ScanEngine, ParallelWalkOfADeepNarrowTreeMatchesAOneTaskWalk) {
    TempDir dir;
    const auto root = fs::canonical(dir.path()).string();
    const DeepNarrowTree tree(root);
    // Without a top-level file only the tasks visit anything.
    fs::remove(root + "/top.txt");
    const ScanSkipList skip({tree.skipped()});
    for (const auto walker : {ScanWalker::bulk, ScanWalker::fileManager}) {
        SCOPED_TRACE(std::string(rawValue(walker)));
        Collected one, sequential, several;
        runScan(one, root, ScanParallelism::parallel(1), walker, skip);
        runScan(sequential, root, ScanParallelism::sequential(), walker, skip);
        // A task hands folders off only to tasks that wait for one, and on a
        // busy machine the first could walk the whole tree before another
        // starts: the first record (the top folder's, before its walk) waits
        // until another task sleeps in the queue.
        std::atomic<bool> held{false};
        const auto before = threadsOfProcess();
        const auto holdFirst = [&](const ScanRecord&) {
            if (!held.exchange(true)) {
                EXPECT_TRUE(test::eventually([&] { return anotherTaskSleeps(before); }, std::chrono::minutes(1)))
                    << "no other task came to wait for a folder";
            }
        };
        runScan(several, root, ScanParallelism::automatic(), walker, skip, false, {}, holdFirst);

        EXPECT_GT(one.records.size(), 1500u);
        EXPECT_FALSE(one.records.contains(tree.skipped()));
        EXPECT_TRUE(one.records.contains(root + "/top/l/r/up"));
        EXPECT_FALSE(one.records.contains(root + "/top/l/r/up/top"));
        EXPECT_EQ(one.duplicates.size(), 1u);
        EXPECT_FALSE(one.failures.empty());
        EXPECT_EQ(one.threads.size(), 1u);
        EXPECT_GT(several.threads.size(), 1u);
        EXPECT_LE(several.threads.size(), 8u);

        EXPECT_EQ(recordsByName(several), recordsByName(one));
        EXPECT_EQ(several.duplicates.size(), one.duplicates.size());
        EXPECT_EQ(accounted(several), accounted(sequential));
        for (auto* c : {&one, &sequential, &several}) std::sort(c->failures.begin(), c->failures.end());
        EXPECT_EQ(several.failures, one.failures);
        EXPECT_EQ(several.failures, sequential.failures);
        EXPECT_EQ(several.progress.back(), one.progress.back());
    }
}

// A stop in the middle of a shared walk ends every task: no folder handed off
// is walked after it, the top-level files are still recorded, and the scan
// throws.
TEST(ScanEngine, AStopInASharedWalkEndsEveryTask) {
    TempDir dir;
    const auto root = fs::canonical(dir.path()).string();
    const DeepNarrowTree tree(root);
    Collected all;
    runScan(all, root, ScanParallelism::automatic());

    std::stop_source source;
    Collected c;
    std::atomic<long long> seen{0};
    ScanEngine engine("scan-1", ScanParallelism::automatic(), ScanWalker::bulk, {}, {});
    EXPECT_THROW(engine.scan(root, true, source.get_token(), {}, {},
                             [&](ScanRecord&& record) {
                                 if (++seen == 200) source.request_stop();
                                 std::lock_guard g(c.lock);
                                 c.records.emplace(record.path, std::move(record));
                             }),
                 CancellationError);
    EXPECT_TRUE(c.records.contains(root + "/top.txt"));
    EXPECT_GE(c.records.size(), 200u);
    EXPECT_LT(c.records.size(), all.records.size() / 2);
}

// The queue of a parallel walk on its own: which folders it hands out, when
// it takes a folder off a task, and when it answers that the walk is over.
TEST(ParallelWalkQueue, TopLevelFoldersFirstThenFoldersHandedOffWhileATaskWaits) {
    // The first window goes out whatever the stop test says; later top-level
    // folders only while it answers false.
    {
        ParallelWalkQueue queue(3, 1, [] { return true; });
        EXPECT_EQ(queue.next()->topLevel, 0u);
        EXPECT_FALSE(queue.next());
    }
    {
        ParallelWalkQueue queue(3, 1, [] { return false; });
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(queue.next()->topLevel, i);
        // The only task is walking: nobody waits, so nothing is taken.
        EXPECT_FALSE(queue.offer("/r/a", {0}));
        EXPECT_FALSE(queue.next());
    }
    // A waiting task gets the folder another hands off; the walk ends once
    // every task waits with nothing queued.
    {
        ParallelWalkQueue queue(1, 2, {});
        ASSERT_EQ(queue.next()->topLevel, 0u);
        std::optional<ParallelWalkQueue::Folder> received;
        std::optional<ParallelWalkQueue::Folder> after;
        std::atomic<bool> taken{false};
        std::atomic<bool> release{false};
        std::jthread other([&] {
            received = queue.next();
            taken = true;
            while (!release) std::this_thread::yield();
            after = queue.next();
        });
        EXPECT_TRUE(test::eventually([&] { return queue.offer("/r/a/b", {0, 3}); }));
        EXPECT_FALSE(queue.offer("/r/a/c", {0, 4}));  // one task waited, one folder went
        EXPECT_TRUE(test::eventually([&] { return taken.load(); }));
        release = true;
        EXPECT_FALSE(queue.next());
        other.join();
        ASSERT_TRUE(received);
        EXPECT_FALSE(received->topLevel);
        EXPECT_EQ(received->handedOff, "/r/a/b");
        EXPECT_EQ(received->position, (WalkPosition::Steps{0, 3}));
        EXPECT_FALSE(after);
    }
    // A failure ends the walk for every task at once.
    {
        ParallelWalkQueue queue(5, 2, {});
        ASSERT_TRUE(queue.next());
        queue.fail();
        EXPECT_TRUE(queue.failed());
        EXPECT_FALSE(queue.next());
        EXPECT_FALSE(queue.offer("/r/a", {0}));
    }
}

// A tree of three top-level folders, each a few levels deep with some plain
// files, and files with two to four names: in one folder, at several depths
// of one top-level folder, across top-level folders and at the top level.
class LinkedTree {
public:
    explicit LinkedTree(const std::string& root) : root_(root) {
        const std::vector<std::string> folders{"a", "a/p", "a/p/q", "a/p/q/r", "b", "b/s", "b/s/t", "c", "c/u/v/w", ""};
        for (const auto& folder : folders) {
            if (folder.empty()) continue;
            for (int i = 0; i < 25; ++i) test::writeFile(path(folder) + "/plain" + std::to_string(i), "x");
        }
        for (std::size_t k = 0; k < 24; ++k) {
            const std::size_t count = 2 + k % 3;
            std::string first;
            for (std::size_t j = 0; j < count; ++j) {
                const auto& folder = folders[(k + j * (3 + k % 4)) % folders.size()];
                const auto name = path(folder) + "/link" + std::to_string(k) + "-" + std::to_string(j);
                if (j == 0) {
                    test::writeFile(name, std::string(100 + k, 'x'));
                    first = name;
                } else {
                    fs::create_hard_link(first, name);
                }
                names_[k].push_back(name);
            }
        }
        test::placeWrittenData();  // the walks compare sizes
    }
    // Every name of each linked file.
    const std::map<std::size_t, std::vector<std::string>>& names() const { return names_; }

private:
    std::string path(const std::string& folder) const { return folder.empty() ? root_ : root_ + "/" + folder; }
    std::string root_;
    std::map<std::size_t, std::vector<std::string>> names_;
};

std::set<std::string> pathsOf(const std::map<std::string, ScanRecord>& records) {
    std::set<std::string> paths;
    for (const auto& [path, _] : records) paths.insert(path);
    return paths;
}

// Which name of a linked file keeps its record depends neither on how many
// tasks walk nor on which task gets where first: it is always the name a
// one-task walk meets first, the one an incremental rescan keeps too. The
// visitor holds up the records of one folder to make other tasks overtake
// the task walking it.
TEST(ScanEngine, TheRecordOfALinkedFileStaysWithTheNameAOneTaskWalkMeetsFirst) {
    TempDir dir;
    const auto root = fs::canonical(dir.path()).string();
    const LinkedTree tree(root);
    const auto walkWith = [&](Collected& c, int tasks, ScanWalker walker, const std::string& slowFolder) {
        const std::string slow = root + "/" + slowFolder + "/";
        runScan(c, root, ScanParallelism::parallel(tasks), walker, {}, false, {}, [&](const ScanRecord& record) {
            if (!slowFolder.empty() && record.path.starts_with(slow)) {
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
        });
        std::sort(c.duplicates.begin(), c.duplicates.end());
    };
    for (const auto walker : {ScanWalker::bulk, ScanWalker::fileManager}) {
        Collected reference;
        walkWith(reference, 1, walker, "");
        ASSERT_TRUE(reference.failures.empty());
        WalkOrder order({root}, true);
        for (const auto& [k, names] : tree.names()) {
            const auto owner = order.earliest(names);
            ASSERT_TRUE(reference.records.contains(owner)) << owner;
            for (const auto& name : names) {
                if (name != owner) {
                    EXPECT_FALSE(reference.records.contains(name)) << name;
                }
            }
        }
        const std::vector<std::pair<int, std::string>> cases{
            {1, ""}, {8, ""}, {8, "a"}, {8, "b"}, {8, "c"}, {8, "a/p/q"}, {3, "b/s"},
        };
        for (int round = 0; round < 4; ++round) {
            for (const auto& [tasks, slowFolder] : cases) {
                SCOPED_TRACE(std::string(rawValue(walker)) + " " + std::to_string(tasks) + " tasks, slow \"" +
                             slowFolder + "\", round " + std::to_string(round));
                Collected c;
                walkWith(c, tasks, walker, slowFolder);
                EXPECT_EQ(pathsOf(c.records), pathsOf(reference.records));
                EXPECT_TRUE(c.records == reference.records);
                EXPECT_TRUE(c.duplicates == reference.duplicates);
                EXPECT_EQ(c.failures, reference.failures);
                ASSERT_FALSE(c.progress.empty());
                EXPECT_EQ(c.progress.back(), reference.progress.back());
            }
        }
    }
}

// Positions in a depth-first walk below a folder handed off at {2, 1}: into
// a folder, back out of two at once, and on to the next sibling.
TEST(WalkPosition, FollowsADepthFirstWalkFromTheFoldersOwnPosition) {
    WalkPosition position({2, 1});
    EXPECT_EQ(position.steps(), (WalkPosition::Steps{2, 1}));
    const std::vector<std::pair<std::string, WalkPosition::Steps>> walk{
        {"/r/t/s/a", {2, 1, 0}},          {"/r/t/s/a/x", {2, 1, 0, 0}}, {"/r/t/s/a/x/y", {2, 1, 0, 0, 0}},
        {"/r/t/s/a/x/z", {2, 1, 0, 0, 1}}, {"/r/t/s/b", {2, 1, 1}},       {"/r/t/s/b/c", {2, 1, 1, 0}},
        {"/r/t/s/d", {2, 1, 2}},
    };
    for (const auto& [path, expected] : walk) {
        position.advance(path);
        EXPECT_EQ(position.steps(), expected) << path;
    }
}

HardLinkOwners::Settled settledName(HardLinkOwners& owners, const std::string& path, std::uint8_t file,
                                    std::int64_t linkCount, const WalkPosition::Steps& position,
                                    bool expectSettled) {
    FileEnumeratorEntry entry;
    entry.path = path;
    entry.linkCount = linkCount;
    entry.fileResourceIdentifier = std::vector<std::uint8_t>(16, file);
    auto settled = owners.add(std::move(entry), position);
    EXPECT_EQ(settled.has_value(), expectSettled) << path;
    return settled ? std::move(*settled) : HardLinkOwners::Settled{};
}

// A file is settled by the last of its names, whichever order they came in;
// a name met afterwards is an extra name alone; a file with names the walk
// never met waits for the end, and those come out in walk order.
TEST(HardLinkOwners, TheLeastPositionOwnsTheFileOnceEveryNameIsMet) {
    HardLinkOwners owners;
    settledName(owners, "/r/b/one", 1, 2, {1, 0}, false);
    const auto one = settledName(owners, "/r/a/x/one", 1, 2, {0, 4, 2}, true);
    ASSERT_TRUE(one.owner);
    EXPECT_EQ(one.owner->path, "/r/a/x/one");
    EXPECT_EQ(one.position, (WalkPosition::Steps{0, 4, 2}));
    EXPECT_EQ(one.extraNames, (std::vector<std::string>{"/r/b/one"}));
    EXPECT_EQ(one.identifier, std::vector<std::uint8_t>(16, 1));

    const auto late = settledName(owners, "/r/0/one", 1, 3, {0}, true);
    EXPECT_FALSE(late.owner);
    EXPECT_EQ(late.extraNames, (std::vector<std::string>{"/r/0/one"}));

    settledName(owners, "/r/c/two", 2, 3, {2, 0}, false);
    settledName(owners, "/r/b/two", 2, 3, {1, 7}, false);
    settledName(owners, "/r/b/three", 3, 2, {1, 3}, false);
    // Two names at one position (the contents of a folder a walker could not
    // read itself): the path decides.
    settledName(owners, "/r/b/y/four", 4, 3, {1, 5, 0}, false);
    settledName(owners, "/r/b/x/four", 4, 3, {1, 5, 0}, false);
    auto rest = owners.rest();
    std::vector<std::string> owned;
    for (const auto& file : rest) owned.push_back(file.owner->path);
    EXPECT_EQ(owned, (std::vector<std::string>{"/r/b/three", "/r/b/x/four", "/r/b/two"}));
    EXPECT_EQ(rest[2].extraNames, (std::vector<std::string>{"/r/c/two"}));
    EXPECT_TRUE(owners.rest().empty());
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

// Every identity stays remembered however many there are (the walk of a
// big tree adds every folder's): identities that differ only in their volume
// bytes are two, and identifiers of another size than the walkers' are
// remembered beside them.
TEST(HardLinkDeduper, RemembersManyIdentitiesOfAnySize) {
    HardLinkDeduper deduper;
    const auto identity = [](std::uint64_t inode, std::uint8_t volume, std::uint8_t last) {
        std::vector<std::uint8_t> bytes(16, 0);
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(inode >> (8 * i));
        bytes[8] = volume;
        bytes[15] = last;
        return bytes;
    };
    const std::vector<std::uint8_t> oneByte{9}, longer(17, 1), longerCut(16, 1);
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "again" : "first");
        for (std::uint64_t inode = 1; inode <= 5000; ++inode) {
            for (const auto& [volume, last] : {std::pair<std::uint8_t, std::uint8_t>{1, 0}, {2, 0}, {1, 7}}) {
                ASSERT_EQ(deduper.isDuplicate(identity(inode, volume, last), 2), again) << inode;
            }
        }
        for (const auto* bytes : {&oneByte, &longer, &longerCut})
            EXPECT_EQ(deduper.isDuplicate(*bytes, 2), again);
        EXPECT_EQ(deduper.trackedCount(), 15003u);
    }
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

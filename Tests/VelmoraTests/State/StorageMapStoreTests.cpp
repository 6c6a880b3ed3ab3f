// The Storage Map's per-scan store on a fixture index: trees read once per
// scan and folder, two overlapping reads that both read (the later stays), a
// failed read that keeps nothing, root paths read once (the home folder for a
// scan without roots, and only for the one call whose read failed), the rows'
// spelling of a folder, and the investigate request the state leaves for the
// map.
#include <atomic>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/ScanRootPath.hpp"
#include "ScanFixture.hpp"
#include "State/StorageMapStore.hpp"
#include "State/VelmoraAppState.hpp"
#include "StorageMap/DirectoryTree.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

// g++ 12 sees optional<string> comparisons as reading an unset value.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

// Stands in for the user's home folder. The store gets it through makeStore, and the root path
// tests expect exactly this text wherever a scan's own roots can't be had.
const std::string home = "/home/velmora-user";

// Scan A has /data/A with 3 files, scan B /data/B with 2; a legacy scan L stored no roots.
struct StoreWorld {
    // Declared ahead of the index so that it outlives it, since the database file lies in this
    // directory.
    TempDir dir;
    QThreadPool pool;
    std::shared_ptr<IndexStore> index = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
    // Raised on the pool's thread and loaded by the test, hence atomic. A read is counted before
    // it can fail, so failed attempts are in the totals too.
    std::atomic<int> treeReads = 0;
    std::atomic<int> rootReads = 0;
    // Reads that fail while this many remain.
    std::atomic<int> treeFailures = 0;
    std::atomic<int> rootFailures = 0;

    StoreWorld() {
        // With a single thread the second of two overlapping reads also ends second, which is what
        // lets the overlap test name the tree that has to stay.
        pool.setMaxThreadCount(1);  // reads end in the order they start
        const Date created = dateFromUnix(1'800'000'000, 0);
        for (const auto& [id, count] : {std::pair{"A", 3}, std::pair{"B", 2}}) {
            const std::string root = std::string("/data/") + id;
            // The list in braces is what scanRootPaths gives back later, so the root tests expect
            // "/data/A" for scan A.
            ScanSummaryStore::writeScanMetadata(*index, id, created, {root});
            writeRecords(*index, id, root, 0, count);
            ScanSummaryStore::markScanComplete(*index, id, created + std::chrono::seconds(5));
        }
        // Its record lies under /data/L, yet no root says so: the answer for L has to be the home
        // folder, not /data/L.
        legacyScan(*index, "L", "/data/L", 1);
    }

    // The index's own reads, counted, failing while failures remain.
    StorageMapStore::Reads reads() {
        // Both functions hold a pointer to this world, so it must outlive the stores made from it.
        // The tests get this by declaring the world before the store.
        return {[this](IndexStore& store, const std::string& scanId, const std::string& path) {
                    ++treeReads;
                    // fetch_sub returns the value before the subtraction. With treeFailures at 1,
                    // the first read sees 1 and throws, the second sees 0 and goes on to the
                    // index. Further reads take the counter below zero, which still means success.
                    if (treeFailures.fetch_sub(1) > 0) throw std::runtime_error("The index is busy.");
                    return directoryTree(store, scanId, path, StorageMapStore::treeDepth,
                                         StorageMapStore::maxChildren);
                },
                [this](IndexStore& store, const std::string& scanId) {
                    ++rootReads;
                    if (rootFailures.fetch_sub(1) > 0) throw std::runtime_error("The index is busy.");
                    return scanRootPaths(store, scanId);
                }};
    }

    // A new store starts with nothing cached but shares this world's counters, so the totals add
    // up across stores.
    std::shared_ptr<StorageMapStore> makeStore() { return std::make_shared<StorageMapStore>(reads(), home); }

    // Turns the store's callback into a return value. Waiting runs the event loop until the answer
    // is there; a cached tree has already set it by then. After 30 seconds without one the test is
    // marked as failed and an empty answer is returned.
    StorageMapStore::TreeAnswer tree(StorageMapStore& store, const std::string& scanId,
                                     const std::string& path) {
        std::optional<StorageMapStore::TreeAnswer> answer;
        store.tree(&pool, index, scanId, path, nullptr, [&](StorageMapStore::TreeAnswer a) { answer = a; });
        // QVERIFY leaves its function with a plain return, which doesn't compile in a function
        // that returns a value. The lambda around it returns nothing, so the macro fits.
        [&] { QVERIFY(QTest::qWaitFor([&] { return answer.has_value(); }, 30000)); }();
        return answer.value_or(StorageMapStore::TreeAnswer{});
    }

    // Waits as tree() does. The answer is a bare list without an error text, so a failed read
    // shows itself just by the home folder in it.
    std::vector<std::string> roots(StorageMapStore& store, const std::string& scanId) {
        std::optional<std::vector<std::string>> answer;
        store.rootPaths(&pool, index, scanId, nullptr, [&](std::vector<std::string> r) { answer = r; });
        [&] { QVERIFY(QTest::qWaitFor([&] { return answer.has_value(); }, 30000)); }();
        return answer.value_or(std::vector<std::string>{});
    }
};

}  // namespace

// Each slot builds its own index and stores, so the counts start at zero and the slots don't
// depend on their order.
class StorageMapStoreTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void treesAreReadOncePerScanAndFolder() {
        StoreWorld world;
        auto store = world.makeStore();
        const auto first = world.tree(*store, "A", "/data/A");
        QVERIFY(first.tree);
        QCOMPARE(first.tree->path, std::string("/data/A"));
        QCOMPARE(first.tree->children.size(), std::size_t(3));
        // Compares the pointers: the cache has to hand out the very tree the caller got, not an
        // equal copy.
        QCOMPARE(store->cachedTree("A", "/data/A"), first.tree);
        QCOMPARE(store->cachedTree("B", "/data/A"), StorageMapStore::Tree());   // another scan misses
        QCOMPARE(store->cachedTree("A", "/data/A/"), StorageMapStore::Tree());  // paths as given

        // A cached tree answers at once, without reading.
        bool answered = false;
        store->tree(&world.pool, world.index, "A", "/data/A", nullptr, [&](StorageMapStore::TreeAnswer a) {
            answered = true;
            QCOMPARE(a.tree, first.tree);
        });
        // No event loop runs between the call and this check, so it passes only if the callback
        // ran before tree() returned.
        QVERIFY(answered);
        // Two requests and three cachedTree lookups, two of them misses, have cost one read.
        QCOMPARE(world.treeReads.load(), 1);

        // A store that replaced this one (after a reclaim) reads again, and its tree is another.
        auto fresh = world.makeStore();
        QCOMPARE(fresh->cachedTree("A", "/data/A"), StorageMapStore::Tree());
        const auto again = world.tree(*fresh, "A", "/data/A");
        QCOMPARE(world.treeReads.load(), 2);
        // Another object with the same contents: the pointers differ here, the values are compared
        // on the next line. The first tree is still held, so the new one can't have been given its
        // address.
        QVERIFY(again.tree != first.tree);
        QCOMPARE(*again.tree, *first.tree);
    }

    void overlappingReadsBothReadAndTheLaterStays() {
        StoreWorld world;
        auto store = world.makeStore();
        std::vector<StorageMapStore::Tree> answers;
        for (int i = 0; i < 2; ++i) {
            // Both requests are made before the event loop gets to run, so the second finds no
            // cached tree and isn't joined to the read under way.
            store->tree(&world.pool, world.index, "A", "/data/A", nullptr,
                        [&](StorageMapStore::TreeAnswer a) { answers.push_back(a.tree); });
        }
        QVERIFY(QTest::qWaitFor([&] { return answers.size() == 2; }, 30000));
        QCOMPARE(world.treeReads.load(), 2);
        QVERIFY(answers[0] != answers[1]);
        QCOMPARE(store->cachedTree("A", "/data/A"), answers[1]);
    }

    void aFailedReadKeepsNothingAndTheNextReadsAgain() {
        StoreWorld world;
        auto store = world.makeStore();
        // Has to be set before the request, as the read takes the count on the pool's thread. The
        // value 1 spoils the first read and lets the second through.
        world.treeFailures = 1;
        const auto failed = world.tree(*store, "A", "/data/A");
        QVERIFY(!failed.tree);
        QCOMPARE(failed.error, std::string("The index is busy."));
        QCOMPARE(store->cachedTree("A", "/data/A"), StorageMapStore::Tree());
        QVERIFY(world.tree(*store, "A", "/data/A").tree);
        QCOMPARE(world.treeReads.load(), 2);
    }

    void aReadWhoseCallerWentStillFillsTheCache() {
        StoreWorld world;
        auto store = world.makeStore();
        auto caller = std::make_unique<QObject>();
        bool called = false;
        store->tree(&world.pool, world.index, "B", "/data/B", caller.get(),
                    [&](StorageMapStore::TreeAnswer) { called = true; });
        // Destroys the receiver before the event loop has run, so the answer can't have reached it
        // yet.
        caller.reset();
        // Polls the cache because no callback is due that could end the wait.
        QVERIFY(QTest::qWaitFor([&] { return store->cachedTree("B", "/data/B") != nullptr; }, 30000));
        QVERIFY(!called);
    }

    void rootPathsAreReadOncePerScan() {
        StoreWorld world;
        auto store = world.makeStore();
        QCOMPARE(world.roots(*store, "A"), std::vector<std::string>{"/data/A"});
        QCOMPARE(world.roots(*store, "A"), std::vector<std::string>{"/data/A"});
        QCOMPARE(world.rootReads.load(), 1);
        // A scan that stored no roots: the home folder, kept.
        QCOMPARE(world.roots(*store, "L"), std::vector<std::string>{home});
        QCOMPARE(world.roots(*store, "L"), std::vector<std::string>{home});
        // One read for A and one for L. The home folder given for L is remembered like a stored
        // root, so asking again costs nothing.
        QCOMPARE(world.rootReads.load(), 2);
    }

    void aFailedRootReadGivesTheHomeFolderForThatCallOnly() {
        StoreWorld world;
        auto store = world.makeStore();
        world.rootFailures = 1;
        QCOMPARE(world.roots(*store, "B"), std::vector<std::string>{home});
        // Here lies the difference from scan L: the home folder was given because of an error, so
        // it must not be cached, or B would lose its real root for good.
        QCOMPARE(store->cachedRootPaths("B"), std::optional<std::vector<std::string>>());
        QCOMPARE(world.roots(*store, "B"), std::vector<std::string>{"/data/B"});
        QCOMPARE(world.rootReads.load(), 2);
    }

    void foldersAreSpelledAsTheRowsSpellThem() {
        TempDir dir;
        const auto real = dir.path() / "real";
        std::filesystem::create_directories(real / "inner");
        std::filesystem::create_directory_symlink(real, dir.path() / "link");
        // The temporary directory may itself be reached through a link, so the expected paths are
        // built from its resolved form.
        const std::string canonicalReal = ScanRootPath::canonical(real.string());
        const struct {
            std::string path;
            std::string spelled;
        } cases[] = {
            {"/", "/"},
            {"/Users/", "/Users"},
            {"/Volumes", "/Volumes"},
            {"", ""},
            {(dir.path() / "link" / "inner").string(), canonicalReal + "/inner"},
            {(dir.path() / "link" / "inner").string() + "/", canonicalReal + "/inner"},
            // Only the parent is resolved: the link itself keeps its name.
            {(dir.path() / "link").string(), ScanRootPath::canonical(dir.path().string()) + "/link"},
        };
        // For link/inner the parent, link, resolves to real, and inner is put back behind it,
        // giving real/inner. A trailing slash is dropped first, except for the root folder, and an
        // empty path stays empty.
        for (const auto& c : cases) QCOMPARE(StorageMapStore::rowSpelling(c.path), c.spelled);
    }

    void investigatingLeavesTheFolderAndShowsTheMapOnce() {
        TempDir dir;
        TempDefaults files;
        QThreadPool pool;
        auto index = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        AppStateEnvironment environment{files.defaults(), home, &pool, [] { return std::nullopt; }};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        VelmoraAppState state(index, std::move(environment));
        std::filesystem::create_directories(dir.path() / "a" / "b");
        std::filesystem::create_directory_symlink(dir.path() / "a", dir.path() / "via");
        QSignalSpy sections(&state, &VelmoraAppState::selectedTabChanged);

        // The path has both things that rowSpelling evens out, a link in the parent and a slash at
        // the end, so the request must arrive as a/b, the way the rows spell it.
        state.investigateInStorageMap((dir.path() / "via" / "b").string() + "/");
        QCOMPARE(state.storageMap()->pendingInvestigate,
                 std::optional<std::string>(ScanRootPath::canonical((dir.path() / "a").string()) + "/b"));
        QCOMPARE(state.selectedTab(), AppTab::storageMap);
        QCOMPARE(sections.count(), 1);
        // Replaces the folder still waiting from the first call. The map is already the selected
        // tab, so no second change signal may come.
        state.investigateInStorageMap(QStringLiteral("/"));
        QCOMPARE(state.storageMap()->pendingInvestigate, std::optional<std::string>("/"));
        QCOMPARE(sections.count(), 1);
        // Lets work the state may have started on the pool end while the state and the index still
        // exist.
        pool.waitForDone();
    }
};

}  // namespace velmora::test

// The class with Q_OBJECT is defined in a .cpp file, so moc's output for it is included right
// below.
VELMORA_APP_TEST("StorageMapStore", velmora::test::StorageMapStoreTests)

#include "StorageMapStoreTests.moc"

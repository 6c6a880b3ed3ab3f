// The unused engine with scripted collectors: the merge, the callbacks, the
// stored run, and a stop that ends a collector's child process.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <set>
#include <thread>

#include "IndexStore/IndexStore.hpp"
#include "Platform/CancellationError.hpp"
#include "Platform/SystemProcessRunner.hpp"
#include "TestSupport.hpp"
#include "Unused/Collectors/WorktreeCollector.hpp"
#include "Unused/Engine/UnusedEngine.hpp"
#include "Unused/Engine/UnusedEngineError.hpp"
#include "Unused/UnusedIndex.hpp"
#include "Unused/UnusedStore.hpp"

namespace fs = std::filesystem;

namespace velmora {
namespace {

using K = UnusedSignalKind;
using V = UnusedVerdict;

// Each environment built here carries this instant in its FixedClock, so computedAt and the date
// text in the stored row can be compared exactly.
const UnusedDate engineNow = UnusedDate(std::chrono::seconds(1'709'294'400));  // 2024-03-01 12:00:00 UTC

// Kind and verdict are the inputs; the text is taken from the kind and the optional fields stay
// empty. Two signals built from the same pair are therefore the same in content.
UnusedSignal sig(K kind, V verdict = V::unused) {
    return {kind, verdict, std::nullopt, std::string(rawValue(kind)), "test", false, std::nullopt};
}

// A candidate the rule accepts (two families of evidence), unless `extra`
// says otherwise.
UnusedCandidate candidate(const std::string& path, std::int64_t size,
                          UnusedKind kind = UnusedKind::inactiveProjectBuild,
                          std::vector<UnusedSignal> extra = {}) {
    UnusedCandidate c;
    c.path = path;
    c.title = "Title of " + path;
    c.allocSize = size;
    c.kind = kind;
    // These two kinds alone satisfy the rule. A test changes the outcome by adding to them: a
    // blocker keeps the item but takes it out of the byte total, while an active verdict drops the
    // candidate altogether.
    c.signals = {sig(K::gitLastCommit), sig(K::buildOutputModified)};
    // Extra signals are appended, so they join the two accepted ones and cannot replace them.
    c.signals.insert(c.signals.end(), extra.begin(), extra.end());
    c.action = UnusedAction::trash(path);
    return c;
}

// Source and status are fixed, which makes two notes equal exactly when their messages are. The
// test that merges repeated notes relies on this.
UnusedSourceNote note(const std::string& message) {
    return {"Source", UnusedSourceNote::Status::failed, message};
}

// Answers every index read with nothing.
class EmptyIndex : public UnusedIndexReading {
public:
    using UnusedIndexReading::unusedFolders;
    std::vector<UnusedIndexEntry> unusedChildren(const std::string&, const std::string&) const override {
        return {};
    }
    // Overriding one overload hides the base class's others of the same name; the using
    // declaration above keeps them callable through this class.
    std::vector<UnusedIndexEntry> unusedFolders(const std::string&, const std::set<std::string>&,
                                                const std::string&, std::int64_t,
                                                std::int64_t) const override {
        return {};
    }
    std::vector<UnusedIndexEntry> unusedLargestFiles(const std::string&, const std::vector<Category>&,
                                                     std::int64_t, std::int64_t) const override {
        return {};
    }
    std::optional<UnusedIndexEntry> unusedEntry(const std::string&, const std::string&) const override {
        return std::nullopt;
    }
    std::optional<UnusedDate> unusedNewestFileModification(const std::string&, const std::string&,
                                                           const std::set<std::string>&) const override {
        return std::nullopt;
    }
    AppLaunchLog appLaunchLog() const override { return {}; }
};

// Returns a fixed collection, after running `before` (which may wait).
class ScriptedCollector : public UnusedCollector {
public:
    // The hook defaults to an empty function, which means the collector returns at once.
    ScriptedCollector(std::string name, UnusedCollection collection, std::function<void()> before = {})
        : name_(std::move(name)), collection_(std::move(collection)), before_(std::move(before)) {}
    std::string name() const override { return name_; }
    // Notes the scan id, runs the hook, then returns a copy of the collection. A hook that blocks
    // holds back this collector's finish, and because the collection is copied the same object can
    // be evaluated again.
    UnusedCollection collect(const UnusedContext& context) const override {
        seenScanId = context.scanId;
        // Calling an empty std::function throws std::bad_function_call, hence the test.
        if (before_) before_();
        return collection_;
    }
    // Mutable because collect is const. It has no lock, so a test reads it after evaluate has
    // returned.
    mutable std::string seenScanId;

private:
    std::string name_;
    UnusedCollection collection_;
    std::function<void()> before_;
};

UnusedEnvironment environment() {
    UnusedEnvironment env;
    env.clock = std::make_shared<FixedClock>(engineNow);
    // A real runner, not a fake: the stop test launches an actual shell through it and checks how
    // that process ended.
    env.process = std::make_shared<SystemProcessRunner>();
    env.spotlight = std::make_shared<UnavailableSpotlightReader>();
    env.homeDirectory = "/home/someone";
    return env;
}

// Joins kind and path, since the two together identify an item, and keeps the report's order.
// Comparing the result thus checks the sorting as well as the merge.
std::vector<std::string> itemKeys(const UnusedReport& report) {
    std::vector<std::string> keys;
    for (const auto& item : report.items) keys.push_back(std::string(rawValue(item.kind)) + "|" + item.path);
    return keys;
}

TEST(UnusedEngine, NoCollectorsGiveAnEmptyReportAndNoCallbacks) {
    const UnusedEngine engine(std::make_shared<EmptyIndex>(), environment(), {});
    // One counter serves both callbacks, so a single zero at the end shows that neither was
    // called.
    int calls = 0;
    const auto report = engine.evaluate(
        "s", [&](const auto&) { ++calls; }, [&](const auto&, int, int) { ++calls; });
    EXPECT_TRUE(report.items.empty());
    EXPECT_EQ(report.summary.itemCount, 0);
    EXPECT_EQ(report.summary.totalBytes, 0);
    EXPECT_TRUE(report.summary.notes.empty());
    EXPECT_FALSE(report.summary.worktreeCensus);
    // Even an empty report names its scan and the time it was computed.
    EXPECT_EQ(report.summary.scanId, "s");
    EXPECT_EQ(report.summary.computedAt, engineNow);
    EXPECT_EQ(calls, 0);
}

// The early collector waits until the late one has been reported, which forces the finishing order
// to be the reverse of the list order. Both must be able to run at the same time: run one after
// the other in list order, the early one would wait forever.
TEST(UnusedEngine, TheEarlierCollectorWinsATieEvenWhenItFinishesLast) {
    std::promise<void> laterDone;
    // A std::future can only be moved, while std::function needs a callable it can copy, so the
    // hook captures a shared future.
    auto laterFinished = laterDone.get_future().share();
    auto early = std::make_shared<ScriptedCollector>(
        "Early", UnusedCollection{{candidate("/p/node_modules", 100)}, {note("shared")}, std::nullopt},
        [laterFinished] { laterFinished.wait(); });
    // The duplicate is larger, 999 bytes against 100, so an engine that preferred size over list
    // position would fail here. The second candidate shares the path but has another kind, so it
    // is no duplicate.
    auto late = std::make_shared<ScriptedCollector>(
        "Late", UnusedCollection{{candidate("/p/node_modules", 999),
                                  candidate("/p/node_modules", 5, UnusedKind::staleDocument,
                                            {sig(K::contentModified), sig(K::spotlightLastUsed)})},
                                 {note("shared"), note("own")},
                                 std::nullopt});
    std::vector<std::string> finishOrder;
    std::mutex lock;
    const UnusedEngine engine(std::make_shared<EmptyIndex>(), environment(), {early, late});
    // The name is recorded before the promise is fulfilled, so "Early" cannot enter the vector
    // ahead of "Late". The mutex covers callbacks that arrive on different threads.
    const auto report = engine.evaluate("s", [&](const UnusedEngine::CollectorReport& r) {
        std::lock_guard guard(lock);
        finishOrder.push_back(r.name);
        if (r.name == "Late") laterDone.set_value();
    });
    EXPECT_EQ(finishOrder, (std::vector<std::string>{"Late", "Early"}));
    // One item per kind and path, the earlier collector's; another kind at the same path stays.
    ASSERT_EQ(itemKeys(report), (std::vector<std::string>{"inactiveProjectBuild|/p/node_modules",
                                                          "staleDocument|/p/node_modules"}));
    EXPECT_EQ(report.items[0].allocSize, 100);
    // Both collectors bring the note "shared"; it stands once, at its first place, followed by the
    // note the later collector alone has.
    EXPECT_EQ(report.summary.notes, (std::vector<UnusedSourceNote>{note("shared"), note("own")}));
    EXPECT_EQ(early->seenScanId, "s");
}

// Six candidates go in and five items come out: the rejected one is gone despite its 1000 bytes.
// The blocked item and the cache are still listed and counted, but their 50 and 7 bytes are not in
// the total.
TEST(UnusedEngine, ItemsAreLargestFirstThenByPathAndTotalsLeaveOutBlockedAndCaches) {
    UnusedCandidate cache = candidate("/c", 7);
    // The optional must hold a detail before its role can be set through the arrow on the next
    // line.
    cache.worktree = WorktreeDetail{};
    cache.worktree->role = WorktreeDetail::Role::incrementalCache;
    // "/b" comes before "/a" in the input with the same 9 bytes, so the expected order of the two
    // has to come from comparing paths and not from the order of arrival.
    auto collector = std::make_shared<ScriptedCollector>(
        "One", UnusedCollection{{candidate("/b", 9), candidate("/small", 5), candidate("/a", 9),
                                 candidate("/blocked", 50, UnusedKind::inactiveProjectBuild,
                                           {sig(K::worktreeChanges, V::blocker)}),
                                 cache,
                                 candidate("/rejected", 1000, UnusedKind::inactiveProjectBuild,
                                           {sig(K::gitLocalActivity, V::active)})},
                                {},
                                std::nullopt});
    const UnusedEngine engine(std::make_shared<EmptyIndex>(), environment(), {collector});
    const auto report = engine.evaluate("s");
    // By size this reads 50, 9, 9, 7, 5. Being blocked does not move an item down the list.
    EXPECT_EQ(itemKeys(report),
              (std::vector<std::string>{"inactiveProjectBuild|/blocked", "inactiveProjectBuild|/a",
                                        "inactiveProjectBuild|/b", "inactiveProjectBuild|/c",
                                        "inactiveProjectBuild|/small"}));
    EXPECT_EQ(report.summary.itemCount, 5);
    // 23 bytes from three of the five items.
    EXPECT_EQ(report.summary.totalBytes, 9 + 9 + 5);
}

// A partial report follows each finished collector but the last, whose result is part of the
// returned report. Eight collectors thus give the counts 1 to 7, each with a total of 8.
TEST(UnusedEngine, EightCollectorsGiveSevenPartialReportsAndTheLastCensus) {
    UnusedEngine::Collectors collectors;
    for (int i = 0; i < 8; ++i) {
        std::optional<WorktreeCensus> census;
        // Collectors 2 and 5 carry a census with their own index as its first number, so the value
        // in the final report tells whose census was kept: 5, the later one in the list.
        if (i == 2 || i == 5) census = WorktreeCensus{i, 0, 0, 0};
        collectors.push_back(std::make_shared<ScriptedCollector>(
            "C" + std::to_string(i),
            UnusedCollection{{candidate("/item" + std::to_string(i), 10 + i)}, {}, census}));
    }
    std::mutex lock;
    // A multiset, so that a count delivered twice would show up; a set would hide it. The order of
    // delivery is not checked.
    std::multiset<int> finishedCounts;
    std::set<int> totals;
    int collectorCalls = 0;
    const UnusedEngine engine(std::make_shared<EmptyIndex>(), environment(), collectors);
    const auto report = engine.evaluate(
        "s",
        [&](const UnusedEngine::CollectorReport& r) {
            std::lock_guard guard(lock);
            ++collectorCalls;
            EXPECT_EQ(r.candidates, 1);
        },
        [&](const UnusedReport& partial, int finished, int total) {
            std::lock_guard guard(lock);
            finishedCounts.insert(finished);
            totals.insert(total);
            // Each collector brings one accepted candidate, so a partial report made after the
            // first finish holds at least one item.
            EXPECT_GE(partial.summary.itemCount, 1);
        });
    EXPECT_EQ(collectorCalls, 8);
    EXPECT_EQ(finishedCounts, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(totals, (std::set<int>{8}));
    EXPECT_EQ(report.summary.itemCount, 8);
    ASSERT_TRUE(report.summary.worktreeCensus);
    EXPECT_EQ(report.summary.worktreeCensus->checked, 5);
}

// EmptyIndex has no store behind it, so run has nowhere to write. The refusal must come first,
// before any collector spends time on work that could not be kept.
TEST(UnusedEngine, RunWithoutAStoreFailsBeforeAnyCollectorRuns) {
    // Atomic because the hook may run on a thread of the engine.
    std::atomic<int> runs{0};
    auto collector = std::make_shared<ScriptedCollector>("One", UnusedCollection{}, [&] { ++runs; });
    const UnusedEngine engine(std::make_shared<EmptyIndex>(), environment(), {collector});
    try {
        engine.run("s");
        // Without this, a run that returned normally would skip the catch block and let the test
        // pass.
        FAIL() << "run without a store succeeded";
    } catch (const UnusedEngineError& error) {
        EXPECT_STREQ(error.what(), "UnusedEngine.run needs an IndexStore to persist into");
        EXPECT_STREQ(UnusedEngineError::domain, "VelmoraCore.UnusedEngine");
        EXPECT_EQ(error.code(), 1);
    }
    EXPECT_EQ(runs.load(), 0);
    // The same engine still evaluates.
    engine.evaluate("s");
    EXPECT_EQ(runs.load(), 1);
}

// The result is checked twice: through UnusedStore, which must return equal items, and through the
// sqlite3 program, which shows the raw row without using any velmora code.
TEST(UnusedEngine, RunStoresTheReportThatSqliteReadsBack) {
    test::TempDir dir;
    const auto database = dir / "index.sqlite";
    IndexStore store(database);
    auto collector = std::make_shared<ScriptedCollector>(
        "One", UnusedCollection{{candidate("/a", 9), candidate("/b", 4)}, {note("n")}, std::nullopt});
    // Built over the store's reader, the engine finds the store to write into.
    const UnusedEngine engine(std::make_shared<UnusedIndex>(store), environment(), {collector});
    const auto report = engine.run("scan-1");
    EXPECT_EQ(UnusedStore::unusedItems(store, "scan-1"), report.items);

    const auto row =
        test::runProgram("/usr/bin/sqlite3", {database.string(),
                                              "SELECT scanId, computedAt, itemCount, totalBytes, notesJSON "
                                              "FROM unused_runs"});
    ASSERT_EQ(row.exitCode, 0) << row.err;
    // Two items of 9 and 4 bytes give 13. The program joins the columns with a bar, and the notes
    // are stored as a JSON array in one column.
    EXPECT_EQ(row.out,
              "scan-1|2024-03-01 12:00:00.000|2|13|"
              "[{\"source\":\"Source\",\"status\":\"failed\",\"message\":\"n\"}]\n");
}

// First a report is stored under "scan-1", then a second run for the same scan is stopped while
// its collector waits on a child. The child must be gone, the run must throw, and the first report
// must still be there unchanged.
TEST(UnusedEngine, AStopEndsTheCollectorsChildAndStoresNothing) {
    test::TempDir dir;
    IndexStore store(dir / "index.sqlite");
    const auto earlier =
        UnusedEngine(store, environment(),
                     {std::make_shared<ScriptedCollector>(
                         "One", UnusedCollection{{candidate("/kept", 3)}, {}, std::nullopt})})
            .run("scan-1");

    // A collector whose child runs for 30 seconds unless it is stopped.
    class SleepingCollector : public UnusedCollector {
    public:
        explicit SleepingCollector(fs::path pidFile) : pidFile_(std::move(pidFile)) {}
        std::string name() const override { return "Sleeper"; }
        UnusedCollection collect(const UnusedContext& context) const override {
            // The shell writes its own process id and then exec replaces it with sleep under that
            // same id. The number in the file therefore names the sleeping process itself, with no
            // shell left in between.
            const std::string script = "echo $$ > '" + pidFile_.string() + "'; exec sleep 30";
            // The time-out of 60 seconds is longer than the sleep, so it cannot be what ends the
            // child. Handing on context.stop is what lets the runner react to the stop.
            status = context.env.process->run("/bin/sh", {"-c", script}, 60, context.stop)
                         .value_or(ProcessOutput{})
                         .status;
            // The collector still returns a candidate after its child was ended. If the engine
            // stored it, "/new" would turn up in the final comparison.
            return {{candidate("/new", 8)}, {}, std::nullopt};
        }
        // Starts at a value that differs from both a normal exit and the expected 15, so a
        // collector that never ran is told apart.
        mutable std::atomic<int> status{-1};

    private:
        fs::path pidFile_;
    };
    const fs::path pidFile = dir / "child.pid";
    auto sleeper = std::make_shared<SleepingCollector>(pidFile);
    const UnusedEngine engine(store, environment(), {sleeper});
    std::stop_source stop;
    std::thread stopper([&] {
        // The shell creates the file before echo writes to it, so the size is checked too.
        // Stopping on existence alone could leave the file without a process id for the later
        // check.
        ASSERT_TRUE(test::eventually([&] { return fs::exists(pidFile) && fs::file_size(pidFile) > 0; }));
        stop.request_stop();
    });
    // run blocks this thread, which is why the stop is requested from another one.
    EXPECT_THROW(engine.run("scan-1", {}, {}, stop.get_token()), CancellationError);
    stopper.join();
    EXPECT_EQ(sleeper->status.load(), 15);  // ended by SIGTERM, long before its 30 seconds
    // Signal 0 delivers nothing and only asks whether the process can be signalled; a failing exit
    // code means it no longer exists.
    const auto check = test::runProgram("/bin/sh", {"-c", "kill -0 \"$(cat '" + pidFile.string() + "')\""});
    EXPECT_NE(check.exitCode, 0);
    // Same scan id, so a partial write by the stopped run would show as a difference here.
    EXPECT_EQ(UnusedStore::unusedItems(store, "scan-1"), earlier.items);
    // A token stopped before the run starts runs nothing.
    EXPECT_THROW(engine.evaluate("scan-1", {}, {}, stop.get_token()), CancellationError);
}

TEST(UnusedEngine, TheListsOfThisSystemHoldTheSameCollectors) {
    const auto all = UnusedEngine::defaultCollectors();
    const auto readOnly = UnusedEngine::readOnlyCollectors();
    std::vector<std::string> names;
    for (const auto& collector : all) names.push_back(collector->name());
    // No simulators and no device backups here: their collectors stay out.
    EXPECT_EQ(names, (std::vector<std::string>{"Project build folders", "Docker", "Apps", "Downloads",
                                               "Documents", "Worktrees"}));
    ASSERT_EQ(all.size(), readOnly.size());
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->name(), readOnly[i]->name());
    // Only the full list may write git objects; both search the system's temporary folder.
    const auto* writing = dynamic_cast<const WorktreeCollector*>(all.back().get());
    // Both casts rely on the worktree collector being last in its list, which the name checks
    // above establish. A null result stops the test before the pointers are used.
    const auto* reading = dynamic_cast<const WorktreeCollector*>(readOnly.back().get());
    ASSERT_NE(writing, nullptr);
    ASSERT_NE(reading, nullptr);
    EXPECT_TRUE(writing->allowsObjectWrites);
    EXPECT_FALSE(reading->allowsObjectWrites);
    EXPECT_EQ(writing->scratchRoot, "/tmp");
    EXPECT_EQ(reading->scratchRoot, "/tmp");
}

}  // namespace
}  // namespace velmora

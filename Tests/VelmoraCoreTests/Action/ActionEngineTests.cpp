#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <stop_token>

#include <nlohmann/json.hpp>

#include "Action/ActionEngine.hpp"
#include "Action/UndoLogWriteError.hpp"
#include "CleanCommandValues/CleanCommandExecutorError.hpp"
#include "Clones/DuplicateActionError.hpp"
#include "Model/FlatpakUninstall.hpp"
#include "TestSupport.hpp"
#include "Trash/RemovalStopped.hpp"
#include "Trash/TrashError.hpp"

using namespace velmora;

namespace {

// Keeps entries in memory, one list of rows, like the database would.
class MemoryUndoLog : public UndoLogStore {
public:
    std::vector<UndoLogEntry> rows;
    std::vector<std::string> calls;
    std::vector<UndoLogEntry> saved;     // every entry a save was asked to write
    std::set<std::size_t> failingSaves;  // 0-based numbers of the saves that fail
    bool failRecord = false;

    void record(const UndoLogEntry& entry) override {
        calls.push_back("record");
        if (failRecord) throw std::runtime_error("disk full");
        rows.push_back(entry);
    }
    std::vector<UndoLogEntry> recent(int64_t) override { return rows; }
    void save(const UndoLogEntry& entry) override {
        calls.push_back("save");
        saved.push_back(entry);
        if (failingSaves.contains(saved.size() - 1)) throw std::runtime_error("locked");
        for (auto& row : rows) {
            if (row.planId == entry.planId) {
                row = entry;
                return;
            }
        }
        rows.push_back(entry);
    }
};

class RecordingLog : public SystemLog {
public:
    std::vector<std::string> lines;
    void write(std::string_view, std::string_view, Level, std::string_view message) override {
        lines.emplace_back(message);
    }
};

ReclaimPlanItem item(const std::string& path, CleanCommand command = CleanCommand::removeDirectory(),
                     int64_t size = 10) {
    return {ReclaimPlanItem::fileURL(path), size, ReclaimSafety::confirm, std::move(command),
            ReclaimSource::path(path.substr(path.rfind('/') + 1))};
}

ReclaimPlan planOf(std::vector<ReclaimPlanItem> items) {
    return {"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", "scan-1", {}, std::move(items), {}, {}};
}

struct Fixture {
    std::shared_ptr<MemoryUndoLog> undo = std::make_shared<MemoryUndoLog>();
    std::shared_ptr<RecordingLog> sink = std::make_shared<RecordingLog>();
    Logger log{"test", "core.scan", sink};
    // What each path does when run; missing paths succeed with a Trash move.
    std::map<std::string, std::function<CleanCommandResult(const std::string&)>> behaviour;
    ActionEngine::Clock clock = [] {
        return std::chrono::system_clock::time_point(std::chrono::seconds(1000));
    };

    ActionEngine engine() {
        return ActionEngine(
            [this](const CleanCommand&, const std::string& url) {
                const auto it = behaviour.find(url);
                if (it != behaviour.end()) return it->second(url);
                return CleanCommandResult::trashed(
                    url, "/home/u/.local/share/Trash/files/" + url.substr(url.rfind('/') + 1));
            },
            undo, clock, log);
    }
};

}  // namespace

TEST(ActionEngine, SortsTrashedMissingUnmovableAndRefusedItems) {
    Fixture f;
    const auto trashed = item("/d/trashed", CleanCommand::removeDirectory(), 100);
    const auto missing = item("/d/missing");
    const auto unmovable = item("/d/unmovable");
    const auto refused = item("/d/repo", CleanCommand::shellCommand("git", {"push"}));
    const auto shell = item("/d/cache", CleanCommand::shellCommand("npm", {"cache", "clean"}), 7);
    const auto tree = item("/d/tree", CleanCommand::shellCommand("git", {"worktree", "remove"}));
    f.behaviour[missing.path] = [](const std::string& u) -> CleanCommandResult {
        throw TrashError::fileMissing(u);
    };
    f.behaviour[unmovable.path] = [](const std::string&) -> CleanCommandResult {
        throw TrashError::cannotMove("/d/unmovable");
    };
    f.behaviour[refused.path] = [](const std::string&) -> CleanCommandResult {
        throw CleanCommandExecutorError::forbiddenGitCommand("git push");
    };
    f.behaviour[shell.path] = [](const std::string&) { return CleanCommandResult::shellExited(0); };
    const WorktreeRemovalRecord record{"/d", "/d/tree", "feature", std::nullopt, std::nullopt, "clean"};
    f.behaviour[tree.path] = [&](const std::string&) { return CleanCommandResult::worktreeRemoved(record); };

    const auto result = f.engine().execute(planOf({trashed, missing, unmovable, refused, shell, tree}),
                                           ReclaimMode::permanent);

    EXPECT_EQ(result.succeededItems, (std::vector<ReclaimPlanItem>{trashed, shell, tree}));
    EXPECT_EQ(result.alreadyGoneItems, (std::vector<ReclaimPlanItem>{missing}));
    ASSERT_EQ(result.failedItems.size(), 2u);
    EXPECT_EQ(result.failedItems[0],
              (ReclaimItemFailure{unmovable, "Could not move /d/unmovable to Trash.", true}));
    EXPECT_EQ(result.failedItems[1], (ReclaimItemFailure{refused, "Refused to run git push", false}));
    EXPECT_EQ(result.trashURLs, (std::map<std::string, std::string>{
                                    {trashed.path, "file:///home/u/.local/share/Trash/files/trashed"}}));
    EXPECT_EQ(result.totalReclaimedBytes(), 100 + 7 + 10);
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.mode, ReclaimMode::permanent);

    // Failures are logged; an item already gone is not.
    EXPECT_EQ(f.sink->lines, (std::vector<std::string>{
                                 "reclaim item failed at /d/unmovable: Could not move /d/unmovable to Trash.",
                                 "reclaim item failed at /d/repo: Refused to run git push"}));

    ASSERT_EQ(f.undo->rows.size(), 1u);
    const auto& entry = f.undo->rows[0];
    // One save before the first item, one after each item, and the final one.
    EXPECT_EQ(f.undo->calls, std::vector<std::string>(8, "save"));
    EXPECT_FALSE(entry.interrupted);
    EXPECT_EQ(entry.planId, "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    EXPECT_EQ(entry.mode, ReclaimMode::permanent);
    EXPECT_EQ(entry.succeededItems, result.succeededItems);
    EXPECT_EQ(entry.failedItems, result.failedItems);
    EXPECT_EQ(entry.trashURLs, result.trashURLs);
    EXPECT_EQ(entry.worktreeRemovals, (std::vector<WorktreeRemovalRecord>{record}));
}

TEST(ActionEngine, EmptyPlanStillRecordsOneEntry) {
    Fixture f;
    const auto result = f.engine().execute(planOf({}), ReclaimMode::trash);
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.totalReclaimedBytes(), 0);
    ASSERT_EQ(f.undo->rows.size(), 1u);
    EXPECT_TRUE(f.undo->rows[0].succeededItems.empty());
    EXPECT_FALSE(f.undo->rows[0].interrupted);
}

TEST(ActionEngine, RetryRule) {
    const auto retriable = [](auto error) {
        return ActionEngine::isRetriable(std::make_exception_ptr(error));
    };
    EXPECT_FALSE(retriable(CleanCommandExecutorError::forbiddenGitCommand("git x")));
    EXPECT_FALSE(retriable(CleanCommandExecutorError::forbiddenDockerCommand("docker x")));
    EXPECT_TRUE(retriable(CleanCommandExecutorError::shellNonZeroExit(2)));
    EXPECT_TRUE(retriable(CleanCommandExecutorError::worktreeBlocked({"in use"})));
    EXPECT_FALSE(retriable(DuplicateActionError::refused("Something else is at this path.")));
    EXPECT_TRUE(retriable(DuplicateActionError::failed(DuplicateCloneStep::clone, "no space")));
    EXPECT_TRUE(retriable(TrashError::cannotMove("/x")));
    EXPECT_TRUE(retriable(std::runtime_error("other")));
    EXPECT_TRUE(ActionEngine::isRetriable(std::make_exception_ptr(42)));
}

// The run's row is written before the first item and after every item, each
// time naming the item about to run as interrupted, so that a run cut off by
// a kill still tells what moved and what may have.
TEST(ActionEngine, TheRecordIsWrittenFirstAndKeptCurrentAsItemsFinish) {
    Fixture f;
    const auto a = item("/d/a"), b = item("/d/b"), c = item("/d/c");
    f.behaviour[b.path] = [](const std::string&) -> CleanCommandResult {
        throw TrashError::cannotMove("/d/b", EACCES);
    };
    const auto result = f.engine().execute(planOf({a, b, c}), ReclaimMode::trash);
    const auto pending = [](const ReclaimPlanItem& next) {
        return ReclaimItemFailure{next, ActionEngine::interruptedItemDescription(), true};
    };
    const ReclaimItemFailure refused{b, "Could not move /d/b to Trash: No permission.", true};
    ASSERT_EQ(f.undo->saved.size(), 5u);
    const auto& saved = f.undo->saved;
    EXPECT_TRUE(saved[0].interrupted);
    EXPECT_TRUE(saved[0].succeededItems.empty());
    EXPECT_EQ(saved[0].failedItems, (std::vector<ReclaimItemFailure>{pending(a)}));
    EXPECT_EQ(saved[1].succeededItems, (std::vector<ReclaimPlanItem>{a}));
    EXPECT_EQ(saved[1].failedItems, (std::vector<ReclaimItemFailure>{pending(b)}));
    EXPECT_EQ(saved[1].trashURLs.size(), 1u);
    EXPECT_EQ(saved[2].failedItems, (std::vector<ReclaimItemFailure>{refused, pending(c)}));
    EXPECT_TRUE(saved[2].interrupted);
    // The last item's step is on record before the final write, naming no item after it.
    EXPECT_TRUE(saved[3].interrupted);
    EXPECT_EQ(saved[3].succeededItems, (std::vector<ReclaimPlanItem>{a, c}));
    EXPECT_EQ(saved[3].failedItems, (std::vector<ReclaimItemFailure>{refused}));
    EXPECT_FALSE(saved[4].interrupted);
    EXPECT_EQ(saved[4].succeededItems, (std::vector<ReclaimPlanItem>{a, c}));
    EXPECT_EQ(saved[4].failedItems, (std::vector<ReclaimItemFailure>{refused}));
    EXPECT_EQ(f.undo->rows.size(), 1u);
    EXPECT_FALSE(result.interrupted());
}

TEST(ActionEngine, ARunThatCannotBeRecordedMovesNothing) {
    Fixture f;
    f.undo->failingSaves = {0};
    int runs = 0;
    f.behaviour[item("/d/a").path] = [&](const std::string& u) {
        ++runs;
        return CleanCommandResult::trashed(u, "/t/a");
    };
    EXPECT_THROW(f.engine().execute(planOf({item("/d/a")}), ReclaimMode::trash), std::runtime_error);
    EXPECT_EQ(runs, 0);
}

// When the record can no longer be kept current (a full disk), the run stops
// after the item at hand; the rest is not run and the entry says so.
TEST(ActionEngine, AFailedProgressWriteStopsTheRun) {
    Fixture f;
    f.undo->failingSaves = {1};  // the save after the first item
    const auto a = item("/d/a"), b = item("/d/b"), c = item("/d/c");
    const auto result = f.engine().execute(planOf({a, b, c}), ReclaimMode::trash);
    EXPECT_EQ(result.succeededItems, (std::vector<ReclaimPlanItem>{a}));
    EXPECT_EQ(result.notRunItems, (std::vector<ReclaimPlanItem>{b, c}));
    EXPECT_TRUE(result.interrupted());
    EXPECT_EQ(f.sink->lines, (std::vector<std::string>{"undo progress row failed: locked"}));
    ASSERT_EQ(f.undo->rows.size(), 1u);
    EXPECT_TRUE(f.undo->rows[0].interrupted);
    EXPECT_EQ(f.undo->rows[0].succeededItems, (std::vector<ReclaimPlanItem>{a}));
    EXPECT_TRUE(f.undo->rows[0].failedItems.empty());
}

// A stop request (a signal) lets the item at hand finish; the items after it
// are not run and the final entry is marked interrupted.
TEST(ActionEngine, AStopFinishesTheItemAtHand) {
    Fixture f;
    std::stop_source stop;
    const auto a = item("/d/a"), b = item("/d/b"), c = item("/d/c");
    f.behaviour[b.path] = [&](const std::string& u) {
        stop.request_stop();
        return CleanCommandResult::trashed(u, "/t/b");
    };
    const auto result = f.engine().execute(planOf({a, b, c}), ReclaimMode::trash, stop.get_token());
    EXPECT_EQ(result.succeededItems, (std::vector<ReclaimPlanItem>{a, b}));
    EXPECT_EQ(result.notRunItems, (std::vector<ReclaimPlanItem>{c}));
    ASSERT_EQ(f.undo->rows.size(), 1u);
    EXPECT_TRUE(f.undo->rows[0].interrupted);
    EXPECT_EQ(f.undo->rows[0].succeededItems, (std::vector<ReclaimPlanItem>{a, b}));
    EXPECT_TRUE(f.undo->rows[0].failedItems.empty());  // c never started
}

// A stop that comes while the last (or only) item runs: there is nothing
// left not to run, but the run is still marked interrupted, in its result
// and in its record.
TEST(ActionEngine, AStopDuringTheLastItemStillMarksTheRunInterrupted) {
    for (const std::size_t items : {1u, 3u}) {
        SCOPED_TRACE(items);
        Fixture f;
        std::stop_source stop;
        std::vector<ReclaimPlanItem> plan;
        for (std::size_t i = 0; i < items; ++i) plan.push_back(item("/d/i" + std::to_string(i)));
        f.behaviour[plan.back().path] = [&](const std::string& u) {
            stop.request_stop();
            return CleanCommandResult::trashed(u, "/t/last");
        };
        const auto result = f.engine().execute(planOf(plan), ReclaimMode::permanent, stop.get_token());
        EXPECT_EQ(result.succeededItems, plan);
        EXPECT_TRUE(result.notRunItems.empty());
        EXPECT_TRUE(result.interrupted());
        ASSERT_EQ(f.undo->rows.size(), 1u);
        EXPECT_TRUE(f.undo->rows[0].interrupted);
        EXPECT_EQ(f.undo->rows[0].succeededItems, plan);
    }
}

// The executor hears of a stop; a deletion it stopped part-way is a failure
// whose deleted bytes still count, and a tool's own figure counts in place
// of the planned size, in the result and in the record.
TEST(ActionEngine, WhatAnItemFreedIsWhatItsCommandReported) {
    Fixture f;
    const auto trashed = item("/d/trashed", CleanCommand::removeDirectory(), 100);
    const auto pruned = item("/d/pruned", CleanCommand::shellCommand("docker", {"image", "prune"}), 6000);
    const auto said = item("/d/said", CleanCommand::shellCommand("docker", {"builder", "prune"}), 900);
    const auto cut = item("/d/cut", CleanCommand::removeDirectory(), 5000);
    std::stop_source stop;
    std::vector<bool> stopSeen;
    ActionEngine engine(
        [&](const CleanCommand&, const std::string& url, std::stop_token token) -> CleanCommandResult {
            stopSeen.push_back(token.stop_possible());
            if (url == pruned.path) return CleanCommandResult::shellExited(0, 0);
            if (url == said.path) return CleanCommandResult::shellExited(0, 40);
            if (url == cut.path) throw RemovalStopped("/d/cut", 3, 12288);
            return CleanCommandResult::trashed(url, "/t/x");
        },
        f.undo, [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1000)); }, f.log);
    const auto result =
        engine.execute(planOf({trashed, pruned, said, cut}), ReclaimMode::trash, stop.get_token());
    EXPECT_EQ(stopSeen, std::vector<bool>(4, true));
    EXPECT_EQ(result.succeededItems, (std::vector<ReclaimPlanItem>{trashed, pruned, said}));
    ASSERT_EQ(result.failedItems.size(), 1u);
    EXPECT_EQ(result.failedItems[0].errorDescription,
              "Stopped while deleting /d/cut: 3 entries were deleted (12.29 KB), the rest is still there.");
    const std::map<std::string, int64_t> freed{{pruned.path, 0}, {said.path, 40}, {cut.path, 12288}};
    EXPECT_EQ(result.freedBytes, freed);
    EXPECT_EQ(result.totalReclaimedBytes(), 100 + 0 + 40 + 12288);
    ASSERT_EQ(f.undo->rows.size(), 1u);
    EXPECT_EQ(f.undo->rows[0].freedBytes, freed);
    EXPECT_EQ(f.undo->rows[0].reclaimedBytes(), 100 + 0 + 40 + 12288);
}

TEST(ActionEngine, AFailedFinalWriteThrowsAfterEveryItemRan) {
    Fixture f;
    f.undo->failingSaves = {3};  // before a, after the first a, after the second, final
    int runs = 0;
    f.behaviour[item("/d/a").path] = [&](const std::string& u) {
        ++runs;
        return CleanCommandResult::trashed(u, "/t/a");
    };
    EXPECT_THROW(f.engine().execute(planOf({item("/d/a"), item("/d/a")}), ReclaimMode::trash),
                 std::runtime_error);
    EXPECT_EQ(runs, 2);
}

TEST(ActionEngine, AFailedFinalWriteCarriesWhatRanAndItsProgressRow) {
    Fixture f;
    f.undo->failingSaves = {3};  // before a, after a, after b, final
    const auto plan = planOf({item("/d/a"), item("/d/b")});
    try {
        f.engine().execute(plan, ReclaimMode::trash);
        ADD_FAILURE() << "no error";
    } catch (const UndoLogWriteError& error) {
        EXPECT_STREQ(error.what(), "locked");
        EXPECT_TRUE(error.progressSaved());
        EXPECT_EQ(error.result().succeededItems, plan.items);
        EXPECT_EQ(error.result().trashURLs.size(), 2u);
    }
    // The progress row names what ran, the last item too, and no item as still in flight.
    ASSERT_EQ(f.undo->rows.size(), 1u);
    EXPECT_EQ(f.undo->rows[0].planId, plan.id);
    EXPECT_EQ(f.undo->rows[0].succeededItems, plan.items);
    EXPECT_TRUE(f.undo->rows[0].failedItems.empty());
    EXPECT_EQ(f.undo->rows[0].trashURLs.size(), 2u);
}

// The Trash is flushed once per run, after its last item and before the
// record is finished, with the places the items went to; a run that moved
// nothing to the Trash flushes nothing, and a failed flush is logged.
TEST(ActionEngine, TheTrashIsFlushedOnceBeforeTheRecordIsFinished) {
    struct Case {
        const char* name;
        std::vector<std::string> trashed;  // paths that go to the Trash; the rest a tool cleans
        bool flushSucceeds;
    };
    const std::vector<Case> cases{
        {"two moves", {"/d/a", "/d/b"}, true},
        {"a failed flush", {"/d/a"}, false},
        {"nothing moved", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        std::vector<ReclaimPlanItem> items;
        for (const auto& path : c.trashed) items.push_back(item(path));
        const auto tool = item("/d/cache", CleanCommand::shellCommand("npm", {"cache", "clean"}));
        f.behaviour[tool.path] = [](const std::string&) { return CleanCommandResult::shellExited(0); };
        items.push_back(tool);
        std::vector<std::vector<std::string>> flushes;
        std::vector<std::size_t> savesBefore;
        auto engine = f.engine();
        engine.setFlush([&](const std::vector<std::string>& paths) {
            flushes.push_back(paths);
            savesBefore.push_back(f.undo->saved.size());
            return c.flushSucceeds;
        });
        const auto result = engine.execute(planOf(items), ReclaimMode::trash);
        EXPECT_EQ(result.succeededItems, items);
        if (c.trashed.empty()) {
            EXPECT_TRUE(flushes.empty());
            continue;
        }
        std::vector<std::string> expected;
        for (const auto& path : c.trashed)
            expected.push_back("/home/u/.local/share/Trash/files/" + path.substr(path.rfind('/') + 1));
        ASSERT_EQ(flushes.size(), 1u);
        EXPECT_EQ(flushes[0], expected);
        // The first save and every item's step came before it; the final save after it.
        EXPECT_EQ(savesBefore[0], items.size() + 1);
        EXPECT_EQ(f.undo->saved.size(), items.size() + 2);
        EXPECT_FALSE(f.undo->rows[0].interrupted);
        EXPECT_EQ(f.sink->lines, c.flushSucceeds
                                     ? std::vector<std::string>{}
                                     : std::vector<std::string>{"the Trash could not be flushed to disk"});
    }
}

// While the run goes on, the Trash is flushed once a second of the run's
// clock has passed since the last flush, right after the item's step is on
// record, with the moves since then; the rest are flushed before the final
// write. Items a tool cleans move nothing to the Trash.
TEST(ActionEngine, TheTrashIsFlushedEverySecondOfTheRun) {
    struct Step {
        int milliseconds;  // how far the clock moves while the item runs (back when negative)
        bool tool;         // a tool cleans it; else it moves to the Trash
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::vector<std::string>> flushes;  // the names flushed, call by call
        std::vector<std::size_t> savesBefore;           // saves written before each flush
    };
    const std::vector<Case> cases{
        {"quick moves",
         {{300, false}, {300, false}, {300, false}, {300, false}, {300, false}},
         {{"0", "1", "2", "3"}, {"4"}},
         {5, 6}},
        {"a second per move", {{1000, false}, {1000, false}}, {{"0"}, {"1"}}, {2, 3}},
        {"a slow tool between moves", {{200, false}, {2000, true}, {200, false}}, {{"0"}, {"2"}}, {3, 4}},
        {"a clock set back", {{200, false}, {-5000, true}, {200, false}}, {{"0"}, {"2"}}, {3, 4}},
        {"all within a second", {{100, false}, {100, false}, {100, false}}, {{"0", "1", "2"}}, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto time = std::chrono::system_clock::time_point(std::chrono::seconds(1000));
        f.clock = [&time] { return time; };
        std::vector<ReclaimPlanItem> items;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step step = c.steps[i];
            const std::string name = std::to_string(i);
            items.push_back(step.tool
                                ? item("/d/" + name, CleanCommand::shellCommand("npm", {"cache", "clean"}))
                                : item("/d/" + name));
            f.behaviour[items.back().path] = [&time, step, name](const std::string& u) {
                time += std::chrono::milliseconds(step.milliseconds);
                return step.tool ? CleanCommandResult::shellExited(0)
                                 : CleanCommandResult::trashed(u, "/t/files/" + name);
            };
        }
        std::vector<std::vector<std::string>> flushes;
        std::vector<std::size_t> savesBefore;
        auto engine = f.engine();
        engine.setFlush([&](const std::vector<std::string>& paths) {
            std::vector<std::string> names;
            for (const auto& path : paths) names.push_back(path.substr(path.rfind('/') + 1));
            flushes.push_back(names);
            savesBefore.push_back(f.undo->saved.size());
            return true;
        });
        const auto result = engine.execute(planOf(items), ReclaimMode::trash);
        EXPECT_EQ(result.succeededItems, items);
        EXPECT_EQ(flushes, c.flushes);
        EXPECT_EQ(savesBefore, c.savesBefore);
        EXPECT_EQ(f.undo->saved.size(), items.size() + 2);
        EXPECT_TRUE(f.sink->lines.empty());
    }
}

// The run's end is read before the final flush: a stop asked for while the
// Trash is flushed, once every item ran, leaves the run finished.
TEST(ActionEngine, AStopDuringTheFinalFlushLeavesAFinishedRunFinished) {
    Fixture f;
    std::stop_source stopper;
    auto engine = f.engine();
    engine.setFlush([&](const std::vector<std::string>&) {
        stopper.request_stop();
        return true;
    });
    const auto plan = planOf({item("/d/a"), item("/d/b")});
    const auto result = engine.execute(plan, ReclaimMode::trash, stopper.get_token());
    EXPECT_EQ(result.succeededItems, plan.items);
    EXPECT_FALSE(result.interrupted());
    EXPECT_FALSE(f.undo->rows.at(0).interrupted);
}

// A flush that throws is logged like one that fails: the record is still
// finished and the result returned.
TEST(ActionEngine, AThrowingFlushStillFinishesTheRecord) {
    Fixture f;
    auto engine = f.engine();
    engine.setFlush([](const std::vector<std::string>&) -> bool { throw std::runtime_error("I/O error"); });
    const auto plan = planOf({item("/d/a")});
    const auto result = engine.execute(plan, ReclaimMode::trash);
    EXPECT_EQ(result.succeededItems, plan.items);
    EXPECT_FALSE(result.interrupted());
    ASSERT_EQ(f.undo->rows.size(), 1u);
    EXPECT_FALSE(f.undo->rows[0].interrupted);
    EXPECT_EQ(f.undo->rows[0].succeededItems, plan.items);
    EXPECT_EQ(f.sink->lines, std::vector<std::string>{"the Trash could not be flushed to disk: I/O error"});
}

TEST(ReclaimResult, JSONFormAndSameItemTwice) {
    Fixture f;
    int n = 0;
    f.behaviour[item("/d/a").path] = [&](const std::string& u) {
        return CleanCommandResult::trashed(u, "/t/a " + std::to_string(++n));
    };
    const auto result = f.engine().execute(planOf({item("/d/a"), item("/d/a")}), ReclaimMode::trash);
    EXPECT_EQ(result.trashURLs.at(item("/d/a").path), "file:///t/a%202");
    const auto json = result.toJSON();
    EXPECT_EQ(ReclaimResult::fromJSON(json), result);
    auto minimal = json;
    minimal.erase("alreadyGoneItems");
    minimal.erase("trashURLs");
    EXPECT_TRUE(ReclaimResult::fromJSON(minimal).trashURLs.empty());
    // A peer that writes null for a list reads as a plan does: an optional
    // list is empty, a required one is missing.
    auto nulled = json;
    nulled["alreadyGoneItems"] = nullptr;
    EXPECT_TRUE(ReclaimResult::fromJSON(nulled).alreadyGoneItems.empty());
    for (const char* key : {"succeededItems", "failedItems"}) {
        auto required = json;
        required[key] = nullptr;
        try {
            (void)ReclaimResult::fromJSON(required);
            ADD_FAILURE() << key;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), std::string("a result needs ") + key);
        }
    }
    auto failure = ReclaimItemFailure{item("/x"), "No.", true}.toJSON();
    failure.erase("retriable");
    EXPECT_FALSE(ReclaimItemFailure::fromJSON(failure).retriable);
}

// A Flatpak application whose uninstall fails stays installed: its data
// folder is not moved, and says why, and is not offered for a retry of its
// own (which would move it without the uninstall); another application's
// data still goes.
TEST(ActionEngine, AFailedUninstallKeepsTheApplicationsData) {
    Fixture f;
    const auto appItem = [](const std::string& path, const std::string& id, CleanCommand command) {
        return ReclaimPlanItem{ReclaimPlanItem::fileURL(path), 100, ReclaimSafety::destructive,
                               std::move(command), ReclaimSource::appBundle(id, id)};
    };
    const auto tiny = appItem("/h/.local/share/flatpak/app/org.example.Tiny", "org.example.Tiny",
                              FlatpakUninstall::command("org.example.Tiny"));
    const auto tinyData =
        appItem("/h/.var/app/org.example.Tiny", "org.example.Tiny", CleanCommand::removeDirectory());
    const auto other = appItem("/h/.local/share/flatpak/app/org.example.Other", "org.example.Other",
                               FlatpakUninstall::command("org.example.Other"));
    const auto otherData =
        appItem("/h/.var/app/org.example.Other", "org.example.Other", CleanCommand::removeDirectory());
    f.behaviour[tiny.path] = [](const std::string&) -> CleanCommandResult {
        throw CleanCommandExecutorError::shellNonZeroExit(1);
    };
    f.behaviour[other.path] = [](const std::string&) { return CleanCommandResult::shellExited(0); };

    const auto result = f.engine().execute(planOf({tiny, tinyData, other, otherData}), ReclaimMode::trash);

    EXPECT_EQ(result.succeededItems, (std::vector<ReclaimPlanItem>{other, otherData}));
    ASSERT_EQ(result.failedItems.size(), 2u);
    EXPECT_EQ(result.failedItems[0].item, tiny);
    EXPECT_EQ(result.failedItems[1],
              (ReclaimItemFailure{
                  tinyData,
                  "Left alone: flatpak did not uninstall org.example.Tiny, so its data is not moved to "
                  "the Trash.",
                  false}));
    EXPECT_FALSE(result.trashURLs.contains(tinyData.path));
}

// An application whose uninstall was left out of the plan before the run
// (protected, say) keeps its data, though no uninstall failed in the run.
TEST(ActionEngine, AnUninstallLeftOutOfThePlanKeepsTheApplicationsData) {
    test::TempDir dir;
    const std::string home = (dir / "h").string();
    test::ScopedEnv homeEnv("HOME", home);
    test::ScopedEnv dataEnv("XDG_DATA_HOME", home + "/.local/share");
    std::filesystem::create_directories(home + "/.local/share/flatpak/app/org.example.Tiny");
    Fixture f;
    const ReclaimPlanItem data{ReclaimPlanItem::fileURL(home + "/.var/app/org.example.Tiny"), 100,
                               ReclaimSafety::destructive, CleanCommand::removeDirectory(),
                               ReclaimSource::appBundle("org.example.Tiny", "Tiny")};
    int runs = 0;
    f.behaviour[data.path] = [&](const std::string& u) {
        ++runs;
        return CleanCommandResult::trashed(u, "/t/data");
    };
    const auto result = f.engine().execute(planOf({data}), ReclaimMode::trash);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(result.succeededItems.empty());
    EXPECT_EQ(
        result.failedItems,
        (std::vector<ReclaimItemFailure>{
            {data,
             "Left alone: flatpak did not uninstall org.example.Tiny, so its data is not moved to the Trash.",
             false}}));
}

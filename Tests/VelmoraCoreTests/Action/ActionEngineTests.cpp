#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <stop_token>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "Action/ActionEngine.hpp"
#include "Action/UndoLogWriteError.hpp"
#include "CleanCommandErrors/CleanCommandExecutorError.hpp"
#include "Clones/DuplicateActionError.hpp"
#include "Model/FlatpakUninstall.hpp"
#include "TestSupport.hpp"
#include "Trash/RemovalStopped.hpp"
#include "Trash/TrashError.hpp"
#include "Trash/TrashMoveBatch.hpp"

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
    // The durable writes, told among other events when set.
    std::vector<std::string>* events = nullptr;
    std::set<std::size_t> failingDurable;  // 0-based numbers of the durable writes that fail
    std::size_t durableWrites = 0;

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
    void saveStepsDurably(const std::string&, const std::vector<UndoLogStep>& steps,
                          const std::function<UndoLogEntry()>& entryNow) override {
        if (events) {
            std::string told = "durable";
            for (const auto& step : steps) {
                if (!step.moving.empty()) told += " moving";
                for (const auto& moving : step.moving) told += " " + nameOf(moving);
                if (step.succeeded) told += " " + nameOf(*step.succeeded);
                if (step.failed) told += " " + nameOf(step.failed->item);
                if (step.next) told += " next " + nameOf(*step.next);
            }
            events->push_back(told);
        }
        if (failingDurable.contains(durableWrites++)) throw std::runtime_error("locked");
        save(entryNow());
    }
    static std::string nameOf(const ReclaimPlanItem& item) {
        return item.path.substr(item.path.rfind('/') + 1);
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
    const WorktreeRemovalRecord record{"/d", "/d/tree", "feature", std::nullopt, "clean"};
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

// Stages moves in memory and logs what is done with them, among the
// durable writes of the record (MemoryUndoLog::events).
class FakeTrashBatch : public TrashMoveBatch {
public:
    explicit FakeTrashBatch(std::vector<std::string>& events) : events_(events) {}
    std::map<std::string, std::exception_ptr> failingMoves;  // by path
    bool failSyncInfo = false;                               // once
    bool failSyncMoves = false;

    std::string stage(const std::string& path) override {
        events_.push_back("stage " + nameOf(path));
        staged_.push_back(path);
        return "/t/files/" + nameOf(path);
    }
    std::size_t size() const override { return staged_.size(); }
    void syncInfo() override {
        events_.push_back("sync info");
        if (std::exchange(failSyncInfo, false)) throw std::system_error(EIO, std::generic_category());
    }
    std::vector<Outcome> move() override {
        events_.push_back("move" + names(staged_));
        std::vector<Outcome> outcomes;
        for (const auto& path : staged_) {
            const auto failure = failingMoves.find(path);
            if (failure != failingMoves.end()) {
                outcomes.push_back({path, "", failure->second});
            } else {
                outcomes.push_back({path, "/t/files/" + nameOf(path), nullptr});
            }
        }
        staged_.clear();
        return outcomes;
    }
    void syncMoves() override {
        events_.push_back("sync moves");
        if (failSyncMoves) throw std::system_error(EIO, std::generic_category());
    }
    void withdraw() override {
        if (!staged_.empty()) events_.push_back("withdraw" + names(staged_));
        staged_.clear();
    }

    static std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }
    static std::string names(const std::vector<std::string>& paths) {
        std::string text;
        for (const auto& path : paths) text += " " + nameOf(path);
        return text;
    }

private:
    std::vector<std::string>& events_;
    std::vector<std::string> staged_;
};

// An engine whose Trash moves the executor stages in a fake batch; a tool's
// item is cleaned at once.
struct BatchFixture : Fixture {
    std::vector<std::string> events;
    std::shared_ptr<FakeTrashBatch> batch = std::make_shared<FakeTrashBatch>(events);
    std::function<void(const std::string& path)> whileRunning = [](const std::string&) {};

    BatchFixture() { undo->events = &events; }

    ActionEngine batchEngine(std::size_t itemsPerBatch = ActionEngine::defaultItemsPerBatch) {
        ActionEngine engine(
            [this](const CleanCommand& command, const std::string& url) {
                const std::string path = url.substr(std::string("file://").size());
                whileRunning(path);
                if (command.kind == CleanCommand::Kind::shellCommand)
                    return CleanCommandResult::shellExited(0);
                return CleanCommandResult::staged(path, batch->stage(path));
            },
            undo, clock, log);
        engine.setTrashBatch(batch, itemsPerBatch);
        return engine;
    }
};

// A batch is carried out in an order a power cut cannot break: the record
// says the items are moving, their info files are written and synced, they
// move, the moves are synced, and the record takes their steps, both record
// writes durable; the final entry follows.
TEST(ActionEngine, ABatchOfTrashMovesIsCarriedOutInOrder) {
    BatchFixture f;
    const auto a = item("/d/a"), b = item("/d/b");
    const auto result = f.batchEngine().execute(planOf({a, b}), ReclaimMode::trash);
    EXPECT_EQ(f.events, (std::vector<std::string>{"stage a", "stage b", "durable moving a b", "sync info",
                                                  "move a b", "sync moves", "durable a b"}));
    EXPECT_EQ(result.succeededItems, (std::vector<ReclaimPlanItem>{a, b}));
    EXPECT_EQ(result.trashURLs.at(a.path), "file:///t/files/a");
    EXPECT_FALSE(result.interrupted());
    // While the moves were in flight the record named both as ones that may have moved.
    const auto moving = [](const ReclaimPlanItem& i) {
        return ReclaimItemFailure{i, ActionEngine::interruptedItemDescription(), true};
    };
    ASSERT_GE(f.undo->saved.size(), 3u);
    EXPECT_EQ(f.undo->saved[1].failedItems, (std::vector<ReclaimItemFailure>{moving(a), moving(b)}));
    EXPECT_TRUE(f.undo->saved[2].failedItems.empty());
    EXPECT_EQ(f.undo->saved[2].succeededItems, (std::vector<ReclaimPlanItem>{a, b}));
    ASSERT_EQ(f.undo->rows.size(), 1u);
    EXPECT_FALSE(f.undo->rows[0].interrupted);
    EXPECT_EQ(f.undo->rows[0].trashURLs, result.trashURLs);
}

// A batch ends when it holds as many moves as it may, when a second of the
// run's clock has passed since its first move was staged (a clock set back
// counts as passed), and before an item of another kind runs.
TEST(ActionEngine, ABatchEndsAtItsSizeAtASecondAndBeforeAnotherKindOfItem) {
    struct Step {
        int milliseconds;  // how far the clock moves while the item runs (back when negative)
        bool tool;         // a tool cleans it; else it moves to the Trash
    };
    struct Case {
        const char* name;
        std::size_t itemsPerBatch;
        std::vector<Step> steps;
        std::vector<std::string> moves;  // the move calls, in order
    };
    const std::vector<Case> cases{
        {"quick moves",
         2,
         {{10, false}, {10, false}, {10, false}, {10, false}, {10, false}},
         {"move 0 1", "move 2 3", "move 4"}},
        {"a second per move", 100, {{1000, false}, {1000, false}, {1000, false}}, {"move 0 1", "move 2"}},
        {"a tool between moves", 100, {{10, false}, {10, true}, {10, false}}, {"move 0", "move 2"}},
        {"a clock set back", 100, {{10, false}, {-5000, false}, {10, false}}, {"move 0 1", "move 2"}},
        {"all within a second", 100, {{100, false}, {100, false}, {100, false}}, {"move 0 1 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BatchFixture f;
        auto time = std::chrono::system_clock::time_point(std::chrono::seconds(1000));
        f.clock = [&time] { return time; };
        std::vector<ReclaimPlanItem> items;
        std::map<std::string, int> advance;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const std::string path = "/d/" + std::to_string(i);
            items.push_back(c.steps[i].tool
                                ? item(path, CleanCommand::shellCommand("npm", {"cache", "clean"}))
                                : item(path));
            advance[path] = c.steps[i].milliseconds;
        }
        f.whileRunning = [&](const std::string& path) { time += std::chrono::milliseconds(advance[path]); };
        const auto result = f.batchEngine(c.itemsPerBatch).execute(planOf(items), ReclaimMode::trash);
        EXPECT_EQ(result.succeededItems, items);
        std::vector<std::string> moves;
        for (const auto& event : f.events)
            if (event.starts_with("move")) moves.push_back(event);
        EXPECT_EQ(moves, c.moves);
        EXPECT_TRUE(f.sink->lines.empty());
    }
}

// What goes wrong in a batch: info files that cannot be synced move
// nothing (the items fail and the run goes on); a move that fails or finds
// its item gone ends that item alone; renames that cannot be synced are
// logged and still recorded; a record that cannot say the moves are coming
// stops the run before anything moves.
TEST(ActionEngine, WhatGoesWrongInABatch) {
    const auto a = item("/d/a"), b = item("/d/b"), c = item("/d/c");
    {
        SCOPED_TRACE("the info files cannot be synced");
        BatchFixture f;
        f.batch->failSyncInfo = true;
        const auto result = f.batchEngine(2).execute(planOf({a, b, c}), ReclaimMode::trash);
        EXPECT_EQ(f.events, (std::vector<std::string>{"stage a", "stage b", "durable moving a b", "sync info",
                                                      "withdraw a b", "durable a b next c", "stage c",
                                                      "durable moving c", "sync info", "move c", "sync moves",
                                                      "durable c"}));
        EXPECT_EQ(result.succeededItems, (std::vector<ReclaimPlanItem>{c}));
        EXPECT_EQ(result.failedItems, (std::vector<ReclaimItemFailure>{
                                          {a, "Could not move /d/a to Trash: Input/output error.", true},
                                          {b, "Could not move /d/b to Trash: Input/output error.", true}}));
        EXPECT_EQ(f.undo->rows.at(0).failedItems, result.failedItems);
    }
    {
        SCOPED_TRACE("moves that fail or find their item gone, renames that cannot be synced");
        BatchFixture f;
        f.batch->failingMoves[*b.filePath()] =
            std::make_exception_ptr(TrashError::cannotMove("/d/b", EACCES));
        f.batch->failingMoves[*c.filePath()] = std::make_exception_ptr(TrashError::fileMissing("/d/c"));
        f.batch->failSyncMoves = true;
        const auto result = f.batchEngine().execute(planOf({a, b, c}), ReclaimMode::trash);
        EXPECT_EQ(result.succeededItems, (std::vector<ReclaimPlanItem>{a}));
        EXPECT_EQ(
            result.failedItems,
            (std::vector<ReclaimItemFailure>{{b, "Could not move /d/b to Trash: No permission.", true}}));
        EXPECT_EQ(result.alreadyGoneItems, (std::vector<ReclaimPlanItem>{c}));
        EXPECT_EQ(result.trashURLs.size(), 1u);
        EXPECT_EQ(f.events.back(), "durable a b");
        EXPECT_EQ(f.sink->lines,
                  (std::vector<std::string>{
                      "the moves to the Trash could not be synced to disk: Input/output error",
                      "reclaim item failed at /d/b: Could not move /d/b to Trash: No permission."}));
        EXPECT_FALSE(f.undo->rows.at(0).interrupted);
    }
    {
        SCOPED_TRACE("the record cannot say the moves are coming");
        BatchFixture f;
        f.undo->failingDurable = {0};
        const auto result = f.batchEngine(2).execute(planOf({a, b, c}), ReclaimMode::trash);
        EXPECT_EQ(f.events,
                  (std::vector<std::string>{"stage a", "stage b", "durable moving a b", "withdraw a b"}));
        EXPECT_TRUE(result.succeededItems.empty());
        EXPECT_EQ(result.notRunItems, (std::vector<ReclaimPlanItem>{a, b, c}));
        EXPECT_TRUE(result.interrupted());
        EXPECT_EQ(f.sink->lines, std::vector<std::string>{"undo progress row failed: locked"});
        EXPECT_TRUE(f.undo->rows.at(0).interrupted);
    }
}

// A stop asked for while a batch is staged: the staged moves are carried
// out and recorded, the rest is not run, and the run is interrupted.
TEST(ActionEngine, AStopCarriesOutTheStagedMovesAndRunsNoMore) {
    BatchFixture f;
    std::stop_source stop;
    const auto a = item("/d/a"), b = item("/d/b"), c = item("/d/c");
    f.whileRunning = [&](const std::string& path) {
        if (path == "/d/b") stop.request_stop();
    };
    const auto result = f.batchEngine().execute(planOf({a, b, c}), ReclaimMode::trash, stop.get_token());
    EXPECT_EQ(f.events, (std::vector<std::string>{"stage a", "stage b", "durable moving a b", "sync info",
                                                  "move a b", "sync moves", "durable a b"}));
    EXPECT_EQ(result.succeededItems, (std::vector<ReclaimPlanItem>{a, b}));
    EXPECT_EQ(result.notRunItems, (std::vector<ReclaimPlanItem>{c}));
    EXPECT_TRUE(result.interrupted());
    EXPECT_TRUE(f.undo->rows.at(0).interrupted);
    EXPECT_EQ(f.undo->rows.at(0).succeededItems, result.succeededItems);
    EXPECT_TRUE(f.undo->rows.at(0).failedItems.empty());
}

// An item refused between two staged moves waits with them, so the steps
// reach the record in plan order; the last names the item the run goes on with.
TEST(ActionEngine, AnItemRefusedInABatchIsRecordedInPlanOrder) {
    BatchFixture f;
    const auto a = item("/d/a"), b = item("/d/b"), c = item("/d/c");
    const auto tool = item("/d/tool", CleanCommand::shellCommand("npm", {"cache", "clean"}));
    auto engine = f.batchEngine();
    engine.setRefusal([&](const ReclaimPlanItem& i) -> std::optional<std::string> {
        if (i.path == b.path) return std::string("A top-level folder of your home");
        return std::nullopt;
    });
    const auto result = engine.execute(planOf({a, b, c, tool}), ReclaimMode::trash);
    EXPECT_EQ(f.events, (std::vector<std::string>{"stage a", "stage c", "durable moving a c", "sync info",
                                                  "move a c", "sync moves", "durable a b c next tool"}));
    EXPECT_EQ(result.succeededItems, (std::vector<ReclaimPlanItem>{a, c, tool}));
    ASSERT_EQ(result.failedItems.size(), 1u);
    EXPECT_EQ(result.failedItems[0].item, b);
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

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Action/ActionEngine.hpp"
#include "Action/UndoLogWriteError.hpp"
#include "Clones/DuplicateActionError.hpp"
#include "Model/CleanCommandExecutorError.hpp"
#include "Trash/TrashError.hpp"

using namespace velmora;

namespace {

// Keeps entries in memory, one list of rows, like the database would.
class MemoryUndoLog : public UndoLogStore {
public:
    std::vector<UndoLogEntry> rows;
    std::vector<std::string> calls;
    int failSaves = 0;
    // Saves that succeed before every later one fails with "disk full"; -1 for no limit.
    int goodSaves = -1;
    bool failRecord = false;

    void record(const UndoLogEntry& entry) override {
        calls.push_back("record");
        if (failRecord) throw std::runtime_error("disk full");
        rows.push_back(entry);
    }
    std::vector<UndoLogEntry> recent(int64_t) override { return rows; }
    void save(const UndoLogEntry& entry) override {
        calls.push_back("save");
        if (failSaves > 0) {
            --failSaves;
            throw std::runtime_error("locked");
        }
        if (goodSaves == 0) throw std::runtime_error("disk full");
        if (goodSaves > 0) --goodSaves;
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

    ActionEngine engine() {
        return ActionEngine(
            [this](const CleanCommand&, const std::string& url) {
                const auto it = behaviour.find(url);
                if (it != behaviour.end()) return it->second(url);
                return CleanCommandResult::trashed(url, "/home/u/.local/share/Trash/files/" + url.substr(url.rfind('/') + 1));
            },
            undo, [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1000)); }, log);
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
    f.behaviour[missing.path] = [](const std::string& u) -> CleanCommandResult { throw TrashError::fileMissing(u); };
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
    EXPECT_EQ(result.failedItems[0], (ReclaimItemFailure{unmovable, "Could not move /d/unmovable to Trash.", true}));
    EXPECT_EQ(result.failedItems[1], (ReclaimItemFailure{refused, "Refused to run git push", false}));
    EXPECT_EQ(result.trashURLs,
              (std::map<std::string, std::string>{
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
    EXPECT_EQ(f.undo->calls, (std::vector<std::string>{"record"}));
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
}

TEST(ActionEngine, RetryRule) {
    const auto retriable = [](auto error) { return ActionEngine::isRetriable(std::make_exception_ptr(error)); };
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

TEST(ActionEngine, CloneItemsSaveProgressAndTheFinalEntryReplacesIt) {
    Fixture f;
    const auto clone = [](const std::string& path) {
        return item(path, CleanCommand::duplicate("/keep/" + path.substr(3), DuplicateMode::clone));
    };
    f.undo->failSaves = 1;  // the first progress write fails, the second succeeds
    const auto result = f.engine().execute(planOf({clone("/d/a"), clone("/d/b"), item("/d/c")}), ReclaimMode::trash);
    EXPECT_EQ(result.succeededItems.size(), 3u);
    EXPECT_EQ(f.undo->calls, (std::vector<std::string>{"save", "save", "save"}));
    ASSERT_EQ(f.undo->rows.size(), 1u);
    EXPECT_EQ(f.undo->rows[0].succeededItems.size(), 3u);
    EXPECT_EQ(f.sink->lines, (std::vector<std::string>{"undo progress row failed: locked"}));

    Fixture trashOnly;
    trashOnly.engine().execute(planOf({item("/d/x", CleanCommand::duplicate("/k", DuplicateMode::trash))}),
                               ReclaimMode::trash);
    EXPECT_EQ(trashOnly.undo->calls, (std::vector<std::string>{"record"}));
}

TEST(ActionEngine, AFailedFinalWriteThrowsAfterEveryItemRan) {
    Fixture f;
    f.undo->failRecord = true;
    int runs = 0;
    f.behaviour[item("/d/a").path] = [&](const std::string& u) {
        ++runs;
        return CleanCommandResult::trashed(u, "/t/a");
    };
    EXPECT_THROW(f.engine().execute(planOf({item("/d/a"), item("/d/a")}), ReclaimMode::trash), std::runtime_error);
    EXPECT_EQ(runs, 2);
}

TEST(ActionEngine, AFailedFinalWriteCarriesWhatRanAndWhetherAProgressRowExists) {
    const auto clone = item("/d/c", CleanCommand::duplicate("/keep/c", DuplicateMode::clone));
    struct Row {
        const char* name;
        std::vector<ReclaimPlanItem> items;
        int failSaves;  // progress saves that fail first
        int goodSaves;  // saves that succeed before the rest fail with "disk full"
        bool progressSaved;
    };
    const std::vector<Row> rows{
        {"Trash moves only: nothing on record", {item("/d/a"), item("/d/b")}, 0, -1, false},
        {"a clone item saved its progress first", {clone, item("/d/b")}, 0, 1, true},
        {"the clone item's progress write failed", {clone, item("/d/b")}, 1, -1, false},
    };
    for (const auto& row : rows) {
        Fixture f;
        f.undo->failRecord = true;
        f.undo->failSaves = row.failSaves;
        f.undo->goodSaves = row.goodSaves;
        try {
            f.engine().execute(planOf(row.items), ReclaimMode::trash);
            ADD_FAILURE() << row.name << ": no error";
        } catch (const UndoLogWriteError& error) {
            EXPECT_STREQ(error.what(), "disk full") << row.name;
            EXPECT_EQ(error.progressSaved(), row.progressSaved) << row.name;
            EXPECT_EQ(error.result().succeededItems, row.items) << row.name;
            EXPECT_EQ(error.result().trashURLs.size(), 2u) << row.name;
        }
    }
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
    auto failure = ReclaimItemFailure{item("/x"), "No.", true}.toJSON();
    failure.erase("retriable");
    EXPECT_FALSE(ReclaimItemFailure::fromJSON(failure).retriable);
}

/*
 * Checks how the undo log is kept in SQLite and read back: a run has one row in undo_log, and
 * while it goes on its steps gather in undo_progress. Tests write through the store's save, record
 * and step methods, or put damaged rows in directly, then compare what recent() returns with the
 * expected entry or look at the raw columns. The usual order is a started row, then steps, then a
 * final save that takes their place. The helpers build entries that differ in plan id, time and
 * worktrees.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Action/SQLiteUndoLogStore.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

using Clock = std::chrono::system_clock;

// Lower case on purpose: the store writes the plan id in upper case, and steps saved under this
// spelling must still find their row.
const std::string kPlan = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";

ReclaimPlanItem undoItem(const std::string& path) {
    return {ReclaimPlanItem::fileURL(path), 5, ReclaimSafety::auto_, CleanCommand::removeDirectory(),
            ReclaimSource::path("x")};
}

// An entry with one item moved to the Trash and one that failed, stamped the given number of
// seconds after the epoch. It has no id, since the database assigns one.
UndoLogEntry entry(const std::string& planId, int seconds,
                   std::vector<WorktreeRemovalRecord> worktrees = {}) {
    return {std::nullopt,
            planId,
            "scan-1",
            Clock::time_point(std::chrono::seconds(seconds)),
            ReclaimMode::trash,
            {undoItem("/a")},
            {{undoItem("/b"), "Could not move /b to Trash.", true}},
            {{ReclaimPlanItem::fileURL("/a"), ReclaimPlanItem::fileURL("/T/a")}},
            std::move(worktrees),
            false};
}

// Member order matters: the index opens a file in dir and the store is built on the index, so they
// are made in this order and destroyed in reverse.
struct UndoLogFixture {
    TempDir dir;
    IndexStore index{dir / "index.sqlite"};
    SQLiteUndoLogStore store{index};

    // The raw rows in id order, with NULL as nullopt. Tests address columns by position: 0 id, 1
    // planId, 2 createdAt, 3 mode, 4 succeeded items, 5 Trash URLs, 6 worktrees.
    std::vector<std::vector<std::optional<std::string>>> rows() {
        return index.read([](SQLiteDatabase& db) {
            auto st = db.prepare(
                "SELECT id, planId, createdAt, mode, succeededItemsJSON, trashURLsJSON, worktreeJSON "
                "FROM undo_log ORDER BY id");
            std::vector<std::vector<std::optional<std::string>>> out;
            while (st.step()) {
                std::vector<std::optional<std::string>> r;
                for (int c = 0; c < 7; ++c) r.push_back(st.columnOptionalText(c));
                out.push_back(r);
            }
            return out;
        });
    }
    // Inserts a row past the store, so that it can hold text the store would not write. The time
    // is the same for each such row, which leaves the id to decide their order, and the columns
    // not named here keep their defaults.
    void raw(const std::string& planId, const std::string& mode, const std::string& failed,
             const std::string& urls) {
        index.write([&](SQLiteDatabase& db) {
            db.run(
                "INSERT INTO undo_log (planId, scanId, createdAt, mode, succeededItemsJSON, failedItemsJSON, "
                "trashURLsJSON) VALUES (?, 's', '2030-01-01 00:00:00.000', ?, '[]', ?, ?)",
                planId, mode, failed, urls);
        });
    }
};

// The failure that names an item a run may have moved.
ReclaimItemFailure inFlight(const ReclaimPlanItem& item) {
    return ReclaimItemFailure{item, UndoLogEntry::interruptedItemDescription(), true};
}

// The row a run saves before its first item, naming that item as in flight.
UndoLogEntry startedRun(const ReclaimPlanItem& first) {
    // Starts from the usual entry and drops its finished items, so that the in-flight failure is
    // the single item on record.
    UndoLogEntry start = entry(kPlan, 1000);
    start.succeededItems.clear();
    start.trashURLs.clear();
    start.failedItems = {inFlight(first)};
    start.interrupted = true;
    return start;
}

// The whole entry, which a store that appends steps never asks for.
UndoLogEntry noWholeEntry() {
    // Passed where the step methods take a callback for the whole entry; being called at all fails
    // the test.
    ADD_FAILURE() << "the whole entry was built for a step";
    return {};
}

}  // namespace

// A run that did not get to its end is stored with the state "interrupted";
// a finished run (and every row of an older program) has none.
TEST(SQLiteUndoLogStore, AnInterruptedRunKeepsItsState) {
    UndoLogFixture f;
    auto running = entry(kPlan, 1000);
    running.interrupted = true;
    f.store.save(running);
    // Reads the first row it gets, so it is meaningful while the table holds a single row.
    const auto state = [&] {
        return f.index.read([](SQLiteDatabase& db) {
            auto st = db.prepare("SELECT state FROM undo_log");
            st.step();
            return st.columnOptionalText(0);
        });
    };
    EXPECT_EQ(state(), "interrupted");
    ASSERT_EQ(f.store.recent(5).size(), 1u);
    EXPECT_TRUE(f.store.recent(5)[0].interrupted);
    // Saving the same plan again has to set the column back to NULL, not leave the old state
    // behind.
    running.interrupted = false;
    f.store.save(running);
    EXPECT_EQ(state(), std::nullopt);
    EXPECT_FALSE(f.store.recent(5)[0].interrupted);
    f.raw("9f8e7d6c-0000-4000-8000-000000000001", "trash", "[]", "{}");
    for (const auto& read : f.store.recent(5)) EXPECT_FALSE(read.interrupted) << read.planId;
}

TEST(SQLiteUndoLogStore, RowFormAndRoundTrip) {
    UndoLogFixture f;
    const WorktreeRemovalRecord tree{"/r", "/r-wt", "b", std::nullopt, "n"};
    // record adds a row on each call, even for a plan id already present, so the two calls below
    // give two rows; save would keep one.
    f.store.record(entry(kPlan, 1000, {tree}));
    auto second = entry(kPlan, 2000);
    // An id set by the caller is ignored: the row gets its own from the database.
    second.id = 77;
    f.store.record(second);
    const auto rows = f.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    // 1000 seconds after the epoch are 16 minutes and 40 seconds.
    EXPECT_EQ(rows[0][2], "1970-01-01 00:16:40.000");
    EXPECT_EQ(rows[0][3], "trash");
    EXPECT_EQ(rows[0][5], R"({"file:///a":"file:///T/a"})");
    EXPECT_TRUE(rows[0][6].has_value());
    // An entry without worktree removals stores NULL, not an empty list.
    EXPECT_EQ(rows[1][6], std::nullopt);
    EXPECT_NE(rows[1][0], "77");
    EXPECT_EQ(rows[0][4]->find('\n'), std::string::npos);

    const auto recent = f.store.recent(10);
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].createdAt, Clock::time_point(std::chrono::seconds(2000)));
    auto expected = entry("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", 1000, {tree});
    // The newest run comes first, so the entry of second 1000 is at index 1. Its id is known only
    // after the insert and is copied over to let the whole entries be compared.
    expected.id = recent[1].id;
    EXPECT_EQ(recent[1], expected);
    EXPECT_TRUE(f.store.recent(0).empty());
}

// A run over names that are not UTF-8 (a duplicate kept under such a name, a
// worktree folder, a git command's arguments) is on record, in its steps and
// in its row, with the same bytes.
TEST(SQLiteUndoLogStore, PathsThatAreNotUTF8AreKeptAsTheirBytes) {
    UndoLogFixture f;
    auto copy = undoItem("/home/u/Old/dup\xFE.bin");
    // The bytes FE and FF occur in no valid UTF-8 text, so a path holding them cannot go into JSON
    // as it is.
    copy.cleanCommand = CleanCommand::duplicate("/home/u/Downloads/dup\xFF.bin", DuplicateMode::trash);
    auto tree = undoItem("/r/w\xFF");
    tree.cleanCommand =
        CleanCommand::shellCommand("/usr/bin/git", {"-C", "/r", "worktree", "remove", "/r/w\xFF"});
    const WorktreeRemovalRecord removal{"/r\xFE", "/r/w\xFF", "b\xFD", std::nullopt, "n"};
    UndoLogEntry run = entry(kPlan, 1000, {removal});
    run.succeededItems = {copy, tree};
    run.trashURLs = {{copy.path, ReclaimPlanItem::fileURL("/T/dup\xFE.bin")}};

    UndoLogStep step;
    step.succeeded = copy;
    step.trashURL = run.trashURLs.begin()->second;
    step.next = tree;
    UndoLogStep removed;
    removed.succeeded = tree;
    removed.worktree = removal;
    // The started row names copy as in flight; the first step finishes it and names tree, and the
    // second finishes tree and names nothing further.
    f.store.save(startedRun(copy));
    f.store.saveStep(kPlan, step, noWholeEntry);
    f.store.saveStep(kPlan, removed, noWholeEntry);
    auto read = f.store.recent(5);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].succeededItems, run.succeededItems);
    EXPECT_EQ(read[0].succeededItems[0].cleanCommand.kept, "/home/u/Downloads/dup\xFF.bin");
    EXPECT_EQ(read[0].worktreeRemovals, run.worktreeRemovals);

    // The same run once more as a whole row, since the row and the steps are written by separate
    // calls and both must keep the bytes.
    f.store.save(run);
    read = f.store.recent(5);
    ASSERT_EQ(read.size(), 1u);
    auto expected = run;
    expected.planId = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
    expected.id = read[0].id;
    EXPECT_EQ(read[0], expected);
    // In the column the kept file is a file URL, with the byte FF written as %FF.
    EXPECT_NE(f.rows()[0][4]->find("file:///home/u/Downloads/dup%FF.bin"), std::string::npos);
}

TEST(SQLiteUndoLogStore, SaveKeepsTheFirstRowsIdAndTime) {
    UndoLogFixture f;
    const WorktreeRemovalRecord tree{"/r", "/r-wt", std::nullopt, std::nullopt, "n"};
    f.store.save(entry(kPlan, 1000, {tree}));
    // Second 5000 would read 01:23:20, but the row keeps 00:16:40 from the first save, while mode
    // and items are taken from the later one.
    auto later = entry(kPlan, 5000);
    later.mode = ReclaimMode::permanent;
    later.succeededItems.push_back(undoItem("/c"));
    f.store.save(later);
    const auto rows = f.rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][2], "1970-01-01 00:16:40.000");
    EXPECT_EQ(rows[0][3], "permanent");
    // The later entry has no worktrees, so those of the first save are gone too; nothing is
    // merged.
    EXPECT_EQ(rows[0][6], std::nullopt);
    EXPECT_EQ(f.store.recent(5)[0].succeededItems.size(), 2u);
}

TEST(SQLiteUndoLogStore, DamagedRowsReadWithEmptyValues) {
    UndoLogFixture f;
    const auto failure = ReclaimItemFailure{undoItem("/b"), "No.", true}.toJSON();
    auto withoutRetriable = failure;
    withoutRetriable.erase("retriable");
    // Four kinds of damage in one row: a plan id that is no UUID, a mode in the wrong case, a
    // failure without its retriable flag, and a Trash key that is no URL. The escaped slashes are
    // valid JSON and must read as plain ones.
    f.raw("not-a-uuid", "Permanent", "[" + withoutRetriable.dump() + "]",
          R"({"file:\/\/\/a":"file:\/\/\/T\/a","no url":"file:///T/b"})");
    // Here the plan id and mode are good, but neither JSON column parses; the row must still be
    // listed.
    f.raw(kPlan, "permanent", "[oops", "not json");
    const auto first = f.store.recent(5);
    const auto again = f.store.recent(5);
    ASSERT_EQ(first.size(), 2u);
    // Equal times: the higher id first.
    EXPECT_EQ(first[0].planId, "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    EXPECT_EQ(first[0].mode, ReclaimMode::permanent);
    EXPECT_TRUE(first[0].failedItems.empty());
    EXPECT_TRUE(first[0].trashURLs.empty());
    // A mode that is not recognised reads as trash, though this one differs from "permanent" just
    // by its capital.
    EXPECT_EQ(first[1].mode, ReclaimMode::trash);
    // A plan id that cannot be read is replaced by a new one on each read, so two reads of the
    // same row disagree.
    EXPECT_NE(first[1].planId, again[1].planId);
    ASSERT_EQ(first[1].failedItems.size(), 1u);
    // The missing flag reads as false, and the failure itself is kept.
    EXPECT_FALSE(first[1].failedItems[0].retriable);
    // The entry under "no url" is dropped without losing the good one beside it.
    EXPECT_EQ(first[1].trashURLs, (std::map<std::string, std::string>{{"file:///a", "file:///T/a"}}));
}

// While a run goes on, each finished item appends one short step to its row
// and the row itself is not rewritten (so a long run costs the same per
// item); reading the row adds the steps, naming the item the run went on
// with as one that may have moved. The final save replaces row and steps.
TEST(SQLiteUndoLogStore, StepsOfARunningRunReadWithItsRowUntilTheFinalSave) {
    UndoLogFixture f;
    const auto a = undoItem("/a"), b = undoItem("/b"), c = undoItem("/c");
    const auto marker = inFlight;
    f.store.save(startedRun(a));
    const auto rowBefore = f.rows();

    UndoLogStep first;
    first.succeeded = a;
    first.trashURL = ReclaimPlanItem::fileURL("/T/a");
    first.next = b;
    UndoLogStep second;
    // A failed item can still have freed something, here 7 bytes before the deletion stopped.
    second.failed = ReclaimItemFailure{b, "Stopped while deleting /b.", true};
    second.freedBytes = 7;
    second.next = c;
    const auto never = noWholeEntry;
    f.store.saveStep(kPlan, first, never);
    f.store.saveStep(kPlan, second, never);
    // An unreadable step of another plan: it must neither disturb the reading of this run nor be
    // deleted by its final save.
    f.index.write([](SQLiteDatabase& db) {
        db.run("INSERT INTO undo_progress (planId, stepJSON) VALUES (?, 'not json')", std::string("OTHER"));
    });
    EXPECT_EQ(f.rows(), rowBefore);

    auto read = f.store.recent(5);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(read[0].interrupted);
    EXPECT_EQ(read[0].succeededItems, (std::vector<ReclaimPlanItem>{a}));
    // Each step takes away the marker before it: a's goes when a succeeds, b's when b fails, and
    // c's stays because no step has ended it.
    EXPECT_EQ(read[0].failedItems, (std::vector<ReclaimItemFailure>{*second.failed, marker(c)}));
    EXPECT_EQ(read[0].trashURLs, (std::map<std::string, std::string>{{a.path, *first.trashURL}}));
    EXPECT_EQ(read[0].freedBytes, (std::map<std::string, int64_t>{{b.path, 7}}));
    // The pointers lead into the entry's own failedItems, so they hold only until read is assigned
    // again. Index 1 is the marker for c; b has a known ending and is left out.
    EXPECT_EQ(read[0].mayHaveMoved(), (std::vector<const ReclaimPlanItem*>{&read[0].failedItems[1].item}));
    // The 5 bytes of a, which succeeded, and the 7 that b freed before failing make 12.
    EXPECT_EQ(read[0].reclaimedBytes(), a.sizeBytes + 7);

    UndoLogEntry final = read[0];
    // Removes the marker for c, the last in the list, as a run that reached its end has nothing in
    // flight.
    final.failedItems.pop_back();
    final.interrupted = false;
    f.store.save(final);
    const auto steps = [&](const std::string& planId) {
        return f.index.read([&](SQLiteDatabase& db) {
            auto st = db.prepare("SELECT count(*) FROM undo_progress WHERE planId = ?");
            st.bind(1, planId);
            st.step();
            return st.columnInt64(0);
        });
    };
    // Asks with the plan id as the row spells it, which is upper case, unlike kPlan.
    EXPECT_EQ(steps(f.rows()[0][1].value_or("")), 0);
    EXPECT_EQ(steps("OTHER"), 1);
    read = f.store.recent(5);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_FALSE(read[0].interrupted);
    EXPECT_EQ(read[0].failedItems, (std::vector<ReclaimItemFailure>{*second.failed}));
    EXPECT_EQ(read[0].freedBytes, final.freedBytes);
}

// The Trash moves of a batch are on record as moving (each may have moved)
// until the steps of how they ended follow; both are appended at once,
// several steps in one write.
TEST(SQLiteUndoLogStore, MovesOnRecordAsMovingUntilTheirStepsFollow) {
    UndoLogFixture f;
    const auto a = undoItem("/a"), b = undoItem("/b"), c = undoItem("/c");
    const auto marker = inFlight;
    const auto never = noWholeEntry;
    f.store.save(startedRun(a));
    UndoLogStep moving;
    moving.moving = {a, b};
    f.store.saveStepsDurably(kPlan, {moving}, never);
    auto read = f.store.recent(1).at(0);
    EXPECT_TRUE(read.succeededItems.empty());
    // The started row already names a, and the moving step names it again; it must be listed once.
    EXPECT_EQ(read.failedItems, (std::vector<ReclaimItemFailure>{marker(a), marker(b)}));

    UndoLogStep first;
    first.succeeded = a;
    first.trashURL = ReclaimPlanItem::fileURL("/T/a");
    UndoLogStep second;
    second.failed = ReclaimItemFailure{b, "Could not move /b to Trash: No permission.", true};
    // Both moves now have an ending, so their markers give way to the results, and c becomes the
    // item in flight.
    second.next = c;
    f.store.saveStepsDurably(kPlan, {first, second}, never);
    read = f.store.recent(1).at(0);
    EXPECT_EQ(read.succeededItems, (std::vector<ReclaimPlanItem>{a}));
    EXPECT_EQ(read.failedItems, (std::vector<ReclaimItemFailure>{*second.failed, marker(c)}));
    EXPECT_EQ(UndoLogStep::fromJSON(moving.toJSON()), moving);
}

// A damaged step reads as nothing while the others count; a row without
// freed figures (every row of an older program) reads with none.
TEST(SQLiteUndoLogStore, DamagedStepsAndRowsWithoutFreedFigures) {
    UndoLogFixture f;
    f.raw(kPlan, "trash", "[]", "{}");
    f.index.write([](SQLiteDatabase& db) {
        // The freed column is valid JSON with text where a number belongs; that figure is dropped
        // and the row still reads.
        db.run("UPDATE undo_log SET state = 'interrupted', freedJSON = '{\"file:///x\": \"many\"}'");
        // This step parses as JSON but has a number in place of an item, so it is skipped as a
        // whole.
        db.run("INSERT INTO undo_progress (planId, stepJSON) VALUES (?, '{\"succeeded\": 5}')", kPlan);
        db.run(
            "INSERT INTO undo_progress (planId, stepJSON) VALUES (?, ?)", kPlan,
            UndoLogStep{undoItem("/a"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}
                .toJSON()
                .dump());
    });
    const auto read = f.store.recent(5);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].succeededItems, (std::vector<ReclaimPlanItem>{undoItem("/a")}));
    EXPECT_TRUE(read[0].freedBytes.empty());
    // The step names no next item and the row lists no failures, so the interrupted state alone
    // adds no marker.
    EXPECT_TRUE(read[0].failedItems.empty());
}

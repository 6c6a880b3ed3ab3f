/*
 * Checks how undo rows are written to and read back from a SQLite index that each test creates in
 * its own temporary folder. Rows are built with fixed times and passed to a write, which fills in
 * the caller's own row, so the tests can compare that row with what a later query returns. The
 * queries return newest rows first, limited by a count or by an earliest date.
 */
#include <gtest/gtest.h>

#include "Action/UndoLogRowStore.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using velmora::test::TempDir;

namespace {

Date at(int seconds) {
    return Date{std::chrono::seconds{1'700'000'000 + seconds}};
}

UndoLogRow undo(const std::string& planId, Date createdAt, const std::string& mode) {
    return UndoLogRow{std::nullopt, planId, "scan-1", createdAt,    mode,
                      "[]",         "[]",   "{}",     std::nullopt, std::nullopt};
}

std::vector<std::string> planIds(const std::vector<UndoLogRow>& rows) {
    std::vector<std::string> ids;
    for (const auto& r : rows) ids.push_back(r.planId);
    return ids;
}

class UndoRows : public ::testing::Test {
protected:
    // Declared before the store because members are built in order and destroyed in reverse: the
    // folder must exist before the database opens and outlive it.
    TempDir dir;
    IndexStore store{dir / "index.sqlite"};
};

}  // namespace

TEST_F(UndoRows, UndoRowsGetIdsAndKeepTheFirstRecordingOfAPlan) {
    auto first = undo("plan-a", at(0), "trash");
    UndoLogRowStore::writeReplacingPlan(store, first);
    ASSERT_TRUE(first.id.has_value());

    auto second = undo("plan-a", at(60), "delete");
    second.succeededItemsJSON = R"(["/x"])";
    second.worktreeJSON = "[]";
    // The new row has no id, so the earlier one is found by its plan id. The write also corrects
    // the caller's row: its time goes from 60 back to 0, while the new mode and items stay.
    UndoLogRowStore::writeReplacingPlan(store, second);
    EXPECT_EQ(second.id, first.id);
    EXPECT_EQ(second.createdAt, at(0));

    const auto rows = UndoLogRowStore::recentUndoRows(store, 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], second);  // first time, second outcome

    auto plain = undo("plan-b", at(30), "trash");
    UndoLogRowStore::write(store, plain);
    ASSERT_TRUE(plain.id.has_value());
    EXPECT_NE(plain.id, first.id);
}

TEST_F(UndoRows, UndoRowsNewestFirstWithIdBreakingTies) {
    for (auto [plan, when] :
         std::vector<std::pair<std::string, int>>{{"old", 0}, {"tie-1", 100}, {"tie-2", 100}, {"new", 200}}) {
        auto row = undo(plan, at(when), "trash");
        UndoLogRowStore::write(store, row);
    }
    EXPECT_EQ(planIds(UndoLogRowStore::recentUndoRows(store, 10)),
              (std::vector<std::string>{"new", "tie-2", "tie-1", "old"}));
    EXPECT_EQ(planIds(UndoLogRowStore::recentUndoRows(store, 2)), (std::vector<std::string>{"new", "tie-2"}));
    EXPECT_TRUE(UndoLogRowStore::recentUndoRows(store, 0).empty());
    // A limit of 0 gives no rows, but a negative one means no limit.
    EXPECT_EQ(UndoLogRowStore::recentUndoRows(store, -1).size(), 4u);
    // A row recorded exactly at the given date is included.
    EXPECT_EQ(planIds(UndoLogRowStore::undoRows(store, at(100))),
              (std::vector<std::string>{"new", "tie-2", "tie-1"}));
    EXPECT_TRUE(UndoLogRowStore::undoRows(store, at(201)).empty());
}

/*
 * Writes dev cache and undo log rows to a fresh index and reads them back, checking order,
 * replacement, ids and limits. The DerivedRows fixture gives each test its own database in a
 * temporary folder, and small builders supply records whose unimportant fields are fixed. App
 * rollups go through shared checks that take the same store.
 */
#include <gtest/gtest.h>

#include "AppRollupChecks.hpp"
#include "IndexStore/DerivedRowStore.hpp"
#include "Query/StoredDateCodec.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace std::chrono_literals;
using velmora::test::TempDir;

namespace {

// The id is left empty for the database to fill. Two optional fields are empty and two are set, so
// a round trip shows both kinds.
DevCacheRecord cache(const std::string& scanId, const std::string& path, std::int64_t size) {
    return DevCacheRecord{std::nullopt,          scanId,       "npm",    path,         size,       "auto",
                          R"({"kind":"trash"})", std::nullopt, "a note", std::nullopt, "{\"x\":1}"};
}

Date at(int seconds) {
    return Date{std::chrono::seconds{1'700'000'000 + seconds}};
}

UndoLogRow undo(const std::string& planId, Date createdAt, const std::string& mode) {
    return UndoLogRow{std::nullopt, planId, "scan-1", createdAt, mode, "[]", "[]", "{}", std::nullopt};
}

std::vector<std::string> planIds(const std::vector<UndoLogRow>& rows) {
    std::vector<std::string> ids;
    for (const auto& r : rows) ids.push_back(r.planId);
    return ids;
}

class DerivedRows : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the folder exists before the
    // database opens in it and the store is closed before dir goes.
    TempDir dir;
    IndexStore store{dir / "index.sqlite"};
};

}  // namespace

TEST_F(DerivedRows, RollupsLargestFirstAndReplacedAtOnce) {
    test::expectRollupsLargestFirstAndReplacedAtOnce(store);
}

TEST_F(DerivedRows, AbandonedScansGetNoNewRows) {
    test::expectAbandonedScanGetsNoNewRollups(store);
    test::expectCancelled([&] { DerivedRowStore::write(store, cache("gone", "/x", 1)); });
}

TEST_F(DerivedRows, DevCachesLargestFirstWithOptionalColumns) {
    DerivedRowStore::write(store, cache("scan-1", "/a/node_modules", 100));
    DerivedRowStore::write(store, cache("scan-1", "docker://images", 900));
    DerivedRowStore::write(store, cache("scan-2", "/b", 5));
    const auto rows = DerivedRowStore::devCaches(store, "scan-1");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].path, "docker://images");
    auto expected = cache("scan-1", "/a/node_modules", 100);
    // The id comes from the row that was read, so the comparison covers the other fields.
    expected.id = rows[1].id;
    EXPECT_EQ(rows[1], expected);  // absent label and members stay absent, present note survives
    DerivedRowStore::deleteDevCaches(store, "scan-1");
    EXPECT_TRUE(DerivedRowStore::devCaches(store, "scan-1").empty());
    EXPECT_EQ(DerivedRowStore::devCaches(store, "scan-2").size(), 1u);
}

TEST_F(DerivedRows, UndoRowsGetIdsAndKeepTheFirstRecordingOfAPlan) {
    auto first = undo("plan-a", at(0), "trash");
    DerivedRowStore::writeReplacingPlan(store, first);
    ASSERT_TRUE(first.id.has_value());

    auto second = undo("plan-a", at(60), "delete");
    second.succeededItemsJSON = R"(["/x"])";
    second.worktreeJSON = "[]";
    // The second write keeps the stored id and time but takes the new mode and items. It also
    // updates the caller's row: second was made with at(60) and holds at(0) afterwards.
    DerivedRowStore::writeReplacingPlan(store, second);
    EXPECT_EQ(second.id, first.id);
    EXPECT_EQ(second.createdAt, at(0));

    const auto rows = DerivedRowStore::recentUndoRows(store, 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], second);  // first time, second outcome

    auto plain = undo("plan-b", at(30), "trash");
    DerivedRowStore::write(store, plain);
    ASSERT_TRUE(plain.id.has_value());
    EXPECT_NE(plain.id, first.id);
}

TEST_F(DerivedRows, UndoRowsNewestFirstWithIdBreakingTies) {
    // Rows go in oldest first, so insertion order cannot pass for the wanted order. tie-2 is
    // written after tie-1, gets the higher id and therefore comes before it.
    for (auto [plan, when] :
         std::vector<std::pair<std::string, int>>{{"old", 0}, {"tie-1", 100}, {"tie-2", 100}, {"new", 200}}) {
        auto row = undo(plan, at(when), "trash");
        DerivedRowStore::write(store, row);
    }
    EXPECT_EQ(planIds(DerivedRowStore::recentUndoRows(store, 10)),
              (std::vector<std::string>{"new", "tie-2", "tie-1", "old"}));
    EXPECT_EQ(planIds(DerivedRowStore::recentUndoRows(store, 2)), (std::vector<std::string>{"new", "tie-2"}));
    EXPECT_TRUE(DerivedRowStore::recentUndoRows(store, 0).empty());
    // A limit of 0 yields no rows, while a negative one means no limit and returns all four.
    EXPECT_EQ(DerivedRowStore::recentUndoRows(store, -1).size(), 4u);
    // A row recorded exactly at the given date is included.
    EXPECT_EQ(planIds(DerivedRowStore::undoRows(store, at(100))),
              (std::vector<std::string>{"new", "tie-2", "tie-1"}));
    EXPECT_TRUE(DerivedRowStore::undoRows(store, at(201)).empty());
}

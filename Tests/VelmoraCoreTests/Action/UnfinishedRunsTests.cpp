#include <gtest/gtest.h>

#include "Action/SQLiteUndoLogStore.hpp"
#include "Action/UnfinishedRuns.hpp"
#include "IndexStore/IndexStore.hpp"
#include "TestSupport.hpp"

using namespace velmora;

namespace {

ReclaimPlanItem at(const std::string& path) {
    return {ReclaimPlanItem::fileURL(path), 1, ReclaimSafety::confirm, CleanCommand::removeDirectory(), {}};
}

// A run that deleted /h/done and was killed while /h/big/half went: an item
// at, inside or around either place may have changed; one beside them has not.
TEST(UnfinishedRuns, AnItemAtInsideOrAroundAPlaceOfTheRunIsTouched) {
    UndoLogEntry killed;
    killed.interrupted = true;
    killed.succeededItems.push_back(at("/h/done"));
    killed.failedItems.push_back({at("/h/big/half/"), UndoLogEntry::interruptedItemDescription(), true});
    killed.succeededItems.push_back({"docker://local/images", 5, ReclaimSafety::confirm, {}, {}});
    const UnfinishedRuns runs({killed});
    ASSERT_FALSE(runs.empty());

    const std::vector<std::pair<std::string, bool>> cases{
        {"/h/done", true},
        {"/h/done/inner/file", true},
        {"/h", true},
        {"/h/big", true},
        {"/h/big/half", true},
        {"/h/big/half/x", true},
        {"/h/donefile", false},
        {"/h/do", false},
        {"/h/big/other", false},
        {"/h/big/halfway", false},
        {"/elsewhere", false},
        {"/h/big/half-x/y", false},
    };
    for (const auto& [path, touched] : cases) EXPECT_EQ(runs.touch(at(path)), touched) << path;
    EXPECT_FALSE(runs.touch({"docker://local/images", 5, ReclaimSafety::confirm, {}, {}}));
}

TEST(UnfinishedRuns, NoRunTouchesNothing) {
    const UnfinishedRuns none({});
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(none.touch(at("/h/done")));
}

// Only the scan's runs on record as not ended count: one that ended had its
// removals told to the index, and another scan's runs are that scan's.
TEST(UnfinishedRuns, TheScansRunsThatDidNotEndAreRead) {
    test::TempDir dir;
    IndexStore store(dir / "index.sqlite");
    SQLiteUndoLogStore log(store);
    const auto run = [&](const std::string& id, const std::string& scanId, const std::string& path,
                         bool ended) {
        UndoLogEntry entry;
        entry.planId = id;
        entry.scanId = scanId;
        entry.createdAt = std::chrono::system_clock::now();
        entry.mode = ReclaimMode::permanent;
        entry.interrupted = !ended;
        if (ended) {
            entry.succeededItems.push_back(at(path));
        } else {
            entry.failedItems.push_back({at(path), UndoLogEntry::interruptedItemDescription(), true});
        }
        log.save(entry);
    };
    run("00000000-0000-4000-8000-000000000001", "S", "/h/ended", true);
    run("00000000-0000-4000-8000-000000000002", "S", "/h/killed", false);
    run("00000000-0000-4000-8000-000000000003", "T", "/h/other", false);
    // A step appended after the first item: the second one is on record too.
    UndoLogStep step;
    step.succeeded = at("/h/killed");
    step.next = at("/h/next");
    log.saveStep("00000000-0000-4000-8000-000000000002", step, {});

    const auto runs = UnfinishedRuns::ofScan(store, "S");
    EXPECT_TRUE(runs.touch(at("/h/killed")));
    EXPECT_TRUE(runs.touch(at("/h/next")));
    EXPECT_FALSE(runs.touch(at("/h/ended")));
    EXPECT_FALSE(runs.touch(at("/h/other")));
    EXPECT_TRUE(UnfinishedRuns::ofScan(store, "U").empty());
}

}  // namespace

// The production runner acts only on what the scan found and the user
// reviewed: a link swapped into an item's folder between plan and run moves
// nothing in either mode, a home reached through a link still works in both,
// a permanent deletion refuses a folder with entries added after the scan,
// and what a run reports is what it measured it moved or deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "Action/ReclaimPlanBuilder.hpp"
#include "Action/ReclaimRunner.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "RunnerFixture.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Kind = ReclaimItemOutcome::Status::Kind;
using Status = ReclaimItemOutcome::Status;

ReclaimPlan scannedPlanOf(IndexStore& store, const fs::path& path) {
    return ReclaimPlanBuilder(store, ProtectionList::empty())
        .build(test::RunnerFixture::scanId, {ReclaimSelector::path(ReclaimPlanItem::fileURL(path.string()))});
}

// Entries written from here on are later than the scan's start by the
// file system's own coarse clock too.
void waitPastTheScanStart(IndexStore& store) {
    const auto began = ScanSummaryStore::scanBegan(store, test::RunnerFixture::scanId);
    ASSERT_TRUE(began);
    while (currentDate() < *began + std::chrono::milliseconds(50)) std::this_thread::yield();
}

// work/proj/build was planned; at the question work/proj becomes a link to
// work, so the planned name now leads to work/build, which the user never
// saw in the plan. Neither mode moves or deletes anything.
TEST(ReclaimScannedItem, ALinkSwappedIntoTheParentAfterThePlanMovesNothing) {
    for (const auto mode : {ReclaimMode::trash, ReclaimMode::permanent}) {
        SCOPED_TRACE(mode == ReclaimMode::trash ? "trash" : "permanent");
        test::RunnerFixture fixture([](const fs::path& work) {
            test::writeFile(work / "proj/build/out.o", std::string(9'000, 'o'));
            test::writeFile(work / "build/notes.txt", "never planned");
        });
        const ReclaimPlan plan = scannedPlanOf(*fixture.store, fixture.work / "proj/build");
        ASSERT_EQ(plan.items.size(), 1u);
        fs::rename(fixture.work / "proj", fixture.work / "proj.real");
        fs::create_directory_symlink(fixture.work, fixture.work / "proj");

        const auto outcome = ReclaimRunner::system(*fixture.store, mode)->run(plan);
        ASSERT_EQ(outcome.items.size(), 1u);
        EXPECT_EQ(outcome.items[0].status,
                  Status::failed("It is not the item the scan found; scan again.", false));
        EXPECT_EQ(outcome.freedBytes(), 0);
        EXPECT_EQ(test::readFile(fixture.work / "build/notes.txt"), "never planned");
        EXPECT_TRUE(fs::exists(fixture.work / "proj.real/build/out.o"));
        EXPECT_TRUE(fixture.trashIsEmpty());
    }
}

// Another folder put in the planned one's place (same name, same place) is
// not the one the scan found either.
TEST(ReclaimScannedItem, AFolderRecreatedUnderThePlannedNameIsLeftAlone) {
    for (const auto mode : {ReclaimMode::trash, ReclaimMode::permanent}) {
        test::RunnerFixture fixture;
        const ReclaimPlan plan = scannedPlanOf(*fixture.store, fixture.work / "keep");
        ASSERT_EQ(plan.items.size(), 1u);
        fs::rename(fixture.work / "keep", fixture.work / "keep.old");
        test::writeFile(fixture.work / "keep/new.txt", "written after the scan");

        const auto outcome = ReclaimRunner::system(*fixture.store, mode)->execute(plan);
        ASSERT_EQ(outcome.items.size(), 1u);
        EXPECT_EQ(outcome.items[0].status.reason, "It is not the item the scan found; scan again.");
        EXPECT_TRUE(fs::exists(fixture.work / "keep/new.txt"));
        EXPECT_TRUE(fixture.trashIsEmpty());
    }
}

// HOME is a link to the real home: a plan that names its items through the
// link (as developer-cache rows of HOME do) runs in both modes.
TEST(ReclaimScannedItem, AHomeReachedThroughALinkWorksInBothModes) {
    test::RunnerFixture fixture;
    const fs::path link = fixture.root / "home-link";
    fs::create_directory_symlink(fixture.home, link);
    test::ScopedEnv home{"HOME", link.string()};
    ReclaimPlan plan = scannedPlanOf(*fixture.store, link / "work/cache");
    ReclaimPlan later = scannedPlanOf(*fixture.store, link / "work/big.log");
    ASSERT_EQ(plan.items.size(), 1u);
    ASSERT_EQ(later.items.size(), 1u);
    plan.items[0].path = ReclaimPlanItem::fileURL((link / "work/cache").string());
    later.items[0].path = ReclaimPlanItem::fileURL((link / "work/big.log").string());

    const auto trashed = ReclaimRunner::system(*fixture.store, ReclaimMode::trash)->execute(plan);
    ASSERT_EQ(trashed.items.size(), 1u);
    EXPECT_EQ(trashed.items[0].status.kind, Kind::trashed) << trashed.items[0].status.reason;
    const auto deleted = ReclaimRunner::system(*fixture.store, ReclaimMode::permanent)->execute(later);
    ASSERT_EQ(deleted.items.size(), 1u);
    EXPECT_EQ(deleted.items[0].status.kind, Kind::cleaned) << deleted.items[0].status.reason;
    EXPECT_FALSE(fs::exists(fixture.work / "cache"));
    EXPECT_FALSE(fs::exists(fixture.work / "big.log"));
}

// Files added to a planned folder after the scan: the permanent deletion
// refuses the folder whole, naming how many, and deletes nothing of it.
TEST(ReclaimScannedItem, APermanentDeletionRefusesAFolderWithEntriesAddedAfterTheScan) {
    const struct {
        int added;
        const char* sentence;
    } cases[] = {{1, "1 entry changed since the scan; scan again to review it."},
                 {12, "12 entries changed since the scan; scan again to review them."}};
    for (const auto& added : cases) {
        test::RunnerFixture fixture;
        const ReclaimPlan plan = scannedPlanOf(*fixture.store, fixture.work / "cache");
        ASSERT_EQ(plan.items.size(), 1u);
        waitPastTheScanStart(*fixture.store);
        for (int i = 0; i < added.added; ++i)
            test::writeFile(fixture.work / "cache/deep" / ("new-" + std::to_string(i)),
                            std::string(50'000, 'n'));

        const auto outcome = ReclaimRunner::system(*fixture.store, ReclaimMode::permanent)->run(plan);
        ASSERT_EQ(outcome.items.size(), 1u);
        EXPECT_EQ(outcome.items[0].status, Status::failed(added.sentence, false));
        EXPECT_EQ(outcome.freedBytes(), 0);
        EXPECT_TRUE(fs::exists(fixture.work / "cache/one.bin"));
        EXPECT_TRUE(fs::exists(fixture.work / "cache/deep/two.bin"));
        EXPECT_TRUE(fs::exists(fixture.work / "cache/deep/new-0"));
    }
}

// A run reports what it moved or deleted, measured on the disk, whatever
// size the plan names.
TEST(ReclaimScannedItem, WhatARunReportsIsWhatItMovedOrDeleted) {
    test::RunnerFixture fixture;
    ReclaimPlan trashPlan = scannedPlanOf(*fixture.store, fixture.work / "cache");
    ReclaimPlan deletePlan = scannedPlanOf(*fixture.store, fixture.work / "keep");
    ASSERT_EQ(trashPlan.items.size(), 1u);
    ASSERT_EQ(deletePlan.items.size(), 1u);
    const auto cacheBytes = test::allocatedBytes(fixture.work / "cache");
    const auto keepBytes = test::allocatedBytes(fixture.work / "keep");
    trashPlan.items[0].sizeBytes = 1;
    deletePlan.items[0].sizeBytes = 1;

    const auto trashed = ReclaimRunner::system(*fixture.store, ReclaimMode::trash)->run(trashPlan);
    ASSERT_EQ(trashed.items.size(), 1u);
    EXPECT_EQ(trashed.items[0].status.kind, Kind::trashed);
    EXPECT_EQ(trashed.freedBytes(), cacheBytes);
    const auto deleted = ReclaimRunner::system(*fixture.store, ReclaimMode::permanent)->run(deletePlan);
    ASSERT_EQ(deleted.items.size(), 1u);
    EXPECT_EQ(deleted.items[0].status, Status::cleaned(keepBytes));
    EXPECT_EQ(deleted.freedBytes(), keepBytes);
    const auto entries = fixture.undoLog->recent(10);
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& entry : entries) EXPECT_NE(entry.reclaimedBytes(), 1);
}

}  // namespace
}  // namespace velmora

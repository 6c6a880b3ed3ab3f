// The production runner acts only on what the scan found and the user
// reviewed: a link swapped into an item's folder between plan and run moves
// nothing in either mode, a home reached through a link still works in both,
// a permanent deletion refuses a folder with entries added after the scan,
// and what a run reports is what it measured it moved or deleted. Nor does
// it act on what a name or a number only seems to make the item: a folder or
// file re-made under a reused inode number, an item the scan never recorded,
// an item whose folder is no longer the one that held it (a drive gone, a
// folder replaced); and it reports nothing freed for a name of a
// hard-linked file, and that a folder grew since the scan.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "Action/ReclaimPlanBuilder.hpp"
#include "Action/ReclaimRunner.hpp"
#include "FileClock.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/ByteUnits.hpp"
#include "Platform/FileDescriptor.hpp"
#include "RunnerFixture.hpp"
#include "Trash/ScannedItemMatch.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Kind = ReclaimItemOutcome::Status::Kind;
using Status = ReclaimItemOutcome::Status;

ReclaimPlan scannedPlanOf(IndexStore& store, const fs::path& path) {
    return ReclaimPlanBuilder(store, ProtectionList::empty())
        .build(test::RunnerFixture::scanId, {ReclaimSelector::path(ReclaimPlanItem::fileURL(path.string()))});
}

// Entries written in `folder` from here on are later than the scan's start
// by the file system's own coarse clock too.
void waitPastTheScanStart(IndexStore& store, const fs::path& folder) {
    const auto began = ScanSummaryStore::scanBegan(store, test::RunnerFixture::scanId);
    ASSERT_TRUE(began);
    test::FileClock::waitPast(folder, *began);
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
        waitPastTheScanStart(*fixture.store, fixture.home);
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

// The file resource identifier of what is at the path now.
std::vector<std::uint8_t> identifierNow(const fs::path& path) {
    const FileDescriptor folder(::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return ScannedItemMatch::identifierOf(folder.get(), path.filename().string(), path.string());
}

const char* nameOf(ReclaimMode mode) {
    return mode == ReclaimMode::trash ? "trash" : "permanent";
}

const std::string notTheItem = "It is not the item the scan found; scan again.";
const std::string notItsFolder = "The folder that held it is not the one the scan found; scan again.";

// ext4 hands a freed inode number straight back: work/cache deleted and
// made again, a thesis inside, or work/big.log replaced by a link to the
// folder of precious files, under the very number the scan recorded (the
// plan is given it, as a reused number gives it). What tells them apart is
// what was born when: neither mode moves or deletes them.
TEST(ReclaimScannedItem, AnItemMadeAgainUnderAReusedInodeNumberIsAnotherItem) {
    for (const auto mode : {ReclaimMode::trash, ReclaimMode::permanent}) {
        for (const std::string planned : {"cache", "big.log"}) {
            SCOPED_TRACE(std::string(nameOf(mode)) + " " + planned);
            test::RunnerFixture fixture;
            ReclaimPlan plan = scannedPlanOf(*fixture.store, fixture.work / planned);
            ASSERT_EQ(plan.items.size(), 1u);
            ASSERT_TRUE(plan.items[0].scanned);
            const fs::path item = fixture.work / planned;
            fs::remove_all(item);
            // Born later than the scanned item, by the file system's own clock.
            if (const auto born = plan.items[0].scanned->birthTime)
                test::FileClock::waitPast(fixture.work, *born);
            if (planned == "cache") {
                test::writeFile(item / "thesis.txt", "thesis");
            } else {
                fs::create_directory_symlink(fixture.work / "keep", item);
            }
            plan.items[0].scanned->fileResourceIdentifier = identifierNow(item);

            const auto outcome = ReclaimRunner::system(*fixture.store, mode)->run(plan);
            ASSERT_EQ(outcome.items.size(), 1u);
            EXPECT_EQ(outcome.items[0].status, Status::failed(notTheItem, false));
            EXPECT_EQ(outcome.freedBytes(), 0);
            EXPECT_TRUE(fs::exists(fs::symlink_status(item)));
            if (planned == "cache") {
                EXPECT_EQ(test::readFile(item / "thesis.txt"), "thesis");
            }
            EXPECT_TRUE(fs::exists(fixture.work / "keep/precious.txt"));
            EXPECT_TRUE(fixture.trashIsEmpty());
        }
    }
}

// A plan that names a path the scan never recorded (made after it) gives
// the mover nothing to tell it by: it is not moved, in either mode.
TEST(ReclaimScannedItem, AnItemTheScanDidNotRecordIsNotMoved) {
    for (const auto mode : {ReclaimMode::trash, ReclaimMode::permanent}) {
        SCOPED_TRACE(nameOf(mode));
        test::RunnerFixture fixture;
        test::writeFile(fixture.work / "after-the-scan.txt", "new");
        const ReclaimPlan plan{
            "ID", test::RunnerFixture::scanId, {}, {fixture.pathItem("after-the-scan.txt")}, {}, {}};
        const auto outcome = ReclaimRunner::system(*fixture.store, mode)->run(plan);
        ASSERT_EQ(outcome.items.size(), 1u);
        EXPECT_EQ(outcome.items[0].status, Status::failed(notTheItem, false));
        EXPECT_EQ(test::readFile(fixture.work / "after-the-scan.txt"), "new");
        EXPECT_TRUE(fixture.trashIsEmpty());
    }
}

// work/cache/deep was planned. Its folder work/cache is then replaced by
// another, empty one, as an unmounted drive leaves its empty mount point:
// the name is absent there, but that folder is not the one that held it, so
// the item fails with that reason and stays in the scan. Only an item gone
// from the very folder that held it is "already gone".
TEST(ReclaimScannedItem, AnItemIsAlreadyGoneOnlyFromTheFolderThatHeldIt) {
    for (const auto mode : {ReclaimMode::trash, ReclaimMode::permanent}) {
        SCOPED_TRACE(nameOf(mode));
        test::RunnerFixture fixture;
        const ReclaimPlan plan = scannedPlanOf(*fixture.store, fixture.work / "cache/deep");
        ASSERT_EQ(plan.items.size(), 1u);
        const auto indexed = fixture.indexedSize(fixture.work / "cache/deep");
        ASSERT_TRUE(indexed);
        fs::rename(fixture.work / "cache", fixture.work / "cache.elsewhere");
        fs::create_directory(fixture.work / "cache");

        const auto outcome = ReclaimRunner::system(*fixture.store, mode)->run(plan);
        ASSERT_EQ(outcome.items.size(), 1u);
        EXPECT_EQ(outcome.items[0].status, Status::failed(notItsFolder, false));
        EXPECT_EQ(fixture.indexedSize(fixture.work / "cache/deep"), indexed) << "it left the scan";
        EXPECT_TRUE(fs::exists(fixture.work / "cache.elsewhere/deep/two.bin"));

        // Back in place and then truly deleted from that folder: gone.
        fs::remove(fixture.work / "cache");
        fs::rename(fixture.work / "cache.elsewhere", fixture.work / "cache");
        fs::remove_all(fixture.work / "cache/deep");
        const auto gone = ReclaimRunner::system(*fixture.store, mode)->run(plan);
        ASSERT_EQ(gone.items.size(), 1u);
        EXPECT_EQ(gone.items[0].status.kind, Kind::alreadyGone) << gone.items[0].status.reason;
        EXPECT_EQ(fixture.indexedSize(fixture.work / "cache/deep"), std::nullopt);
    }
}

// work/cache/a.bin is another name of home/precious.bin, outside the plan:
// removing it frees nothing. The plan leaves its bytes out and says so, and
// what either mode reports freed is the rest of the folder, measured.
TEST(ReclaimScannedItem, ANameOfAFileThatKeepsAnotherFreesNothing) {
    for (const auto mode : {ReclaimMode::trash, ReclaimMode::permanent}) {
        SCOPED_TRACE(nameOf(mode));
        test::RunnerFixture fixture([](const fs::path& work) {
            test::writeFile(work.parent_path() / "precious.bin", std::string(50'000, 'p'));
            fs::create_hard_link(work.parent_path() / "precious.bin", work / "cache/a.bin");
        });
        const auto linked = test::allocatedBytes(fixture.home / "precious.bin");
        const auto rest = test::allocatedBytes(fixture.work / "cache") - linked;
        const ReclaimPlan plan = scannedPlanOf(*fixture.store, fixture.work / "cache");
        ASSERT_EQ(plan.items.size(), 1u);
        EXPECT_EQ(plan.items[0].sizeBytes, rest);
        EXPECT_EQ(plan.items[0].keptByOtherNames, linked);

        const auto outcome = ReclaimRunner::system(*fixture.store, mode)->run(plan);
        ASSERT_EQ(outcome.items.size(), 1u);
        EXPECT_NE(outcome.items[0].status.kind, Kind::failed) << outcome.items[0].status.reason;
        EXPECT_EQ(outcome.freedBytes(), rest);
        EXPECT_EQ(test::readFile(fixture.home / "precious.bin"), std::string(50'000, 'p'));
        EXPECT_EQ(test::allocatedBytes(fixture.home / "precious.bin"), linked);
    }
}

// A folder that grew after the scan moves whole to the Trash: the outcome
// counts what moved and says that it grew since the scan.
TEST(ReclaimScannedItem, AFolderThatGrewSinceTheScanSaysSo) {
    test::RunnerFixture fixture;
    const ReclaimPlan plan = scannedPlanOf(*fixture.store, fixture.work / "cache");
    ASSERT_EQ(plan.items.size(), 1u);
    test::writeFile(fixture.work / "cache/later.bin", std::string(50'000, 'l'));
    const auto moved = test::allocatedBytes(fixture.work / "cache");

    const auto outcome = ReclaimRunner::system(*fixture.store, ReclaimMode::trash)->run(plan);
    ASSERT_EQ(outcome.items.size(), 1u);
    EXPECT_EQ(outcome.items[0].status.kind, Kind::trashed);
    EXPECT_EQ(outcome.freedBytes(), moved);
    EXPECT_EQ(outcome.items[0].status.note, "It grew since the scan: " + ByteUnits::format(moved, " ") +
                                                " moved, " + ByteUnits::format(plan.items[0].sizeBytes, " ") +
                                                " reviewed.");
}

}  // namespace
}  // namespace velmora

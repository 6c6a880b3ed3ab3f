// A run killed in the middle of a batch of Trash moves is settled against
// the disk by the next look: the items found in their places in the Trash
// (the very files the scan found) are on record as moved and leave the
// scan, those still in place leave the record with the info files staged
// for them, and each other kind of item in flight ends as the disk says.
// Only a look that holds the index's reclaim lock settles anything.
#include <gtest/gtest.h>
#include <filesystem>
#include <set>

#include "Action/KilledRuns.hpp"
#include "Action/ReclaimRunLock.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "Action/ScannedItems.hpp"
#include "KilledTrashRun.hpp"
#include "Model/FileURLPath.hpp"
#include "RunnerFixture.hpp"
#include "Trash/FreedesktopTrash.hpp"
#include "Trash/StagingFolder.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kNames{"a", "b", "c", "d", "e"};

struct KilledBatch : ::testing::Test {
    test::RunnerFixture fixture{[](const fs::path& work) {
        for (const auto& name : kNames) test::writeFile(work / "batch" / name, std::string(6000, name[0]));
    }};
    fs::path index = fixture.store->databasePath();

    fs::path item(const std::string& name) const { return fixture.work / "batch" / name; }
    fs::path inTrash(const std::string& name) const { return fixture.trash / "files" / name; }
    fs::path infoOf(const std::string& name) const { return fixture.trash / "info" / (name + ".trashinfo"); }

    // The items as a run gets them: with what the scan found at each.
    std::vector<ReclaimPlanItem> items() const {
        std::vector<ReclaimPlanItem> planned;
        for (const auto& name : kNames) planned.push_back(fixture.pathItem("batch/" + name, 6000));
        ScannedItems::attachBeforeRunning(*fixture.store, test::RunnerFixture::scanId, planned);
        return planned;
    }

    // A Trash run of batch/a..e in a child that dies right before the
    // rename of "c", as a SIGKILL would stop it: a and b moved, the record
    // names every item of the batch as moving.
    int runUntilKilled() {
        const ReclaimPlan plan{
            "6F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F2", test::RunnerFixture::scanId, {}, items(), {}, {}};
        fixture.store.reset();
        const int status = test::runTrashMovesKilledAt(index, plan, "c");
        fixture.store = std::make_unique<IndexStore>(index);
        fixture.undoLog = std::make_shared<SQLiteUndoLogStore>(*fixture.store);
        return status;
    }

    UndoLogEntry lastRun() const {
        const auto runs = SQLiteUndoLogStore(*fixture.store).recent(1);
        return runs.empty() ? UndoLogEntry{} : runs.front();
    }
};

std::set<std::string> pathsOf(const std::vector<ReclaimPlanItem>& items) {
    std::set<std::string> paths;
    for (const auto& item : items) paths.insert(*item.filePath());
    return paths;
}

TEST_F(KilledBatch, TheNextLookRecordsWhatMovedTakesItOutOfTheScanAndWithdrawsTheRest) {
    ASSERT_EQ(runUntilKilled(), 9);
    ASSERT_TRUE(fs::exists(inTrash("a")));
    ASSERT_TRUE(fs::exists(item("c")));
    ASSERT_EQ(lastRun().mayHaveMoved().size(), kNames.size());
    const auto scannedSize = fixture.indexedSize(item("c"));
    ASSERT_TRUE(scannedSize.has_value());

    EXPECT_EQ(KilledRuns::settleWhileNoRun(*fixture.store, fixture.log), 1u);

    const UndoLogEntry run = lastRun();
    EXPECT_TRUE(run.interrupted);
    EXPECT_TRUE(run.failedItems.empty());
    EXPECT_TRUE(run.mayHaveMoved().empty());
    EXPECT_EQ(pathsOf(run.succeededItems), (std::set<std::string>{item("a").string(), item("b").string()}));
    ASSERT_EQ(run.trashURLs.size(), 2u);
    for (const auto& name : {"a", "b"}) {
        const auto url = fixture.url(std::string("batch/") + name);
        ASSERT_TRUE(run.trashURLs.contains(url)) << name;
        EXPECT_EQ(FileURLPath::of(run.trashURLs.at(url)), inTrash(name).string());
        // What it holds in the Trash, not what the plan said.
        EXPECT_EQ(run.freedBytes.at(url), test::allocatedBytes(inTrash(name))) << name;
        EXPECT_TRUE(fs::exists(infoOf(name))) << name;
        EXPECT_FALSE(fixture.indexedSize(item(name)).has_value()) << name << " is still in the scan";
    }
    for (const auto& name : {"c", "d", "e"}) {
        EXPECT_TRUE(fs::exists(item(name))) << name;
        EXPECT_FALSE(fs::exists(infoOf(name))) << name;
        EXPECT_EQ(fixture.indexedSize(item(name)), scannedSize) << name;
    }
    // Settled once: the next look finds nothing to do and changes nothing.
    EXPECT_EQ(KilledRuns::settleWhileNoRun(*fixture.store, fixture.log), 0u);
    EXPECT_EQ(lastRun(), run);
}

// While a reclaim holds the index, its record reads as a killed run's does:
// nothing is settled, no info file goes and the scan is left as it is.
TEST_F(KilledBatch, NothingIsSettledWhileAReclaimHoldsTheIndex) {
    ASSERT_EQ(runUntilKilled(), 9);
    const auto before = lastRun();
    {
        const ReclaimRunLock running(fixture.store->databasePath());
        EXPECT_EQ(KilledRuns::settleWhileNoRun(*fixture.store, fixture.log), 0u);
    }
    EXPECT_EQ(lastRun(), before);
    for (const auto& name : kNames) EXPECT_TRUE(fs::exists(infoOf(name))) << name;
    EXPECT_TRUE(fixture.indexedSize(item("a")).has_value());
    // A run takes the lock and settles first.
    const ReclaimPlan empty{
        "7F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F2", test::RunnerFixture::scanId, {}, {}, {}, {}};
    fixture.runner()->execute(empty);
    EXPECT_FALSE(fixture.indexedSize(item("a")).has_value());
    EXPECT_FALSE(fs::exists(infoOf("c")));
}

// Each kind of item in flight, as the disk shows it at the next look.
TEST_F(KilledBatch, EachItemInFlightEndsAsTheDiskSaysInBothModes) {
    // A deletion stopped right after it moved its item into its staging
    // folder beside it leaves the item there: it goes back to its place.
    enum class Disk {
        inTrash,
        inPlace,
        otherFileInPlace,
        otherFileInTrash,
        gone,
        folderInPlace,
        staged,
        folderStaged
    };
    struct Case {
        const char* name;
        ReclaimMode mode;
        Disk disk;
        bool moved;                        // on record as moved or deleted
        std::optional<std::string> fails;  // its failure on record, when it stays one
        bool leavesTheScan;
    };
    const std::string lost =
        "The run was stopped while this item was being moved to the Trash; it is neither where it was nor "
        "where "
        "it was going in the Trash.";
    const std::string partly = UndoLogEntry::interruptedItemDescription(ReclaimMode::permanent);
    const std::vector<Case> cases{
        {"moved to its place", ReclaimMode::trash, Disk::inTrash, true, std::nullopt, true},
        {"still in place", ReclaimMode::trash, Disk::inPlace, false, std::nullopt, false},
        {"another file at its place in the Trash", ReclaimMode::trash, Disk::otherFileInTrash, false, lost,
         true},
        {"another file under its name", ReclaimMode::trash, Disk::otherFileInPlace, false, lost, true},
        {"deleted", ReclaimMode::permanent, Disk::gone, true, std::nullopt, true},
        {"not yet deleted", ReclaimMode::permanent, Disk::inPlace, false, std::nullopt, false},
        {"another file under its name, deleted", ReclaimMode::permanent, Disk::otherFileInPlace, true,
         std::nullopt, true},
        {"a folder perhaps partly deleted", ReclaimMode::permanent, Disk::folderInPlace, false, partly,
         false},
        {"a file left in its staging folder", ReclaimMode::permanent, Disk::staged, false, std::nullopt,
         false},
        {"a folder left in its staging folder", ReclaimMode::permanent, Disk::folderStaged, false, partly,
         false},
    };
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "case" + std::to_string(++serial);
        const fs::path path = fixture.work / name;
        const bool folder = c.disk == Disk::folderInPlace || c.disk == Disk::folderStaged;
        if (folder) {
            test::writeFile(path / "left.bin", std::string(3000, 'f'));
        } else {
            test::writeFile(path, std::string(3000, 'f'));
        }
        fixture.scan(test::RunnerFixture::scanId, ScanRequest::fullRescan);
        std::vector<ReclaimPlanItem> planned{fixture.pathItem(name, 3000)};
        ScannedItems::attachBeforeRunning(*fixture.store, test::RunnerFixture::scanId, planned);
        ASSERT_TRUE(planned[0].scanned.has_value());
        const fs::path place = inTrash(name);
        const fs::path staging = fixture.work / (std::string(StagingFolder::namePrefix) + "1-" + name);
        fs::create_directories(place.parent_path());
        fs::create_directories(infoOf(name).parent_path());
        test::writeFile(infoOf(name),
                        "[Trash Info]\nPath=" + FreedesktopTrash::percentEncode(path.string()) + "\n");
        switch (c.disk) {
            case Disk::inTrash:
                fs::rename(path, place);
                break;
            // The other file is made first, so that it cannot take the
            // scanned file's inode number once that is freed.
            case Disk::otherFileInTrash:
                test::writeFile(place, "another");
                fs::remove(path);
                break;
            case Disk::otherFileInPlace:
                test::writeFile(fixture.work / "other", "another under its name");
                fs::rename(fixture.work / "other", path);
                break;
            case Disk::gone:
                fs::remove(path);
                break;
            case Disk::staged:
            case Disk::folderStaged:
                fs::create_directory(staging);
                fs::rename(path, staging / name);
                break;
            case Disk::inPlace:
            case Disk::folderInPlace:
                break;
        }
        UndoLogEntry killed;
        killed.planId = "0F1E2D3C-0000-4000-8000-0000000000" + std::to_string(10 + serial);
        killed.scanId = test::RunnerFixture::scanId;
        killed.createdAt = std::chrono::system_clock::now();
        killed.mode = c.mode;
        killed.interrupted = true;
        killed.failedItems.push_back({planned[0], UndoLogEntry::interruptedItemDescription(), true});
        if (c.mode == ReclaimMode::trash)
            killed.trashURLs[planned[0].path] = ReclaimPlanItem::fileURL(place.string());
        SQLiteUndoLogStore(*fixture.store).save(killed);

        EXPECT_EQ(KilledRuns::settleWhileNoRun(*fixture.store, fixture.log), 1u);
        const UndoLogEntry run = lastRun();
        EXPECT_EQ(run.planId, killed.planId);
        EXPECT_TRUE(run.interrupted);
        EXPECT_EQ(run.succeededItems.size(), c.moved ? 1u : 0u);
        ASSERT_EQ(run.failedItems.size(), c.fails ? 1u : 0u);
        if (c.fails) {
            EXPECT_EQ(run.failedItems[0].errorDescription, *c.fails);
        }
        EXPECT_EQ(run.trashURLs.contains(planned[0].path), c.mode == ReclaimMode::trash && c.moved);
        if (c.mode == ReclaimMode::trash) {
            // Only the info file of a move that happened stays; another file's place keeps its own.
            EXPECT_EQ(fs::exists(infoOf(name)), c.moved || c.disk == Disk::otherFileInTrash);
        }
        EXPECT_EQ(!fixture.indexedSize(path).has_value(), c.leavesTheScan);
        if (c.disk == Disk::staged || c.disk == Disk::folderStaged) {
            EXPECT_TRUE(fs::exists(folder ? path / "left.bin" : path));
            EXPECT_FALSE(fs::exists(staging));
        }
        EXPECT_EQ(KilledRuns::settleWhileNoRun(*fixture.store, fixture.log), 0u);
    }
}

}  // namespace
}  // namespace velmora

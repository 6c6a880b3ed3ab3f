// A run killed in the middle of a batch of Trash moves: its record names
// where every item of the batch was going, so the items that moved can be
// put back from there, and the next run takes back the info files of the
// items that never moved (and no other info file) before it runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "Action/ActionEngine.hpp"
#include "Action/KilledRuns.hpp"
#include "Action/ReclaimRunLock.hpp"
#include "Action/ReclaimRunner.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "Action/UnmovedInfoFiles.hpp"
#include "IndexStore/IndexStore.hpp"
#include "KilledTrashRun.hpp"
#include "Model/FileURLPath.hpp"
#include "TestSupport.hpp"
#include "Trash/FolderTrashClient.hpp"
#include "Trash/FreedesktopTrash.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

struct KilledRun : ::testing::Test {
    test::TempDir root;
    test::ScopedEnv home{"HOME", (root / "home").string()};
    test::ScopedEnv data{"XDG_DATA_HOME", (root / "home/.local/share").string()};
    fs::path index = root / "index.sqlite";
    fs::path trash = root / "home/.local/share/Trash";
    std::vector<std::string> names{"a", "b", "c", "d", "e"};

    // Runs a Trash reclaim of work/a..e in a child that dies at the rename of "c".
    int runUntilKilled() {
        for (const auto& name : names) test::writeFile(root / "home/work" / name, name);
        ReclaimPlan plan{"6F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F1", "scan-1", {}, {}, {}, {}};
        for (const auto& name : names) {
            plan.items.push_back({ReclaimPlanItem::fileURL((root / "home/work" / name).string()),
                                  1,
                                  ReclaimSafety::confirm,
                                  CleanCommand::removeDirectory(),
                                  {}});
        }
        return test::runTrashMovesKilledAt(index, plan, "c");
    }
};

TEST_F(KilledRun, RecordsWhereItsItemsWentAndTheNextRunWithdrawsTheInfoFilesOfThoseThatDidNot) {
    ASSERT_EQ(runUntilKilled(), 9);
    // A stray info file of another tool, with no item either, is not ours to take.
    test::writeFile(trash / "info/theirs.trashinfo", "[Trash Info]\nPath=/elsewhere\n");
    IndexStore store(index);
    SQLiteUndoLogStore undoLog(store);
    const auto runs = undoLog.recent(5);
    ASSERT_EQ(runs.size(), 1u);
    const UndoLogEntry& run = runs[0];
    EXPECT_TRUE(run.interrupted);
    ASSERT_EQ(run.mayHaveMoved().size(), names.size());
    // Every item of the batch is named with its place: a and b are there, to be put back.
    for (const auto& name : names) {
        const auto url = ReclaimPlanItem::fileURL((root / "home/work" / name).string());
        ASSERT_TRUE(run.trashURLs.contains(url)) << name;
        EXPECT_EQ(FileURLPath::of(run.trashURLs.at(url)), (trash / "files" / name).string());
        EXPECT_TRUE(fs::exists(trash / "info" / (name + ".trashinfo"))) << name;
    }
    EXPECT_TRUE(fs::exists(trash / "files/a"));
    EXPECT_TRUE(fs::exists(trash / "files/b"));

    // The next run, of a tool's command that moves nothing, takes them back first.
    auto next = std::make_shared<SQLiteUndoLogStore>(store);
    ReclaimRunner runner(store, ActionEngine::ItemExecutor([](const ReclaimPlanItem&, std::stop_token) {
                             return CleanCommandResult::shellExited(0);
                         }),
                         std::make_shared<FolderTrashClient>((root / "unused").string()), next,
                         ReclaimRunner::Options{});
    ReclaimPlan tool{"7F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F1", "scan-1", {}, {}, {}, {}};
    tool.items.push_back({"docker://local/images",
                          1,
                          ReclaimSafety::confirm,
                          CleanCommand::shellCommand("docker", {"image", "prune"}),
                          {}});
    runner.execute(tool);
    for (const auto& name : {"a", "b"})
        EXPECT_TRUE(fs::exists(trash / "info" / (std::string(name) + ".trashinfo")));
    for (const auto& name : {"c", "d", "e"}) {
        EXPECT_FALSE(fs::exists(trash / "info" / (std::string(name) + ".trashinfo"))) << name;
        EXPECT_TRUE(fs::exists(root / "home/work" / name)) << name;
    }
    EXPECT_TRUE(fs::exists(trash / "info/theirs.trashinfo"));
    // A second look finds nothing more to take.
    EXPECT_EQ(UnmovedInfoFiles::withdraw(runs), 0u);
}

// The Trash page reads the Trash without running a reclaim: it settles the
// killed run and so takes back the same info files, but only while no
// reclaim holds the index, whose run may have staged info files it is about
// to move.
TEST_F(KilledRun, TheTrashPagesLookWithdrawsThemOnlyWhileNoReclaimRuns) {
    ASSERT_EQ(runUntilKilled(), 9);
    IndexStore store(index);
    {
        const ReclaimRunLock running(store.databasePath());
        EXPECT_EQ(KilledRuns::settleWhileNoRun(store), 0u);
        for (const auto& name : names)
            EXPECT_TRUE(fs::exists(trash / "info" / (name + ".trashinfo"))) << name;
    }
    EXPECT_EQ(KilledRuns::settleWhileNoRun(store), 1u);
    for (const auto& name : {"a", "b"})
        EXPECT_TRUE(fs::exists(trash / "info" / (std::string(name) + ".trashinfo")));
    for (const auto& name : {"c", "d", "e"})
        EXPECT_FALSE(fs::exists(trash / "info" / (std::string(name) + ".trashinfo"))) << name;
}

// The record of a run cut off while its batch was moving names each item
// and its place before the item's info file is written, so the info file at
// a named place may be the run's own, cut short anywhere by a power cut, or
// one another program wrote there meanwhile. Only the run's own, whose item
// is not in the Trash, is taken back; Path= may be relative to a volume's
// top folder.
TEST(UnmovedInfoFiles, TakesBackOnlyTheRunsOwnInfoFileOfAnItemNotInTheTrash) {
    struct Case {
        const char* name;
        std::string text;  // of the info file at the item's named place
        bool itemInTrash;
        bool takenBack;
    };
    test::TempDir root;
    const std::string top = fs::canonical(root.path()).string();
    const std::string item = top + "/work/notes.txt";
    const std::string encoded = FreedesktopTrash::percentEncode(item);
    const std::vector<Case> cases{
        {"the run's own", "[Trash Info]\nPath=" + encoded + "\nDeletionDate=2026-12-31T10:00:00\n", false,
         true},
        {"the run's own, relative to the volume's top", "[Trash Info]\nPath=work/notes.txt\n", false, true},
        {"the run's own, empty", "", false, true},
        {"the run's own, cut in its group", "[Trash Inf", false, true},
        {"the run's own, cut in its Path", "[Trash Info]\nPath=" + encoded.substr(0, 8), false, true},
        {"the run's own, cut in a relative Path", "[Trash Info]\nPath=work/no", false, true},
        {"the run's own, its item in the Trash", "[Trash Info]\nPath=" + encoded + "\n", true, false},
        {"another program's, of another item", "[Trash Info]\nPath=/elsewhere/notes.txt\n", false, false},
        {"another program's, relative", "[Trash Info]\nPath=other/notes.txt\n", false, false},
        {"another program's, cut in its Path", "[Trash Info]\nPath=/elsew", false, false},
        {"another program's, of another form", "[Trash Info]\nDeletionDate=2026-12-31T10:00:00\n", false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path trash = root / "Trash";
        fs::remove_all(trash);
        fs::create_directories(trash / "files");
        test::writeFile(trash / "info" / "notes.txt.trashinfo", c.text);
        if (c.itemInTrash) test::writeFile(trash / "files" / "notes.txt", "mine");
        // Another program's info file no record names, with no item either.
        test::writeFile(trash / "info" / "theirs.trashinfo", "[Trash Info]\nPath=" + encoded + "\n");
        const ReclaimPlanItem planned{
            ReclaimPlanItem::fileURL(item), 1, ReclaimSafety::confirm, CleanCommand::removeDirectory(), {}};
        UndoLogEntry run;
        run.interrupted = true;
        run.failedItems.push_back({planned, UndoLogEntry::interruptedItemDescription(), true});
        run.trashURLs[planned.path] = ReclaimPlanItem::fileURL((trash / "files" / "notes.txt").string());
        EXPECT_EQ(UnmovedInfoFiles::withdraw({run}), c.takenBack ? 1u : 0u);
        EXPECT_EQ(fs::exists(trash / "info" / "notes.txt.trashinfo"), !c.takenBack);
        EXPECT_TRUE(fs::exists(trash / "info" / "theirs.trashinfo"));
        if (c.itemInTrash) {
            EXPECT_EQ(test::readFile(trash / "files" / "notes.txt"), "mine");
        }
    }
}

// The info file is read from the trash folder it names and removed from
// that same folder: a trash whose info/ (or files/) is a link to another
// folder is not entered, so a matching info file out there stays.
TEST(UnmovedInfoFiles, TakesNothingThroughALinkedFolderOfTheTrash) {
    test::TempDir root;
    const std::string top = fs::canonical(root.path()).string();
    const std::string item = top + "/work/notes.txt";
    const std::string text = "[Trash Info]\nPath=" + FreedesktopTrash::percentEncode(item) + "\n";
    const ReclaimPlanItem planned{
        ReclaimPlanItem::fileURL(item), 1, ReclaimSafety::confirm, CleanCommand::removeDirectory(), {}};
    for (const std::string linked : {"info", "files"}) {
        SCOPED_TRACE(linked);
        const fs::path trash = root / "Trash";
        const fs::path elsewhere = root / "elsewhere";
        fs::remove_all(trash);
        fs::remove_all(elsewhere);
        fs::create_directories(trash / "files");
        fs::create_directories(trash / "info");
        fs::create_directories(elsewhere);
        test::writeFile(elsewhere / "notes.txt.trashinfo", text);
        if (linked == "info") {
            fs::remove(trash / "info");
            fs::create_directory_symlink(elsewhere, trash / "info");
        } else {
            test::writeFile(trash / "info" / "notes.txt.trashinfo", text);
            fs::remove(trash / "files");
            fs::create_directory_symlink(elsewhere, trash / "files");
        }
        UndoLogEntry run;
        run.interrupted = true;
        run.failedItems.push_back({planned, UndoLogEntry::interruptedItemDescription(), true});
        run.trashURLs[planned.path] = ReclaimPlanItem::fileURL((trash / "files" / "notes.txt").string());
        EXPECT_EQ(UnmovedInfoFiles::withdraw({run}), 0u);
        EXPECT_TRUE(fs::exists(elsewhere / "notes.txt.trashinfo"));
        if (linked == "files") {
            EXPECT_TRUE(fs::exists(trash / "info" / "notes.txt.trashinfo"));
        }
    }
}

}  // namespace
}  // namespace velmora

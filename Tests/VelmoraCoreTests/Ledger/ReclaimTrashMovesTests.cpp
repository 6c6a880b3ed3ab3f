// What Velmora's own reclaims moved into the Trash between two moments, and
// how the views that compare two moments leave it out of their growth: the
// share of an area's growth (a table), which runs count, the diff since the
// previous scan of two real scans with a Trash run between them, and the rows
// of a growth event's attribution.
#include <gtest/gtest.h>

#include <filesystem>

#include "Action/SQLiteUndoLogStore.hpp"
#include "IndexPatch/ReclaimIndexPatch.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Investigation/FolderInvestigator.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "Ledger/ReclaimTrashMoves.hpp"
#include "LedgerFixtures.hpp"
#include "Model/ScanRootPath.hpp"
#include "ScanEngine/ScanCoordinator.hpp"
#include "ScanEngine/ScanWalker.hpp"
#include "StorageMap/DirectoryRollup.hpp"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t MiB = 1 << 20;

// One run at `second` that moved each path into the Trash folder given.
UndoLogEntry trashRun(long long second, const std::vector<std::pair<std::string, std::int64_t>>& items,
                      const std::string& trash) {
    UndoLogEntry entry;
    entry.planId = "7F000000-0000-4000-8000-00000000000" + std::to_string(second % 10);
    entry.scanId = "then";
    entry.createdAt = std::chrono::system_clock::time_point(at(second).time_since_epoch());
    for (const auto& [path, bytes] : items) {
        const auto item = planItem(path, bytes);
        entry.succeededItems.push_back(item);
        entry.trashURLs[item.path] =
            ReclaimPlanItem::fileURL(trash + "/files/" + fs::path(path).filename().string());
    }
    return entry;
}

TEST(ReclaimTrashMoves, ShareOfAnAreasGrowth) {
    const ReclaimTrashMoves moves({{"/h/docs/a.bin", "/h/.local/share/Trash/files/a.bin", 300},
                                   {"/mnt/usb/b.bin", "/h/.local/share/Trash/files/b.bin", 200}});
    struct Case {
        const char* name;
        std::vector<std::string> area;
        std::int64_t growth;
        std::int64_t share;
    };
    const std::vector<Case> cases{
        {"the Trash folder takes both", {"/h/.local/share/Trash"}, 900, 500},
        {"a trailing slash", {"/h/.local/share/Trash/"}, 900, 500},
        {"never more than the growth", {"/h/.local/share/Trash"}, 350, 350},
        {"nothing of a shrink", {"/h/.local/share/Trash"}, -50, 0},
        {"nothing of no change", {"/h/.local/share/Trash"}, 0, 0},
        // A move inside the area changes its size by nothing.
        {"the home takes only what came from outside", {"/h"}, 900, 200},
        {"the whole disk takes nothing", {"/"}, 900, 0},
        {"a folder beside the Trash", {"/h/docs"}, 900, 0},
        {"a name that only starts alike", {"/h/.local/share/Tra"}, 900, 0},
        {"a move between two roots nets out", {"/h/docs", "/h/.local"}, 900, 200},
    };
    for (const auto& c : cases) EXPECT_EQ(moves.share(c.area, c.growth), c.share) << c.name;
    EXPECT_EQ(ReclaimTrashMoves().share({"/"}, 900), 0);
}

TEST(ReclaimTrashMoves, OnlyTrashMovesOfRunsBetweenTheTwoMoments) {
    auto clean = trashRun(50, {{"/h/cache", 70}}, "/h/.local/share/Trash");
    clean.trashURLs.clear();  // a cleaning command: nothing went to the Trash
    auto failed = trashRun(60, {{"/h/f.bin", 80}}, "/h/.local/share/Trash");
    failed.failedItems.push_back({});
    failed.succeededItems.clear();
    const std::vector<UndoLogEntry> history{trashRun(10, {{"/h/early.bin", 1}}, "/h/T"),
                                            trashRun(20, {{"/h/at-start.bin", 2}}, "/h/T"),
                                            trashRun(30, {{"/h/a.bin", 4}, {"/h/b.bin", 8}}, "/h/T"),
                                            clean,
                                            failed,
                                            trashRun(90, {{"/h/at-end.bin", 16}}, "/h/T"),
                                            trashRun(91, {{"/h/late.bin", 32}}, "/h/T")};
    const auto moves = ReclaimTrashMoves::between(history, at(20), at(90));
    std::int64_t bytes = 0;
    for (const auto& move : moves.moves()) bytes += move.bytes;
    // After the first moment, up to and with the second.
    EXPECT_EQ(bytes, 4 + 8 + 16);
    EXPECT_EQ(moves.moves().front(), (ReclaimTrashMove{"/h/a.bin", "/h/T/files/a.bin", 4}));
    std::int64_t open = 0;
    const auto all = ReclaimTrashMoves::between(history, std::nullopt, std::nullopt);
    for (const auto& move : all.moves()) open += move.bytes;
    EXPECT_EQ(open, 63);
    EXPECT_EQ(ReclaimTrashMoves::movedNote(1'070'000'000),
              "1.07 GB moved to the Trash by a reclaim, not growth");
}

std::int64_t movedBytes(const ReclaimTrashMoves& moves) {
    std::int64_t bytes = 0;
    for (const auto& move : moves.moves()) bytes += move.bytes;
    return bytes;
}

// The ledger entry of a run, listing its items and those put back since.
ReclaimLedgerEntry ledgerOf(const UndoLogEntry& run, const std::vector<std::string>& putBack) {
    ReclaimLedgerEntry entry;
    entry.planId = run.planId;
    entry.recordedAt = std::chrono::time_point_cast<Date::duration>(run.createdAt);
    for (const auto& item : run.succeededItems)
        entry.items.push_back(
            {*item.filePath(), item.sizeBytes, std::nullopt, ReclaimLedgerItem::How::trashed, {}});
    entry.restoredPaths = putBack;
    return entry;
}

// Items put back out of the Trash (an undo, or a restore from the Trash
// page) no longer count as the reclaim's bytes in the Trash, whether the
// runs are read from the views' history or from the index, and an older
// row stored with an absolute Trash path still counts.
TEST(ReclaimTrashMoves, ItemsPutBackCountForNothing) {
    const auto undone = trashRun(30, {{"/h/a.bin", 4}, {"/h/b.bin", 8}}, "/h/T");
    auto older = trashRun(40, {{"/h/c.bin", 16}}, "/h/T");
    older.trashURLs.begin()->second = "/h/T/files/c.bin";
    const std::vector<UndoLogEntry> history{undone, older};
    const ReclaimTrashMoves::Ledger ledger{{undone.planId, ledgerOf(undone, {"/h/a.bin"})}};
    EXPECT_EQ(movedBytes(ReclaimTrashMoves::between(history, at(0), std::nullopt)), 4 + 8 + 16);
    EXPECT_EQ(movedBytes(ReclaimTrashMoves::between(history, at(0), std::nullopt, ledger)), 8 + 16);

    TempIndex index;
    for (const auto& run : {undone, trashRun(40, {{"/h/c.bin", 16}}, "/h/T")})
        SQLiteUndoLogStore(*index.store).record(run);
    ReclaimLedgerStore::recordLedger(*index.store, ledgerOf(undone, {}));
    EXPECT_EQ(movedBytes(ReclaimTrashMoves::read(*index.store, at(0), std::nullopt)), 4 + 8 + 16);
    ReclaimLedgerStore::markLedgerRestored(*index.store, {undone.planId}, {"/h/a.bin", "/h/b.bin"}, at(50));
    EXPECT_EQ(movedBytes(ReclaimTrashMoves::read(*index.store, at(0), std::nullopt)), 16);
    EXPECT_EQ(movedBytes(ReclaimTrashMoves::read(*index.store, at(35), std::nullopt)), 16);
    EXPECT_EQ(movedBytes(ReclaimTrashMoves::read(*index.store, std::nullopt, at(35))), 0);
}

class SinceThePreviousScan : public ::testing::Test {
protected:
    void scan(const std::string& scanId, long long second) {
        ScanSummaryStore::writeScanMetadata(*index_.store, scanId, at(second), {root_});
        ScanCoordinator coordinator(*index_.store, 1000, nullptr, defaultScanWalker(), std::nullopt);
        coordinator.runScan(scanId, root_, ScanParallelism::sequential(), false);
        ScanSummaryStore::markScanComplete(*index_.store, scanId, at(second + 5));
        ASSERT_TRUE(refreshScanCaches(*index_.store, scanId));
    }
    static void fill(const fs::path& path, std::int64_t bytes) {
        writeFile(path, std::string(static_cast<std::size_t>(bytes), 'v'));
    }
    // A home with a 3 MiB talk in the folder given and an empty Trash, the
    // scan root set to it.
    struct Home {
        fs::path home;
        fs::path trashFolder;
        std::string trashPath;
        std::string talk;
    };
    Home homeWithATalk(const std::string& folder) {
        Home made{index_.dir / "home", index_.dir / "home" / ".local/share/Trash", {}, {}};
        fill(made.home / folder / "talk.webm", 3 * MiB);
        fs::create_directories(made.trashFolder / "files");
        root_ = ScanRootPath::canonical(made.home.string());
        made.trashPath = ScanRootPath::canonical(made.trashFolder.string());
        made.talk = ScanRootPath::canonical((made.home / folder / "talk.webm").string());
        return made;
    }
    // Moves the file into the Trash as a reclaim does.
    static void trash(const fs::path& file, const fs::path& trashFolder) {
        fs::create_directories(trashFolder / "files");
        fs::rename(file, trashFolder / "files" / file.filename());
    }

    TempIndex index_;
    std::string root_;
};

// Two real scans of a home with a reclaim run between them that moved one
// file of the home and one from another disk into the home's Trash, and one
// folder that really grew.
TEST_F(SinceThePreviousScan, NamesTheReclaimsTrashBytesAndLeavesThemOutOfTheGrowth) {
    const fs::path home = index_.dir / "home";
    const fs::path elsewhere = index_.dir / "usb";
    const fs::path trashFolder = home / ".local/share/Trash";
    fill(home / "docs/talk.webm", 3 * MiB);
    fill(home / "keep/a.txt", 1000);
    fill(elsewhere / "old.iso", 2 * MiB);
    fs::create_directories(trashFolder / "files");
    root_ = ScanRootPath::canonical(home.string());
    const std::string trashPath = ScanRootPath::canonical(trashFolder.string());
    const std::string talk = ScanRootPath::canonical((home / "docs/talk.webm").string());
    const std::string iso = ScanRootPath::canonical((elsewhere / "old.iso").string());
    scan("then", 0);

    trash(home / "docs/talk.webm", trashFolder);
    trash(elsewhere / "old.iso", trashFolder);
    SQLiteUndoLogStore(*index_.store).record(trashRun(100, {{talk, 3 * MiB}, {iso, 2 * MiB}}, trashPath));
    fill(home / "grow/new.bin", 2 * MiB);
    scan("now", 200);

    const auto plain = treeDiff(*index_.store, "now", std::nullopt, 0, 12);
    ASSERT_TRUE(plain);
    ASSERT_FALSE(plain->grew.empty());
    EXPECT_EQ(plain->grew.front().path, trashPath);  // what the views used to call the top grower

    const auto diff =
        treeDiff(*index_.store, "now", std::nullopt, 0, 12, ReclaimTrashMoves::forTreeDiff(*index_.store));
    ASSERT_TRUE(diff);
    std::vector<std::string> grew;
    for (const auto& row : diff->grew) grew.push_back(row.path);
    EXPECT_EQ(grew, std::vector<std::string>{root_ + "/grow"});
    EXPECT_EQ(diff->setAsideBytes, 5 * MiB);
    // The headline is what the lines below it list: the new folder grew,
    // the documents shrank; the Trash's bytes are the reclaim's, not growth.
    ASSERT_FALSE(diff->shrank.empty());
    EXPECT_EQ(diff->shrank.front().path, root_ + "/docs");
    std::int64_t listed = 0;
    for (const auto& row : diff->grew) listed += row.deltaBytes();
    for (const auto& row : diff->shrank) listed += row.deltaBytes();
    EXPECT_EQ(diff->totalDeltaBytes(), listed + diff->unlistedDeltaBytes);
    EXPECT_EQ(diff->totalDeltaBytes(), 2 * MiB - 3 * MiB);
    EXPECT_EQ(listed + diff->unlistedDeltaBytes + diff->setAsideBytes, diff->afterBytes - diff->beforeBytes);

    // A Trash emptied before the later scan: nothing is set aside.
    fs::remove_all(trashFolder / "files");
    scan("emptied", 300);
    const auto emptied = treeDiff(*index_.store, "emptied", std::string("then"), 0, 12,
                                  ReclaimTrashMoves::forTreeDiff(*index_.store));
    ASSERT_TRUE(emptied);
    EXPECT_EQ(emptied->setAsideBytes, 0);
}

// The run patched the earlier scan, as a reclaim from the pages does: that
// scan no longer holds the file where it was, and the later scan finds it in
// the Trash. The headline and the growth of the home folder (the map's
// explain panel) are the growth the rows list, without the Trash's bytes.
TEST_F(SinceThePreviousScan, ARunThatPatchedTheEarlierScanIsNoGrowthOfTheHome) {
    const auto [home, trashFolder, trashPath, talk] = homeWithATalk("Downloads");
    fill(home / "keep/a.txt", 1000);
    scan("then", 0);

    trash(home / "Downloads/talk.webm", trashFolder);
    SQLiteUndoLogStore(*index_.store).record(trashRun(100, {{talk, 3 * MiB}}, trashPath));
    ReclaimIndexPatch::applyReclaim(*index_.store, "then", {ReclaimIndexEdit::removed(talk)});
    fill(home / "grow/new.bin", 2 * MiB);
    scan("now", 200);

    const auto diff =
        treeDiff(*index_.store, "now", std::nullopt, 0, 12, ReclaimTrashMoves::forTreeDiff(*index_.store));
    ASSERT_TRUE(diff);
    EXPECT_EQ(diff->setAsideBytes, 3 * MiB);
    std::int64_t listed = 0;
    for (const auto& row : diff->grew) listed += row.deltaBytes();
    for (const auto& row : diff->shrank) listed += row.deltaBytes();
    EXPECT_EQ(listed, 2 * MiB);
    EXPECT_EQ(diff->totalDeltaBytes(), listed + diff->unlistedDeltaBytes);
    EXPECT_EQ(diff->totalDeltaBytes(), 2 * MiB);

    const auto growth = FolderInvestigator::folderGrowth(*index_.store, "now", root_, diff->afterBytes);
    ASSERT_TRUE(growth);
    EXPECT_EQ(growth->thenScanId, "then");
    EXPECT_EQ(growth->deltaBytes(), 2 * MiB);
}

// A run undone before the later scan put its file back; what the Trash
// gained meanwhile is the user's own and stays growth.
TEST_F(SinceThePreviousScan, ARunUndoneBeforeTheLaterScanSetsNothingAside) {
    const auto [home, trashFolder, trashPath, talk] = homeWithATalk("docs");
    scan("then", 0);

    trash(home / "docs/talk.webm", trashFolder);
    const UndoLogEntry run = trashRun(100, {{talk, 3 * MiB}}, trashPath);
    SQLiteUndoLogStore(*index_.store).record(run);
    ReclaimLedgerStore::recordLedger(*index_.store, ledgerOf(run, {}));
    fs::rename(trashFolder / "files/talk.webm", home / "docs/talk.webm");
    ReclaimLedgerStore::markLedgerRestored(*index_.store, {run.planId}, {talk}, at(150));
    fill(trashFolder / "files/mine.bin", 3 * MiB);
    scan("now", 200);

    const auto diff =
        treeDiff(*index_.store, "now", std::nullopt, 0, 12, ReclaimTrashMoves::forTreeDiff(*index_.store));
    ASSERT_TRUE(diff);
    EXPECT_EQ(diff->setAsideBytes, 0);
    ASSERT_FALSE(diff->grew.empty());
    EXPECT_EQ(diff->grew.front().path, trashPath);
}

GrowthAttributionRow grown(const std::string& path, std::int64_t bytes) {
    GrowthAttributionRow row;
    row.path = path;
    row.deltaBytes = bytes;
    return row;
}

// A reclaim moved a file of the scanned home into the home's Trash and
// patched the scan: the home's total is short by what lies in its Trash,
// which the totals name until the next scan counts it again.
TEST_F(SinceThePreviousScan, ATrashMoveInsideTheScannedHomeIsNamedUntilTheNextScan) {
    const auto [home, trashFolder, trashPath, talk] = homeWithATalk("docs");
    scan("then", 0);
    const auto indexedHome = [&](const std::string& scanId) {
        return ScanRecordStore::indexedSize(*index_.store, scanId, root_).value_or(0);
    };
    const std::int64_t before = indexedHome("then");

    trash(home / "docs/talk.webm", trashFolder);
    const UndoLogEntry run = trashRun(100, {{talk, 3 * MiB}}, trashPath);
    SQLiteUndoLogStore(*index_.store).record(run);
    ReclaimLedgerStore::recordLedger(*index_.store, ledgerOf(run, {}));
    ReclaimIndexPatch::applyReclaim(*index_.store, "then", {ReclaimIndexEdit::removed(talk)});
    const std::int64_t shortBy = before - indexedHome("then");
    ASSERT_GE(shortBy, 3 * MiB);

    EXPECT_EQ(ReclaimTrashMoves::uncountedIn(*index_.store, "then", {root_}), 3 * MiB);
    EXPECT_EQ(ReclaimTrashMoves::uncountedIn(*index_.store, "then", {root_ + "/.local"}), 3 * MiB);
    EXPECT_EQ(ReclaimTrashMoves::uncountedIn(*index_.store, "then", {root_ + "/docs"}), 0);  // really smaller
    EXPECT_EQ(ReclaimTrashMoves::uncountedNote(3 * MiB),
              "3.15 MB moved to the Trash is counted again at the next scan");

    // The next scan finds it in the Trash: nothing is left out of its totals.
    scan("now", 200);
    EXPECT_EQ(indexedHome("now"), before);
    EXPECT_EQ(ReclaimTrashMoves::uncountedIn(*index_.store, "now", {root_}), 0);

    // Put back (or emptied), the Trash holds nothing of it.
    fs::rename(trashFolder / "files/talk.webm", home / "docs/talk.webm");
    EXPECT_EQ(ReclaimTrashMoves::uncountedIn(*index_.store, "then", {root_}), 0);
}

TEST(ReclaimTrashMoves, AttributionRowsWithoutTheReclaimsTrashBytes) {
    const ReclaimTrashMoves moves({{"/h/docs/a.bin", "/h/.local/share/Trash/files/a.bin", 1'070 * MB}});
    const std::vector<GrowthAttributionRow> rows{grown("/h/.local/share/Trash", 1'075 * MB),
                                                 grown("/h/Downloads", 200 * MB),
                                                 grown("/h/.cache", 30 * MB)};
    GrowthAttribution attribution(AttributionState::complete, rows, 1'300 * MB, at(500));
    std::int64_t setAside = 0;
    const auto listed = moves.settingAside(attribution, &setAside);
    EXPECT_EQ(setAside, 1'070 * MB);
    ASSERT_EQ(listed.rows.size(), 3U);
    // Largest first again: the Trash keeps only what the reclaim did not move.
    EXPECT_EQ(listed.rows[0].path, "/h/Downloads");
    EXPECT_EQ(listed.rows[2].path, "/h/.local/share/Trash");
    EXPECT_EQ(listed.rows[2].deltaBytes, 5 * MB);
    EXPECT_EQ(listed.attributedBytes, attribution.attributedBytes - 1'070 * MB);

    // All of a row the reclaim's: it leaves the list; a shrinking row stays.
    const GrowthItem old{"/h/old", -40 * MB, std::nullopt};
    const auto kept = moves.settingAside({{"/h/.local/share/Trash", 900 * MB, std::nullopt}, old}, &setAside);
    EXPECT_EQ(setAside, 900 * MB);
    EXPECT_EQ(kept, std::vector<GrowthItem>{old});
}

}  // namespace
}  // namespace velmora::test

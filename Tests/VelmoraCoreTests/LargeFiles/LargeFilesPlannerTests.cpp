/*
 * Gives LargeFilesPlanner lists of picked paths and checks how it splits them between a reclaim
 * plan and a list of refusals. Each test starts from a Fixture that stores one scan of four files
 * and an empty protection list, then changes the protections or the set of missing paths before it
 * calls plan. A callback stands in for the check that a file is on disk, so the paths under the
 * home folder are never created. Items and refusals are flattened to strings, which lets one
 * comparison cover content, order and wording.
 */
#include <gtest/gtest.h>

#include <set>

#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "LargeFiles/LargeFilesPlanner.hpp"
#include "Protection/ProtectionStore.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

const std::string home = "/home/ann";

// Member order matters: dir is built before store, so the folder exists when the database opens,
// and it is destroyed after store.
struct Fixture {
    TempDir dir;
    IndexStore store{dir / "index.sqlite"};
    // Paths that the presence check reports as missing. A test may add to it at any time before
    // plan, because the callback reads it through this.
    std::set<std::string> gone;

    Fixture() {
        std::vector<ScanRecord> records;
        for (const auto* name : {"/Videos/a.mkv", "/Videos/b.mkv", "/Videos/c.mkv", "/Downloads/d.iso"}) {
            ScanRecord r;
            r.scanId = "scan-1";
            r.path = home + name;
            // Both sizes are equal, so the expected totals hold whichever of the two is counted.
            r.size = r.allocSize = 1000;
            r.isRegularFile = true;
            records.push_back(r);
        }
        ScanRecordStore::write(store, records);
        ProtectionStore(store).save(ProtectionList::empty());
    }

    // Builds a new planner for each call over the same store. Passing nullopt as scanId plays the
    // case where no scan exists yet.
    LargeFilesPlan plan(const std::vector<LargeFilesPlanner::Pick>& picks,
                        std::optional<std::string> scanId = "scan-1") {
        const LargeFilesPlanner planner(store, home, [this](const std::string& path) { return !gone.contains(path); });
        return planner.plan(scanId, picks, {}, {});
    }
};

std::vector<std::string> itemPaths(const ReclaimPlan& plan) {
    std::vector<std::string> paths;
    for (const auto& item : plan.items) paths.push_back(item.path.substr(std::string("file://").size()));
    return paths;
}

std::vector<std::pair<std::string, std::string>> refusals(const LargeFilesPlan& plan) {
    std::vector<std::pair<std::string, std::string>> result;
    for (const auto& refused : plan.refused) result.emplace_back(refused.path, refused.reason.message());
    return result;
}

}  // namespace

// The repeated a.mkv keeps its first position and counts once: 2 items of 1000 give 2000, not
// 3000.
TEST(LargeFilesPlanner, PicksBecomeOnePlanWithEachItemOnce) {
    Fixture f;
    const auto result = f.plan({{home + "/Videos/a.mkv", 1000},
                                {home + "/Videos/b.mkv", 1000},
                                {home + "/Videos/a.mkv", 1000}});
    // ASSERT and not EXPECT, because the lines below dereference the optional.
    ASSERT_TRUE(result.plan);
    EXPECT_EQ(itemPaths(*result.plan), (std::vector<std::string>{home + "/Videos/a.mkv", home + "/Videos/b.mkv"}));
    EXPECT_EQ(result.plan->scanId, "scan-1");
    EXPECT_EQ(result.plan->totalBytes(), 2000);
    EXPECT_TRUE(result.plan->alreadyGone.empty());
    EXPECT_TRUE(result.refused.empty());  // a repeated pick is no refusal
}

TEST(LargeFilesPlanner, RefusedPicksLeaveTheOthersPlanned) {
    Fixture f;
    // The edit goes to the store that the planner is given, so it has to come before the call to
    // plan.
    ProtectionStore(f.store).edit([](ProtectionList& list) {
        list.add(home + "/Videos/c.mkv", ProtectionKind::protected_, std::chrono::system_clock::now(), home);
    });
    // This file has a record in the scan, so only the presence check can refuse it.
    f.gone.insert(home + "/Downloads/d.iso");
    // The first three picks have no record in the scan, yet each is refused with the sentence for
    // its kind of path.
    const auto result = f.plan({
        {home + "/Applications/Tool.app/Contents/Resources/big.bin", 5000},
        {home + "/.local/share/Trash/files/Tool.app/x.bin", 5000},  // the app rule comes before the Trash
        {home + "/Pictures/Photos Library.photoslibrary/originals/1.heic", 4000},
        {home + "/Videos/c.mkv", 1000},
        {home + "/Downloads/d.iso", 1000},
        {home + "/Videos/a.mkv", 1000},
    });
    ASSERT_TRUE(result.plan);
    EXPECT_EQ(itemPaths(*result.plan), (std::vector<std::string>{home + "/Videos/a.mkv"}));
    // The refusals come in the order of the picks.
    const std::vector<std::pair<std::string, std::string>> expected{
        {home + "/Applications/Tool.app/Contents/Resources/big.bin", "An app: remove it from Apps."},
        {home + "/.local/share/Trash/files/Tool.app/x.bin", "An app: remove it from Apps."},
        {home + "/Pictures/Photos Library.photoslibrary/originals/1.heic", "A library: manage it in its own app."},
        {home + "/Videos/c.mkv", "Protected. Unprotect it to reclaim."},
        {home + "/Downloads/d.iso", "It is no longer on disk."},
    };
    EXPECT_EQ(refusals(result), expected);
    // The plan names them for its review, each with its reason.
    std::vector<std::pair<std::string, std::string>> named;
    for (const auto& left : result.plan->leftOut) named.emplace_back(left.path, left.message);
    EXPECT_EQ(named, expected);
    // The protected pick is the plan's too, withheld, so that its sheet lists
    // it as a plan from an agent does.
    ASSERT_EQ(result.plan->protectedItems.size(), 1u);
    EXPECT_EQ(result.plan->protectedItems.front().item.filePath(), home + "/Videos/c.mkv");
    // protectedPath is the entry on the protection list that covers the item, here the picked file
    // itself.
    EXPECT_EQ(result.plan->protectedItems.front().protectedPath, std::optional<std::string>(home + "/Videos/c.mkv"));
    EXPECT_EQ(result.plan->protectedItems.front().reason, "Protected");
    // The withheld c.mkv adds nothing; counting it would give 2000.
    EXPECT_EQ(result.plan->totalBytes(), 1000);
}

// Protecting the folder covers both files in it. The plan exists with no items, because withheld
// picks are enough to keep it.
TEST(LargeFilesPlanner, APlanOfProtectedPicksAloneStillSaysWhy) {
    Fixture f;
    ProtectionStore(f.store).edit([](ProtectionList& list) {
        list.add(home + "/Videos", ProtectionKind::protected_, std::chrono::system_clock::now(), home);
    });
    const auto result = f.plan({{home + "/Videos/a.mkv", 1000}, {home + "/Videos/b.mkv", 1000}});
    ASSERT_TRUE(result.plan);
    EXPECT_TRUE(result.plan->items.empty());
    ASSERT_EQ(result.plan->protectedItems.size(), 2u);
    // Names the protected folder, not the picked file below it.
    EXPECT_EQ(result.plan->protectedItems[1].protectedPath, std::optional<std::string>(home + "/Videos"));
    // Withheld picks are reported twice: in the plan's protectedItems and among the refusals.
    EXPECT_EQ(result.refused.size(), 2u);
}

TEST(LargeFilesPlanner, NoPlanWhenEveryPickIsRefusedOrThereIsNoScan) {
    Fixture f;
    // One pick is gone and the other is in the Trash. Neither is withheld by protection, so
    // nothing is left to make a plan from.
    f.gone.insert(home + "/Videos/a.mkv");
    const auto allRefused = f.plan({{home + "/Videos/a.mkv", 1000}, {home + "/.local/share/Trash/files/x", 1}});
    EXPECT_FALSE(allRefused.plan);
    EXPECT_EQ(refusals(allRefused),
              (std::vector<std::pair<std::string, std::string>>{{home + "/Videos/a.mkv", "It is no longer on disk."},
                                                                {home + "/.local/share/Trash/files/x",
                                                                 "Already in the Trash."}}));
    // b.mkv has a record and counts as present, so the absent scan id is the only reason to refuse
    // it.
    const auto noScan = f.plan({{home + "/Videos/b.mkv", 1000}}, std::nullopt);
    EXPECT_FALSE(noScan.plan);
    ASSERT_EQ(noScan.refused.size(), 1u);
    EXPECT_EQ(noScan.refused.front().reason.message(), "Scan first.");
}

// Large Files rows of Velmora's own files and of the Trash are refused with
// their sentences: the index in use wherever it lives (its write-ahead log
// here), the change journal in ~/.velmora, a file in the Trash.
TEST(LargeFilesPlanner, RefusesWhatIsNeverReclaimed) {
    Fixture f;
    // Built from the store's own path, so it lies in the temporary folder and not under
    // ~/.velmora.
    const std::string wal = f.store.databasePath() + "-wal";
    const std::string trashed = home + "/.local/share/Trash/files/old-backup.tar";
    const std::string journal = home + "/.velmora/run/changes.sqlite";
    const auto result =
        f.plan({{wal, 34'000'000}, {trashed, 500}, {journal, 800}, {home + "/Videos/a.mkv", 1000}});
    ASSERT_TRUE(result.plan);
    EXPECT_EQ(itemPaths(*result.plan), std::vector<std::string>{home + "/Videos/a.mkv"});
    // The log and the journal share one sentence although they lie in different places.
    EXPECT_EQ(refusals(result), (std::vector<std::pair<std::string, std::string>>{
                                    {wal, "Velmora's own index is never reclaimed by Velmora."},
                                    {trashed, "Already in the Trash."},
                                    {journal, "Velmora's own index is never reclaimed by Velmora."}}));
}

// Put-back paths of runs with and without a ledger entry: a run the command
// line made (no entry) gets one from its undo-log entry, and what came back
// then leaves the run's reclaimed bytes and its bytes still in the Trash; a
// run with an entry keeps it, measurements and all, and only gains the paths.
#include <gtest/gtest.h>

#include "Ledger/LedgerPutBack.hpp"
#include "Ledger/ReclaimFigures.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "LedgerFixtures.hpp"

namespace velmora {
namespace {

using How = ReclaimLedgerItem::How;
using test::at;

const std::string putBackPlan = "0C0C0C0C-0000-4000-8000-000000000003";

// A run that moved two files to the Trash and cleaned one folder with its tool.
UndoLogEntry commandLineRun() {
    UndoLogEntry run;
    run.planId = putBackPlan;
    run.scanId = "scan";
    run.createdAt = at(100);
    for (const auto& [path, size] : {std::pair{"/h/report.pdf", 40'000}, {"/h/old.iso", 30'000}}) {
        run.succeededItems.push_back(test::planItem(path, size));
        run.trashURLs[ReclaimPlanItem::fileURL(path)] =
            ReclaimPlanItem::fileURL(std::string("/h/.local/share/Trash/files/") + (path + 3));
    }
    run.succeededItems.push_back(test::planItem("/h/.cache/tool", 5'000));
    run.freedBytes[ReclaimPlanItem::fileURL("/h/.cache/tool")] = 4'000;
    return run;
}

ReclaimLedgerEntry stored(IndexStore& store) {
    const auto entries = ReclaimLedgerStore::ledgerEntries(store, {putBackPlan});
    EXPECT_EQ(entries.size(), 1u);
    return entries.empty() ? ReclaimLedgerEntry{} : entries.begin()->second;
}

TEST(LedgerPutBack, ARunWithoutAnEntryGetsOneWithWhatCameBack) {
    test::TempIndex index;
    const UndoLogEntry run = commandLineRun();
    EXPECT_EQ(ReclaimFigures::reclaimedBytes(run, nullptr), 40'000 + 30'000 + 4'000);

    LedgerPutBack::mark(*index.store, run, {"/h/report.pdf"}, at(500));
    const ReclaimLedgerEntry entry = stored(*index.store);
    EXPECT_EQ(entry.recordedAt, at(100));
    ASSERT_EQ(entry.items.size(), 3u);
    EXPECT_EQ(entry.items[0].how, How::trashed);
    EXPECT_EQ(entry.items[2].how, How::cleaned);
    EXPECT_EQ(entry.restoredPaths, std::vector<std::string>{"/h/report.pdf"});
    EXPECT_FALSE(entry.freeBefore);
    EXPECT_EQ(entry.inTrashBytes(), 30'000);
    EXPECT_EQ(ReclaimFigures::reclaimedBytes(run, &entry), 30'000 + 4'000);

    // The other file back later: the same entry gains it; nothing is counted twice.
    LedgerPutBack::mark(*index.store, run, {"/h/old.iso"}, at(600));
    LedgerPutBack::mark(*index.store, run, {"/h/old.iso"}, at(700));
    const ReclaimLedgerEntry later = stored(*index.store);
    EXPECT_EQ(later.restoredPaths, (std::vector<std::string>{"/h/report.pdf", "/h/old.iso"}));
    EXPECT_EQ(later.inTrashBytes(), 0);
    EXPECT_EQ(ReclaimFigures::reclaimedBytes(run, &later), 4'000);
}

TEST(LedgerPutBack, ARunWithAnEntryKeepsItAndGainsThePaths) {
    test::TempIndex index;
    const UndoLogEntry run = commandLineRun();
    ReclaimLedgerEntry measured = LedgerPutBack::entryOf(run, {});
    measured.recordedAt = at(90);
    measured.freeBefore = 1'000'000;
    measured.freeAfter = 1'074'000;
    ReclaimLedgerStore::recordLedger(*index.store, measured);

    LedgerPutBack::mark(*index.store, run, {"/h/report.pdf", "/h/elsewhere"}, at(500));
    const ReclaimLedgerEntry entry = stored(*index.store);
    EXPECT_EQ(entry.recordedAt, at(90));
    EXPECT_EQ(entry.freeBefore, std::optional<std::int64_t>(1'000'000));
    EXPECT_EQ(entry.restoredPaths, std::vector<std::string>{"/h/report.pdf"});

    // Nothing put back: nothing is written.
    test::TempIndex empty;
    LedgerPutBack::mark(*empty.store, run, {}, at(500));
    EXPECT_TRUE(ReclaimLedgerStore::ledgerEntries(*empty.store, {putBackPlan}).empty());
}

}  // namespace
}  // namespace velmora

// The figures a finished reclaim is told by: what a run reclaimed less what
// was put back, what of it the Trash still holds, a measured change worded
// as a rise or a fall, and the shortfalls that get an explanation.
#include <gtest/gtest.h>

#include <set>

#include "Ledger/ReclaimFigures.hpp"
#include "LedgerFixtures.hpp"

namespace velmora {
namespace {

using Reason = SpaceShortfall::Reason;
using Status = ReclaimItemOutcome::Status;
using test::GB;
using test::MB;

std::string url(const std::string& path) {
    return ReclaimPlanItem::fileURL(path);
}

UndoLogEntry runOf(std::vector<std::pair<std::string, std::int64_t>> items,
                   std::map<std::string, std::string> trashed) {
    UndoLogEntry run;
    run.planId = "P";
    for (const auto& [path, size] : items) run.succeededItems.push_back(test::planItem(path, size));
    for (const auto& [path, copy] : trashed) run.trashURLs[url(path)] = url(copy);
    return run;
}

TEST(ReclaimFigures, ReclaimedBytesLeaveOutWhatWasPutBack) {
    const UndoLogEntry run = runOf({{"/h/talk.webm", 140 * MB}, {"/h/cache", 80 * MB}}, {});
    ReclaimLedgerEntry ledger;
    EXPECT_EQ(ReclaimFigures::reclaimedBytes(run, nullptr), 220 * MB);
    EXPECT_EQ(ReclaimFigures::reclaimedBytes(run, &ledger), 220 * MB);
    ledger.restoredPaths = {"/h/talk.webm"};
    EXPECT_EQ(ReclaimFigures::reclaimedBytes(run, &ledger), 80 * MB);
    ledger.restoredPaths = {"/h/talk.webm", "/h/cache", "/elsewhere"};
    EXPECT_EQ(ReclaimFigures::reclaimedBytes(run, &ledger), 0);
}

// A tool's item counts what the tool said it freed, and a deletion stopped
// part-way what it had deleted, as the command line's history counts them.
TEST(ReclaimFigures, ReclaimedBytesCountWhatItemsReallyFreed) {
    UndoLogEntry run = runOf({{"/h/docker", 10 * GB}, {"/h/cache", 80 * MB}}, {});
    run.freedBytes[url("/h/docker")] = 3 * GB;
    run.failedItems.push_back({test::planItem("/h/big", 5 * GB), "stopped", true});
    run.freedBytes[url("/h/big")] = 2 * GB;
    EXPECT_EQ(ReclaimFigures::reclaimedBytes(run, nullptr), 5 * GB + 80 * MB);
    ReclaimLedgerEntry ledger;
    ledger.restoredPaths = {"/h/cache"};
    EXPECT_EQ(ReclaimFigures::reclaimedBytes(run, &ledger), 5 * GB);
}

TEST(ReclaimFigures, BytesStillInTheTrashAreThoseWhoseCopyIsThere) {
    const std::set<std::string> there{"/t/a"};
    const auto exists = [&](const std::string& path) { return there.contains(path); };
    ReclaimOutcome outcome("S", {});
    outcome.items = {test::outcomeOf("/h/a", 100, Status::trashed()),
                     test::outcomeOf("/h/b", 200, Status::trashed()),   // emptied from the Trash
                     test::outcomeOf("/h/c", 400, Status::trashed()),   // no known Trash location
                     test::outcomeOf("/h/d", 800, Status::restored()),  // put back
                     test::outcomeOf("/h/e", 1600, Status::cleaned(1600))};
    outcome.trashURLs = {{url("/h/a"), url("/t/a")}, {url("/h/b"), url("/t/b")}, {url("/h/d"), url("/t/a")}};
    EXPECT_EQ(ReclaimFigures::inTrashBytes(outcome, exists), 500);

    UndoLogEntry run = runOf({{"/h/a", 100}, {"/h/b", 200}, {"/h/e", 1600}}, {{"/h/a", "/t/a"}, {"/h/b", "/t/b"}});
    EXPECT_EQ(ReclaimFigures::inTrashBytes(run, exists), 100);
    run.mode = ReclaimMode::permanent;
    EXPECT_EQ(ReclaimFigures::inTrashBytes(run, exists), 0);
}

TEST(ReclaimFigures, AFallOfFreeSpaceReadsAsOne) {
    const struct {
        std::int64_t gain;
        ReclaimFigures::Change change;
        const char* line;
    } cases[] = {
        {252 * MB, {false, "Free space", "+252.0 MB", false, ""}, "+252.0 MB free"},
        {0, {false, "Free space", "+0 B", false, ""}, "+0 B free"},
        {-438'700'000, {true, "Free space fell", "438.7 MB", false, ""}, "Free space fell 438.7 MB"},
        {-199'200'000, {true, "Free space fell", "199.2 MB", false, ""}, "Free space fell 199.2 MB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReclaimFigures::change(c.gain), c.change) << c.gain;
        EXPECT_EQ(ReclaimFigures::changeLine(c.gain), c.line) << c.gain;
    }
}

// A change of free space is the run's only where the run could have made it:
// a rise clearly more than what it removed less what the Trash still holds,
// or a fall by a clear gap (by the shortfall's own measure, 500 MB and a
// fifth of it), is the disk's change while it ran, other programs included,
// and is said so.
TEST(ReclaimFigures, ARiseBeyondWhatTheRunCouldFreeIsNotTheRuns) {
    const struct {
        std::int64_t gain, expected;
        bool credited;
        const char* line;
    } cases[] = {
        {638'200'000, 8 * MB, false, "Free space changed by +638.2 MB while it ran, other programs included"},
        {651'200'000, 0, false, "Free space changed by +651.2 MB while it ran, other programs included"},
        {507'999'999, 8 * MB, true, "+508.0 MB free"},  // 499,999,999 beyond
        {508'000'000, 8 * MB, false, "Free space changed by +508.0 MB while it ran, other programs included"},
        {3'599'000'000, 3 * GB, true, "+3.60 GB free"},  // beyond by 599 MB, less than a fifth
        {3'600'000'000, 3 * GB, false, "Free space changed by +3.60 GB while it ran, other programs included"},
        {-104'900'000, 8 * MB, true, "Free space fell 104.9 MB"},
        // A fall by a clear gap: other programs wrote while it ran.
        {-894'900'000, 20 * MB, false, "Free space changed by -894.9 MB while it ran, other programs included"},
        {-491'999'999, 8 * MB, true, "Free space fell 492.0 MB"},  // 499,999,999 short
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReclaimFigures::credited(c.gain, c.expected), c.credited) << c.gain;
        EXPECT_EQ(ReclaimFigures::changeLine(c.gain, c.expected), c.line) << c.gain;
        const auto change = ReclaimFigures::change(c.gain, c.expected);
        EXPECT_EQ(change.othersIncluded, !c.credited) << c.gain;
        EXPECT_EQ(change.fell, c.gain < 0) << c.gain;
        EXPECT_EQ(change.label, c.credited ? (c.gain < 0 ? "Free space fell" : "Free space") : "Free space changed by");
        EXPECT_EQ(change.note.empty(), c.credited);
    }
    EXPECT_FALSE(ReclaimFigures::credited(std::nullopt, 0));
    // Without what the run could give back, every change is its own.
    EXPECT_EQ(ReclaimFigures::changeLine(638'200'000), "+638.2 MB free");

    // What a run could give back: removed, less what its Trash copies hold.
    ReclaimOutcome outcome("S", {});
    outcome.items = {test::outcomeOf("/h/a", 40 * MB, Status::trashed()),
                     test::outcomeOf("/h/e", 8 * MB, Status::cleaned(8 * MB))};
    EXPECT_EQ(ReclaimFigures::expectedGain(outcome), 8 * MB);
}

TEST(ReclaimFigures, ShortfallsAndWhenTheyAreExplained) {
    const struct {
        const char* name;
        std::int64_t removed, inTrash, gain, stillInTrash;
        std::optional<std::vector<Reason>> reasons;  // absent: no shortfall
        bool explained;
    } cases[] = {
        {"Trash only, free space unchanged: the Trash note says why", 1070 * MB, 1070 * MB, 0, 1070 * MB,
         std::vector<Reason>{Reason::inTrash(1070 * MB)}, false},
        {"the same after the Trash was emptied: the explanation says it", 1070 * MB, 1070 * MB, 0, 0,
         std::vector<Reason>{Reason::inTrash(1070 * MB)}, true},
        {"mixed run whose cleaned part came back", 1320 * MB, 1070 * MB, 252 * MB, 1070 * MB,
         std::vector<Reason>{Reason::inTrash(1070 * MB)}, false},
        {"freed as promised", 3 * GB, 0, 3 * GB, 0, std::nullopt, false},
        {"a small gap is no shortfall", 140 * MB, 0, 100 * MB, 0, std::nullopt, false},
        {"a large gap beyond the Trash", 3 * GB, 0, GB, 0, std::vector<Reason>{Reason::otherWrites()}, true},
        {"free space fell during a Trash run", 140 * MB, 140 * MB, -438'700'000, 140 * MB,
         std::vector<Reason>{Reason::inTrash(140 * MB), Reason::otherWrites()}, true},
        {"free space fell a little during a cleaning run", 140 * MB, 0, -5 * MB, 0,
         std::vector<Reason>{Reason::otherWrites()}, true},
        {"nothing removed, free space fell", 0, 0, -5 * MB, 0, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto shortfall = ReclaimFigures::shortfall(c.removed, c.inTrash, c.gain, std::nullopt, 0, false);
        ASSERT_EQ(shortfall.has_value(), c.reasons.has_value()) << c.name;
        if (shortfall) {
            EXPECT_EQ(shortfall->reasons, *c.reasons) << c.name;
            EXPECT_EQ(shortfall->removedBytes, c.removed) << c.name;
            EXPECT_EQ(shortfall->gainBytes, c.gain) << c.name;
        }
        EXPECT_EQ(ReclaimFigures::explains(shortfall, c.stillInTrash), c.explained) << c.name;
    }
}

TEST(ReclaimFigures, TheLedgerEntrysShortfallInPlainWords) {
    ReclaimLedgerEntry entry;
    entry.items = {{"/h/talk.webm", 140 * MB, 0, ReclaimLedgerItem::How::trashed, std::nullopt}};
    entry.trashedBytes = 140 * MB;
    entry.plannedBytes = 220 * MB;
    EXPECT_FALSE(ReclaimFigures::shortfallOf(entry));  // not measured
    entry.freeBefore = 10 * GB;
    entry.freeSettled = 10 * GB - 438'700'000;
    const auto shortfall = ReclaimFigures::shortfallOf(entry);
    ASSERT_TRUE(shortfall);
    EXPECT_EQ(shortfall->reasons, (std::vector<Reason>{Reason::inTrash(140 * MB), Reason::otherWrites()}));
    EXPECT_EQ(ReclaimFigures::plainExplanation(*shortfall),
              "578.7 MB less than removed\n"
              "In the Trash: 140.0 MB. It stays on this disk until the Trash is emptied.\n"
              "Other apps writing. A download, an update or a build during the run may have used some of the "
              "space.");
    // Put back: nothing of it was removed, so there is no shortfall left.
    entry.restoredPaths = {"/h/talk.webm"};
    EXPECT_FALSE(ReclaimFigures::shortfallOf(entry));
}

}  // namespace
}  // namespace velmora

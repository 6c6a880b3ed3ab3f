// The figures a finished reclaim is told by: what a run reclaimed less what
// was put back, what of it the Trash still holds, a measured change worded
// as a rise or a fall, and the shortfalls that get an explanation.
#include <gtest/gtest.h>

#include <set>

#include "Ledger/ReclaimFigures.hpp"
#include "LedgerFixtures.hpp"
#include "Model/ByteUnits.hpp"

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

// A run frees space or leaves it as it was: it is credited with at most
// what it could give back (what it removed less what the Trash still holds)
// and never with less than nothing; the rest changed while it ran, other
// programs included, whatever its size.
TEST(ReclaimFigures, ARunIsCreditedWithAtMostWhatItCouldFree) {
    const struct {
        const char* name;
        std::int64_t gain, expected, credited;
        const char* line;
    } cases[] = {
        {"a Trash move that frees nothing", 263'100'000, 0, 0,
         "+0 B free, +263.1 MB changed while it ran, other programs included"},
        {"emptying 152 MB", 301'800'000, 152 * MB, 152 * MB,
         "+152.0 MB free, +149.8 MB changed while it ran, other programs included"},
        {"a 10 MB run beside a 300 MB download", -290 * MB, 10 * MB, 0,
         "+0 B free, -290.0 MB changed while it ran, other programs included"},
        {"less than it could", 5 * MB, 8 * MB, 5 * MB, "+5.00 MB free"},
        {"exactly what it could", 8 * MB, 8 * MB, 8 * MB, "+8.00 MB free"},
        {"a little more than it could", 3'599'000'000, 3 * GB, 3 * GB,
         "+3.00 GB free, +599.0 MB changed while it ran, other programs included"},
        {"nothing changed", 0, 0, 0, "+0 B free"},
        {"a negative expectation counts as none", 100, -5, 0,
         "+0 B free, +100 B changed while it ran, other programs included"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReclaimFigures::credited(c.gain, c.expected), c.credited) << c.name;
        EXPECT_EQ(ReclaimFigures::credit(c.gain, c.expected).others, c.gain - c.credited) << c.name;
        EXPECT_EQ(ReclaimFigures::changeLine(c.gain, c.expected), c.line) << c.name;
        const auto change = ReclaimFigures::change(c.gain, c.expected);
        EXPECT_EQ(change.othersIncluded, c.gain != c.credited) << c.name;
        EXPECT_FALSE(change.fell) << c.name;
        EXPECT_EQ(change.label, "Free space") << c.name;
        EXPECT_EQ(change.value, ByteUnits::formatSigned(c.credited)) << c.name;
        EXPECT_EQ(change.note.empty(), c.gain == c.credited) << c.name;
        if (!change.note.empty()) {
            EXPECT_EQ(change.note, ByteUnits::formatSigned(c.gain - c.credited) +
                                       " changed while it ran, other programs included")
                << c.name;
        }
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
        // A fall is not "rose less": the change beside the figure says what other programs did.
        {"free space fell during a Trash run", 140 * MB, 140 * MB, -438'700'000, 140 * MB,
         std::vector<Reason>{Reason::inTrash(140 * MB), Reason::otherWrites()}, false},
        {"free space fell a little during a cleaning run", 140 * MB, 0, -5 * MB, 0,
         std::vector<Reason>{Reason::otherWrites()}, false},
        {"free space rose less during a cleaning run", 3 * GB, 0, 5 * MB, 0,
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

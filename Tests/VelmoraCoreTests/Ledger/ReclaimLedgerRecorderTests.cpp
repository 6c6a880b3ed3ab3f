/*
 * Checks how ReclaimLedgerRecorder joins the two halves of a run, the free-space settle begun by
 * attemptRan() and the outcome given to indexSettled(), into a single ledger entry whichever half
 * comes first. Recording owns the temporary index and the recorder and logs the callbacks in one
 * list under a lock, since they may arrive on another thread. A test picks either an instant meter
 * or a Gate that holds the settle until it is released or cancelled, which fixes the order of
 * events. Put-backs through undone(), failing writes and many runs in a row are tested on the same
 * base.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

#include "Ledger/ReclaimLedgerRecorder.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "LedgerFixtures.hpp"
#include "Platform/SQLiteDatabase.hpp"

namespace velmora {
namespace {

using Status = ReclaimItemOutcome::Status;
using test::at;
using test::GB;
using test::reading;

// Whether the thread of this process sleeps (state S: blocked in a wait).
bool threadSleeps(pid_t thread) {
    // If the thread has ended the file cannot be opened, text stays empty and the result is false,
    // so a finished thread does not count as sleeping.
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto end = text.rfind(')');  // the name may hold spaces and brackets
    // The state letter follows the last bracket and one space: in "12 (a) b) S 1" the search finds
    // the second bracket and the three characters from there match.
    return end != std::string::npos && text.compare(end, 3, ") S") == 0;
}

const std::string planA = "0A0A0A0A-0000-4000-8000-000000000001";
const std::string planB = "0B0B0B0B-0000-4000-8000-000000000002";

// A sleeper that waits until the test opens it or the settle is cancelled,
// and a reader that always answers 20 GB.
struct Gate {
    std::mutex lock;
    // The _any variant is needed because its wait takes a stop token; a plain condition_variable
    // has no such overload.
    std::condition_variable_any wake;
    // Once set it stays set, so later waits of the same settle pass straight through.
    bool open = false;
    // Atomic because tests poll it without taking the lock.
    std::atomic<int> waiting = 0;

    void release() {
        std::lock_guard held(lock);
        open = true;
        wake.notify_all();
    }
    FreeSpaceMeter meter() {
        return FreeSpaceMeter([] { return std::optional<FreeSpaceReading>(reading(20 * GB, 60)); },
                              [this](double, std::stop_token cancel) {
                                  std::unique_lock held(lock);
                                  // Counted while the lock is held, which the wait below then
                                  // gives up. A test that sees 1 knows the settle has got as far
                                  // as its wait.
                                  ++waiting;
                                  // Ends on release or on cancellation. After a release, a settle
                                  // from 11 GB reads 20 GB, a large step, waits again without
                                  // blocking and reads 20 GB once more; that step of 0 ends it.
                                  wake.wait(held, cancel, [this] { return open; });
                                  --waiting;
                              });
    }
};

// The recorder under test with what it reports, in order.
struct Recording {
    test::TempIndex index;
    Gate gate;
    // Guards events and recorded, which the recorder's callbacks fill.
    std::mutex lock;
    std::vector<std::string> events;  // "settled <id>", "record <id>" and "failed <what>: <sentence>"
    std::vector<ReclaimLedgerEntry> recorded;
    // Declared last so that this handle is dropped before the list and the lock that the callbacks
    // reach through this.
    std::shared_ptr<ReclaimLedgerRecorder> recorder;

    explicit Recording(FreeSpaceMeter meter) {
        recorder = ReclaimLedgerRecorder::create(
            index.store, std::move(meter),
            [this](const ReclaimLedgerEntry& entry) {
                std::lock_guard held(lock);
                events.push_back("record " + entry.planId);
                recorded.push_back(entry);
            },
            [] { return at(1000); },
            [this](ReclaimLedgerRecorder::Write what, const std::string& description) {
                std::lock_guard held(lock);
                events.push_back(std::string("failed ") +
                                 (what == ReclaimLedgerRecorder::Write::entry ? "entry: " : "put-back: ") +
                                 description);
            });
    }
    ReclaimLedgerRecorder::OnSettled onSettled() {
        return [this](const std::string& planId, const FreeSpaceMeasurement&) {
            std::lock_guard held(lock);
            events.push_back("settled " + planId);
        };
    }
    // Returns a copy made under the lock, so a test can compare it while a settle may still be
    // adding events.
    std::vector<std::string> eventList() {
        std::lock_guard held(lock);
        return events;
    }
    std::size_t rows() {
        // Counts in SQL, so the figure does not depend on entries being read back properly.
        return static_cast<std::size_t>(
            test::countOf(index.store->pool(), "SELECT COUNT(*) FROM reclaim_ledger"));
    }
    std::vector<ReclaimLedgerEntry> stored() { return ReclaimLedgerStore::ledgerEntries(*index.store, 100); }
};

FreeSpaceMeter instantMeter(std::int64_t settledBytes) {
    // Every read gives the same figure, so at most one step is large: from 12 GB the first read of
    // 13 GB goes on and the second, a step of 0, ends the settle.
    return FreeSpaceMeter([=] { return std::optional<FreeSpaceReading>(reading(settledBytes, 30)); },
                          [](double, std::stop_token) {});
}

ReclaimOutcome trashedOutcome(const std::vector<std::string>& paths, std::int64_t size = GB) {
    ReclaimOutcome outcome("scan", {});
    for (const auto& path : paths) outcome.items.push_back(test::outcomeOf(path, size, Status::trashed()));
    return outcome;
}

std::set<std::string> urls(const std::vector<std::string>& paths) {
    std::set<std::string> set;
    // Runs are registered by file URL, while outcomes, put-backs and stored items are checked by
    // plain path.
    for (const auto& path : paths) set.insert(ReclaimPlanItem::fileURL(path));
    return set;
}

TEST(ReclaimLedgerRecorder, SettleFirstThenTheOutcomeRecordsInsideIndexSettled) {
    Recording r(instantMeter(13 * GB));
    r.recorder->attemptRan(planA, urls({"/a"}), reading(10 * GB, 0), reading(12 * GB, 5), r.onSettled());
    // Makes sure the measurement is complete before the outcome arrives, so the order under test
    // does not depend on timing.
    r.recorder->waitForSettling();
    EXPECT_EQ(r.eventList(), (std::vector<std::string>{"settled " + planA}));
    // A settled measurement alone writes nothing; the outcome is still missing.
    EXPECT_EQ(r.rows(), 0u);
    r.recorder->indexSettled(planA, trashedOutcome({"/a"}));
    // Checked without a further wait: when the settle is already over, indexSettled() itself
    // writes and reports the entry before it returns.
    EXPECT_EQ(r.eventList(), (std::vector<std::string>{"settled " + planA, "record " + planA}));
    const auto stored = r.stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], r.recorded[0]);
    EXPECT_EQ(stored[0].recordedAt, at(0));  // when the run started
    EXPECT_EQ(stored[0].freeBefore, 10 * GB);
    EXPECT_EQ(stored[0].freeAfter, 12 * GB);
    EXPECT_EQ(stored[0].freeSettled, 13 * GB);
    EXPECT_EQ(stored[0].trashedBytes, GB);
}

TEST(ReclaimLedgerRecorder, OutcomeFirstThenTheSettleRecordsAfterOnSettled) {
    // Declared before the Recording so that it outlives the recorder, whose meter keeps a pointer
    // to it.
    Gate gate;
    Recording r(gate.meter());
    r.recorder->attemptRan(planA, urls({"/a"}), reading(10 * GB, 0), std::nullopt, r.onSettled());
    r.recorder->indexSettled(planA, trashedOutcome({"/a"}));
    // The closed gate holds the settle, so this check cannot race with the write.
    EXPECT_EQ(r.rows(), 0u);
    EXPECT_TRUE(r.eventList().empty());
    gate.release();
    r.recorder->waitForSettling();
    // Here the settling side writes the entry, and the run's own callback is still told before the
    // entry is reported.
    EXPECT_EQ(r.eventList(), (std::vector<std::string>{"settled " + planA, "record " + planA}));
    const auto stored = r.stored();
    ASSERT_EQ(stored.size(), 1u);
    // Without an after reading the settle starts from the before reading.
    EXPECT_EQ(stored[0].freeAfter, 10 * GB);
    EXPECT_EQ(stored[0].freeSettled, 20 * GB);
}

TEST(ReclaimLedgerRecorder, WaitingForSettlingWaitsForTheEntryToBeReported) {
    test::TempIndex index;
    Gate gate;
    std::mutex lock;
    std::condition_variable wake;
    bool reporting = false;
    bool mayReport = false;
    bool reported = false;
    auto recorder = ReclaimLedgerRecorder::create(
        index.store, gate.meter(),
        [&](const ReclaimLedgerEntry&) {
            // Blocks inside the report on purpose, which holds the settle between having its
            // figure and being over.
            std::unique_lock held(lock);
            reporting = true;
            wake.notify_all();
            wake.wait(held, [&] { return mayReport; });
            reported = true;
        },
        [] { return at(1000); });
    // The empty callback shows that a run may be registered with nobody to tell about its settle.
    recorder->attemptRan(planA, urls({"/a"}), reading(10 * GB, 0), reading(11 * GB, 1), {});
    recorder->indexSettled(planA, trashedOutcome({"/a"}));
    gate.release();
    {
        std::unique_lock held(lock);
        // Until this holds, the settle might not have reached the report, and a waiter asleep
        // would prove nothing about it.
        wake.wait(held, [&] { return reporting; });
    }
    // The settle has its figure and is reporting the entry: not over yet. The
    // report is let go only once the waiter sleeps in its wait (or has passed
    // it), and passing before the report ended is the fault.
    std::atomic<pid_t> waiterThread = 0;
    std::atomic<bool> waited = false;
    std::atomic<bool> passedBeforeTheReport = false;
    std::thread waiter([&] {
        // The kernel's thread id, since that is what names the directory under /proc/self/task;
        // std::thread's own id would not do.
        waiterThread = ::gettid();
        recorder->waitForSettling();
        {
            std::lock_guard held(lock);
            // Taken under the lock that guards reported, so it shows whether the report had ended
            // at the moment the wait returned.
            passedBeforeTheReport = !reported;
        }
        waited = true;
    });
    EXPECT_TRUE(
        test::eventually([&] { return waited || (waiterThread != 0 && threadSleeps(waiterThread)); }));
    {
        std::lock_guard held(lock);
        mayReport = true;
        wake.notify_all();
    }
    // The thread uses locals of this test by reference, so it must be over before they go.
    waiter.join();
    EXPECT_TRUE(waited);
    EXPECT_FALSE(passedBeforeTheReport) << "the wait ended while the entry was still being reported";
}

TEST(ReclaimLedgerRecorder, WithoutABeforeReadingNothingSettles) {
    Recording r(instantMeter(13 * GB));
    r.recorder->waitForSettling();  // nothing running: returns at once
    r.recorder->attemptRan(planA, urls({"/a"}), std::nullopt, reading(12 * GB), r.onSettled());
    r.recorder->waitForSettling();
    EXPECT_EQ(r.rows(), 0u);
    r.recorder->indexSettled(planA, trashedOutcome({"/a"}));
    // No "settled" event although a callback and an after reading were given: without a starting
    // figure there is no gain to measure.
    EXPECT_EQ(r.eventList(), (std::vector<std::string>{"record " + planA}));
    const auto stored = r.stored();
    ASSERT_EQ(stored.size(), 1u);
    // With no before reading to date the run, the recorder's clock supplies the time.
    EXPECT_EQ(stored[0].recordedAt, at(1000));
    EXPECT_EQ(stored[0].freeBefore, std::nullopt);
    // The 12 GB after reading is left out too, so the entry has either a starting figure or no
    // measurement.
    EXPECT_EQ(stored[0].freeAfter, std::nullopt);
    EXPECT_EQ(stored[0].freeSettled, std::nullopt);
}

TEST(ReclaimLedgerRecorder, ASecondRunCancelsTheFirstSettleAndBothAreRecorded) {
    Gate gate;
    Recording r(gate.meter());
    r.recorder->attemptRan(planA, urls({"/a"}), reading(10 * GB, 0), reading(11 * GB, 1), r.onSettled());
    // The first settle must be inside its wait before the second run begins, so that the
    // cancellation is what ends that wait.
    ASSERT_TRUE(test::eventually([&] { return gate.waiting == 1; }));
    r.recorder->attemptRan(planB, urls({"/b"}), reading(11 * GB, 2), reading(12 * GB, 3), r.onSettled());
    // The first settle ends in its first wait, keeping its after reading.
    ASSERT_TRUE(test::eventually([&] { return r.eventList().size() == 1; }));
    EXPECT_EQ(r.eventList(), (std::vector<std::string>{"settled " + planA}));
    // The cancelled settle has already delivered its measurement, so this outcome completes the
    // first entry while the second settle is still held.
    r.recorder->indexSettled(planA, trashedOutcome({"/a"}));
    r.recorder->indexSettled(planB, trashedOutcome({"/b"}));
    gate.release();
    r.recorder->waitForSettling();
    const auto stored = r.stored();
    ASSERT_EQ(stored.size(), 2u);
    // The later run comes first: plan B started at second 2, plan A at second 0.
    EXPECT_EQ(stored[0].planId, planB);
    EXPECT_EQ(stored[0].freeSettled, 20 * GB);
    EXPECT_EQ(stored[1].planId, planA);
    // Plan A was cancelled before any read and keeps its after reading of 11 GB, while plan B went
    // on from 12 to the gate's 20 GB.
    EXPECT_EQ(stored[1].freeSettled, 11 * GB);
}

TEST(ReclaimLedgerRecorder, StoppingTheSettlesRecordsEachWithItsLastGoodReading) {
    Gate gate;
    Recording r(gate.meter());
    r.recorder->attemptRan(planA, urls({"/a"}), reading(10 * GB, 0), reading(11 * GB, 1), r.onSettled());
    r.recorder->indexSettled(planA, trashedOutcome({"/a"}));
    // Waits until the settle is blocked, so the stop is tested against a wait under way and not
    // one still to come.
    ASSERT_TRUE(test::eventually([&] { return gate.waiting == 1; }));
    // The gate never opens: only the stop ends the wait, and the call returns
    // once the entry is written.
    r.recorder->stopSettling();
    EXPECT_EQ(r.eventList(), (std::vector<std::string>{"settled " + planA, "record " + planA}));
    const auto stored = r.stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].freeAfter, 11 * GB);
    // The stop came before the first follow-up read, so the settled figure is the after reading
    // and not the reader's 20 GB.
    EXPECT_EQ(stored[0].freeSettled, 11 * GB);
    // Nothing left to stop.
    r.recorder->stopSettling();
    // The second stop finds no settle and leaves the single row as it was.
    EXPECT_EQ(r.rows(), 1u);
}

TEST(ReclaimLedgerRecorder, OutcomesOfUnknownRunsAreDroppedAndARegistrationIsReplaced) {
    Recording r(instantMeter(13 * GB));
    // This outcome is not kept for later: the entry checked below holds nothing of "/early".
    r.recorder->indexSettled(planA, trashedOutcome({"/early"}));
    EXPECT_EQ(r.rows(), 0u);
    r.recorder->attemptRan(planA, urls({"/a"}), std::nullopt, std::nullopt, {});
    // The same id registered again replaces the first set of URLs instead of adding to it.
    r.recorder->attemptRan(planA, urls({"/b"}), std::nullopt, std::nullopt, {});
    EXPECT_EQ(r.rows(), 0u);
    r.recorder->indexSettled(planA, trashedOutcome({"/a", "/b"}));
    // Recording a run uses up its registration, so a repeated outcome is treated like that of an
    // unknown run.
    r.recorder->indexSettled(planA, trashedOutcome({"/a", "/b"}));  // already recorded
    const auto stored = r.stored();
    ASSERT_EQ(stored.size(), 1u);
    // The outcome names both paths, but only those registered for the run become items, which
    // leaves "/b".
    ASSERT_EQ(stored[0].items.size(), 1u);
    EXPECT_EQ(stored[0].items[0].path, "/b");
    EXPECT_EQ(r.recorded.size(), 1u);
}

TEST(ReclaimLedgerRecorder, PathsPutBackWhileARunIsPendingReachItsEntry) {
    Recording r(instantMeter(13 * GB));
    r.recorder->attemptRan(planA, urls({"/a", "/b", "/c"}), std::nullopt, std::nullopt, {});
    // The run has no entry yet, so the recorder has to remember these paths until the outcome
    // arrives.
    r.recorder->undone({planA}, {"/c", "/a", "/elsewhere"});
    r.recorder->undone({planA}, {"/a"});
    r.recorder->undone({planB}, {"/b"});  // another run's put-back
    r.recorder->indexSettled(planA, trashedOutcome({"/a", "/b", "/c"}));
    const auto stored = r.stored();
    ASSERT_EQ(stored.size(), 1u);
    // "/a" was put back twice but is listed once, "/elsewhere" is no item of this run, and plan
    // B's "/b" does not leak in.
    EXPECT_EQ(stored[0].restoredPaths, (std::vector<std::string>{"/a", "/c"}));
    // Three items of 1 GB were trashed and two came back, which leaves 1 GB.
    EXPECT_EQ(stored[0].inTrashBytes(), GB);
}

TEST(ReclaimLedgerRecorder, AnUndoDoesNotMarkALaterRunOverTheSamePaths) {
    Recording r(instantMeter(13 * GB));
    // A run, its undo, and a new run that trashes the same items again.
    r.recorder->attemptRan(planA, urls({"/a", "/b"}), std::nullopt, std::nullopt, {});
    r.recorder->indexSettled(planA, trashedOutcome({"/a", "/b"}));
    // The entry is already stored, so this put-back changes the ledger directly instead of waiting
    // for an outcome.
    r.recorder->undone({planA}, {"/a", "/b"});
    r.recorder->attemptRan(planB, urls({"/a", "/b"}), std::nullopt, std::nullopt, {});
    r.recorder->indexSettled(planB, trashedOutcome({"/a", "/b"}));
    const auto stored =
        ReclaimLedgerStore::ledgerEntries(*r.index.store, std::vector<std::string>{planA, planB});
    // An assertion and not an expectation, because at() below throws when an entry is missing.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored.at(planA).restoredPaths, (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(stored.at(planA).inTrashBytes(), 0);
    EXPECT_TRUE(stored.at(planB).restoredPaths.empty());
    // Put-backs are tied to the run's id, so plan A's undo takes nothing off plan B's two items of
    // 1 GB.
    EXPECT_EQ(stored.at(planB).inTrashBytes(), 2 * GB);
}

// Two runs over one path: the first moved it, the Trash was emptied, it
// came back and the second run moved it again. Putting the second copy back
// leaves the first run's figures alone.
TEST(ReclaimLedgerRecorder, AnUndoMarksOnlyTheRunThatMovedThePath) {
    Recording r(instantMeter(13 * GB));
    r.recorder->attemptRan(planA, urls({"/p/node_modules"}), std::nullopt, std::nullopt, {});
    r.recorder->indexSettled(planA, trashedOutcome({"/p/node_modules"}));
    r.recorder->attemptRan(planB, urls({"/p/node_modules", "/q"}), std::nullopt, std::nullopt, {});
    r.recorder->undone({planB}, {"/p/node_modules"});  // while the second run is pending
    r.recorder->indexSettled(planB, trashedOutcome({"/p/node_modules", "/q"}));
    // This one comes after plan B was recorded. It must add to the path remembered while the run
    // was pending, not replace it.
    r.recorder->undone({planB}, {"/q"});
    const auto stored =
        ReclaimLedgerStore::ledgerEntries(*r.index.store, std::vector<std::string>{planA, planB});
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored.at(planA).restoredPaths.empty());
    EXPECT_EQ(stored.at(planA).inTrashBytes(), GB);
    EXPECT_EQ(stored.at(planB).restoredPaths, (std::vector<std::string>{"/p/node_modules", "/q"}));
    // One item came back while the run was pending and one after it was recorded; together they
    // take off the full 2 GB.
    EXPECT_EQ(stored.at(planB).inTrashBytes(), 0);
    // No run named, nothing marked.
    r.recorder->undone({}, {"/p/node_modules"});
    EXPECT_TRUE(ReclaimLedgerStore::ledgerEntries(*r.index.store, std::vector<std::string>{planA})
                    .at(planA)
                    .restoredPaths.empty());
}

// A run and its undo over a file whose name is not UTF-8: the entry keeps the
// path's bytes, and the put-back comes off what stays in the Trash.
TEST(ReclaimLedgerRecorder, ARunOverANameThatIsNotUTF8ReachesTheLedgerAndItsUndoCounts) {
    Recording r(instantMeter(13 * GB));
    // The bytes FF and FE never occur in valid UTF-8. The dot ends the second escape; a
    // hexadecimal digit in its place would be read as part of it.
    const std::string odd = "/home/u/big\xFF\xFE.bin";
    r.recorder->attemptRan(planA, urls({odd, "/home/u/a"}), reading(10 * GB), reading(11 * GB), {});
    r.recorder->indexSettled(planA, trashedOutcome({odd, "/home/u/a"}));
    r.recorder->waitForSettling();
    auto stored = r.stored();
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_EQ(stored[0].items.size(), 2u);
    // Items keep the outcome's order, so the odd name comes first and can be compared byte for
    // byte.
    EXPECT_EQ(stored[0].items[0].path, odd);
    EXPECT_EQ(stored[0].inTrashBytes(), 2 * GB);
    r.recorder->undone({planA}, {odd});
    stored = r.stored();
    EXPECT_EQ(stored[0].restoredPaths, std::vector<std::string>{odd});
    EXPECT_EQ(stored[0].inTrashBytes(), GB);
    // Of the 2 GB removed, 1 GB came back, so the removed figure falls along with the one for the
    // Trash.
    EXPECT_EQ(stored[0].removedBytes(), GB);
    // The put-back updates the stored row without reporting the entry a second time.
    EXPECT_EQ(r.eventList(), (std::vector<std::string>{"record " + planA}));
}

TEST(ReclaimLedgerRecorder, AFailedLedgerWriteIsReportedAndTheOwnerToldOnce) {
    Recording r(instantMeter(13 * GB));
    // The trigger makes inserts fail while the table stays readable, so rows() can still confirm
    // that nothing was written.
    r.index.store->write([](SQLiteDatabase& db) {
        db.execute(
            "CREATE TRIGGER refuse BEFORE INSERT ON reclaim_ledger BEGIN SELECT RAISE(ABORT, 'refused'); "
            "END;");
    });
    r.recorder->attemptRan(planA, urls({"/a"}), reading(10 * GB), reading(11 * GB), {});
    r.recorder->indexSettled(planA, trashedOutcome({"/a"}));
    r.recorder->waitForSettling();
    EXPECT_EQ(r.rows(), 0u);
    // The failure is reported first, and the owner still gets the full entry although it was not
    // stored.
    EXPECT_EQ(r.eventList(),
              (std::vector<std::string>{"failed entry: Index write failed: refused", "record " + planA}));
    EXPECT_EQ(r.recorded[0].trashedBytes, GB);
    // A failing restore marking is reported the same way.
    r.index.store->write([](SQLiteDatabase& db) { db.execute("DROP TABLE reclaim_ledger"); });
    r.recorder->undone({planA}, {"/a"});
    const auto events = r.eventList();
    ASSERT_EQ(events.size(), 3u);
    // Only the start is compared, as the rest of the sentence is left to the database.
    EXPECT_TRUE(events[2].starts_with("failed put-back: Index write failed: ")) << events[2];
}

TEST(ReclaimLedgerRecorder, EachRunIsRecordedOnceWhenBothHalvesRace) {
    Recording r(instantMeter(13 * GB));
    std::vector<std::string> ids;
    // The counter is written as eight hexadecimal digits, 10 as 0000000A, which gives 40 distinct
    // ids.
    for (int i = 0; i < 40; ++i) ids.push_back(fmt::format("{:08X}-0000-4000-8000-000000000000", i));
    for (const auto& id : ids) {
        // Each new run cancels the settle of the one before, so a settle may end just as its
        // outcome arrives, and either side may find itself second.
        r.recorder->attemptRan(id, urls({"/a"}), reading(10 * GB), reading(11 * GB), {});
        r.recorder->indexSettled(id, trashedOutcome({"/a"}));
    }
    r.recorder->waitForSettling();
    ASSERT_TRUE(test::eventually([&] { return r.eventList().size() >= ids.size(); }));
    // The wait above accepts more events than runs; this exact count is what catches a run
    // reported twice.
    EXPECT_EQ(r.eventList().size(), ids.size());
    EXPECT_EQ(r.rows(), ids.size());
}

}  // namespace
}  // namespace velmora

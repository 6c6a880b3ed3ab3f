// The Trash page's model on fakes driven by a test clock: overlapping
// readings, progress, the debounced refresh, emptying with its free-space
// ledger and shortfall, restore; and for real, the watch on a temporary
// home Trash and a put-back on a real Trash and index, refused while a
// reclaim holds the index.
#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include "AppTestRegistry.hpp"
#include "CleanCommands/TrashRestoreError.hpp"
#include "DelayedCallClock.hpp"
#include "Features/Trash/TrashModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Platform/FileLock.hpp"
#include "State/LedgerModel.hpp"
#include "TestSupport.hpp"
#include "Trash/FreedesktopTrash.hpp"
#include "Trash/TrashLocation.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Notice = TrashModel::Notice;

// An upper bound in milliseconds, not a delay: qWaitFor returns as soon as its condition holds. It
// also runs the event loop meanwhile.
constexpr int waitMs = 30000;

TrashLocation homeLocation() {
    return {"/home/u/.local/share/Trash/files", "Home", true};
}

// A snapshot with the home Trash holding `bytes`, readable unless told.
TrashSnapshot trashOf(std::int64_t bytes, TrashLocationSummary::Status status = TrashLocationSummary::Status::readable()) {
    // Equal arguments give equal snapshots, so a test can compare the model's snapshot with a
    // fresh trashOf(40).
    TrashSnapshot snapshot;
    snapshot.locations.push_back({homeLocation(), bytes, bytes > 0 ? 1 : 0, status});
    // The time is derived from the size instead of a real clock, which keeps the snapshots
    // comparable and gives readings of different sizes different times.
    snapshot.readAt = Date{std::chrono::seconds(bytes)};
    return snapshot;
}

// One scripted reading: the progress it reports, then it waits for its gate.
struct Reading {
    // The arguments of one progress report: `bytes` becomes the partial snapshot, `measured` and
    // `total` the fraction. {40, 3, 4} stands for a Trash of 40 bytes at 3/4.
    struct Partial {
        std::int64_t bytes, measured, total;
    };
    std::vector<Partial> partials;
    TrashSnapshot result;
    // Setting this promise lets the reading return its result. It must stay declared before
    // `opened`, whose initializer takes the future from it, since members are initialized in the
    // order of their declaration.
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    // Set on the pool thread once the partials are out, and polled by the test thread to learn
    // that the reading has started and is at its gate.
    std::atomic<bool> reported = false;
};

FreeSpaceReading readingOf(std::int64_t available) {
    return {available, available, Date{}};
}

struct Fakes {
    QThreadPool pool;
    TestClock clock;
    std::mutex lock;
    // Readings in the order in which the model will start them. Guarded by `lock`, as pool threads
    // look entries up while a test may still append.
    std::vector<std::shared_ptr<Reading>> script;
    std::atomic<int> reads = 0;
    std::atomic<int> empties = 0;
    std::atomic<int> snapshotCounts = 0;
    // Returned by each emptying. A test changes it only while no emptying runs, since the emptier
    // reads it without the lock.
    TrashEmptier::Outcome outcome = TrashEmptier::Outcome::emptied();
    // Not valid by default, and then the emptier returns at once. A test that needs an emptying to
    // stay in progress puts a future here.
    std::shared_future<void> emptyGate;
    // Free space: the first reading, then every later one.
    std::optional<std::int64_t> before = 50'000'000'000;
    // Equal to `before` by default, which amounts to a gain of zero.
    std::int64_t afterwards = 50'000'000'000;
    std::atomic<int> meterReads = 0;
    int revisions = 0;

    // Gated readings block their threads, and the first test has two of them waiting at once. The
    // default count follows the machine's cores, so on a single core the second reading might
    // never start.
    Fakes() { pool.setMaxThreadCount(4); }

    // Readings past the script return an empty home Trash at once.
    std::shared_ptr<Reading> next(std::int64_t resultBytes, std::vector<Reading::Partial> partials = {},
                                  bool gated = false) {
        // Shared between the script and the caller, so a test can still change the result or open
        // the gate after queuing it.
        auto reading = std::make_shared<Reading>();
        reading->partials = std::move(partials);
        reading->result = trashOf(resultBytes);
        // Opened in advance, so the wait in the reader returns at once.
        if (!gated) reading->gate.set_value();
        std::lock_guard held(lock);
        script.push_back(reading);
        return reading;
    }

    // Builds a new set of services on these fakes. Tests replace single entries before they hand
    // the set to a model.
    TrashModelServices services() {
        TrashModelServices services;
        services.pool = &pool;
        // Delayed calls go to the test clock and run when a test advances it, so no test sleeps
        // through a debounce.
        services.schedule = clock.schedule();
        services.read = [this](IndexStore&, const TrashInventory::PartialReport& report) {
            // The counter doubles as the position in the script. It rises when a reading starts,
            // not when it ends, so `reads` may already include one that is still at its gate.
            const int index = reads++;
            std::shared_ptr<Reading> reading;
            {
                // The lock covers only the lookup. Holding it during the wait below would block
                // next(), and with it the test, until the gate opens.
                std::lock_guard held(lock);
                if (index < static_cast<int>(script.size())) reading = script[static_cast<std::size_t>(index)];
            }
            if (!reading) return TrashReading{trashOf(0), {}};
            for (const auto& p : reading->partials) report(trashOf(p.bytes), p.measured, p.total);
            // Set after the last report and before the wait: a test that sees it true knows that
            // this reading cannot end until the gate is opened.
            reading->reported = true;
            reading->opened.wait();
            return TrashReading{reading->result, {}};
        };
        services.empty = [this](std::stop_token) {
            // Counted before the gate, so a test can see that the emptier has been called while it
            // is still held there.
            ++empties;
            if (emptyGate.valid()) emptyGate.wait();
            return outcome;
        };
        // The first callable gives the figures, the second does nothing, so measuring takes no
        // real time. With `before` at 50 GB and `afterwards` at 50.4 GB the gain is 400 MB.
        services.meter = FreeSpaceMeter(
            [this]() -> std::optional<FreeSpaceReading> {
                const int n = meterReads++;
                // The first call is the reading before the emptying. Without a `before` value it
                // yields nothing, as when free space can't be read.
                if (n == 0) return before ? std::optional(readingOf(*before)) : std::nullopt;
                return readingOf(afterwards);
            },
            [](double, std::stop_token) {});
        // Counts the calls and gives no number, so a test can tell whether the model asked at all.
        services.readSnapshots = [this]() -> std::optional<int> {
            ++snapshotCounts;
            return std::nullopt;
        };
        services.advanceLedgerRevision = [this] { ++revisions; };
        return services;
    }
};

// The index lives in the caller's directory, so the TempDir is declared before the store and is
// removed only after the store has gone.
std::shared_ptr<IndexStore> storeIn(const TempDir& dir) {
    return std::make_shared<IndexStore>(dir.path() / "index.sqlite");
}

}  // namespace

// The tests work in two kinds of time. Work on the pool is awaited with qWaitFor, which lets its
// results reach the model; debounces and delays pass through clock.advance(). Checks just before a
// deadline, such as 499 ms and then 1 ms more, pin the exact delay.
class TrashModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Uses gates to overlap two readings in a fixed order: the first stops after its partials, the
    // second starts, and only then may the first finish.
    void onlyTheNewestReadingPublishesAndProgressOnlyRises() {
        TempDir dir;
        auto store = storeIn(dir);
        Fakes fakes;
        // First load: a zero report, a rise, an equal one, a rise.
        auto first = fakes.next(400, {{10, 0, 4}, {20, 1, 4}, {30, 1, 4}, {40, 3, 4}}, true);
        // Has no partials, so while it runs any snapshot shown must still come from the first
        // reading.
        auto second = fakes.next(500, {}, true);
        TrashModel trash(fakes.services());
        QSignalSpy snapshots(&trash, &TrashModel::snapshotChanged);

        bool firstDone = false;
        trash.refresh(store, [&] { firstDone = true; });
        QVERIFY(trash.isLoading());
        // No fraction rather than 0: nothing has been measured yet, so there is no progress to
        // show.
        QVERIFY(!trash.loadFraction());
        // The last partial has 3 of 4 measured. 0.75 is exact in binary, so comparing with ==
        // works.
        QVERIFY(QTest::qWaitFor([&] { return trash.loadFraction() == 0.75; }, waitMs));
        QCOMPARE(trash.snapshot(), trashOf(40));
        QCOMPARE(snapshots.count(), 2);  // 20 then 40; the zero and the equal report showed nothing

        // A second reading starts before the first ends: the first's result is dropped.
        bool secondDone = false;
        trash.refresh(store, [&] { secondDone = true; });
        // A new reading drops the progress of the one before; keeping 0.75 would credit it with
        // work it hasn't done.
        QVERIFY(!trash.loadFraction());
        // The first gate may open only once the second reading is surely under way, or the test
        // would not show an overlap.
        QVERIFY(QTest::qWaitFor([&] { return second->reported.load(); }, waitMs));
        first->gate.set_value();
        QVERIFY(QTest::qWaitFor([&] { return firstDone; }, waitMs));
        // The outdated reading still calls its callback, so its caller isn't left waiting. It
        // neither ends the loading state nor replaces the snapshot, which stays at the partial of
        // 40 bytes instead of the result of 400.
        QVERIFY(trash.isLoading());
        QCOMPARE(trash.snapshot(), trashOf(40));
        // Partials and a dropped result don't count as loaded; the newest reading has to finish.
        QVERIFY(!trash.hasLoaded());
        second->gate.set_value();
        QVERIFY(QTest::qWaitFor([&] { return secondDone; }, waitMs));
        QVERIFY(!trash.isLoading());
        QVERIFY(trash.hasLoaded());
        QVERIFY(!trash.loadFraction());
        QCOMPARE(trash.snapshot(), trashOf(500));

        // Later readings move the bar, never the snapshot; totals of 0 and 1 divide by 1.
        auto third = fakes.next(600, {{60, 1, 2}, {61, 1, 0}}, true);
        trash.refresh(store);
        // {60, 1, 2} gives 0.5, then {61, 1, 0} gives 1/1 = 1.0. Dividing by the total of 0 as it
        // stands would not give a usable fraction.
        QVERIFY(QTest::qWaitFor([&] { return trash.loadFraction() == 1.0; }, waitMs));
        // Once a full snapshot has been shown, partial sizes are kept back; otherwise the page
        // would drop to 61 bytes and climb again at each refresh.
        QCOMPARE(trash.snapshot(), trashOf(500));
        third->gate.set_value();
        QVERIFY(QTest::qWaitFor([&] { return !trash.isLoading(); }, waitMs));
        QCOMPARE(trash.snapshot(), trashOf(600));
    }

    // The model takes its store from the first refresh(). Before that scheduleRefresh() has
    // nothing to read, so it must leave no delayed call behind.
    void scheduledRefreshesCollapseAndNeedAFirstRefresh() {
        TempDir dir;
        auto store = storeIn(dir);
        Fakes fakes;
        TrashModel trash(fakes.services());
        trash.scheduleRefresh(0.8);
        // Asks the clock rather than the read counter: a call left pending would not show up in
        // `reads` until its time came.
        QCOMPARE(fakes.clock.alive(), std::size_t(0));

        bool done = false;
        trash.refresh(store, [&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, waitMs));
        QCOMPARE(fakes.reads.load(), 1);
        // Three folder events 0.3 s apart: one reading 0.8 s after the third.
        for (int event = 0; event < 3; ++event) {
            // Each event replaces the pending call and starts the delay anew. The events fall at
            // 0, 0.3 and 0.6 s, so the reading is due at 0.6 + 0.8 = 1.4 s.
            trash.scheduleRefresh(TrashModel::watchDelay);
            fakes.clock.advance(300ms);
        }
        // The loop left the clock at 0.9 s; this takes it to 1.399 s, one millisecond short.
        fakes.clock.advance(499ms);
        QCOMPARE(fakes.reads.load(), 1);
        fakes.clock.advance(1ms);
        QVERIFY(QTest::qWaitFor([&] { return fakes.reads == 2 && !trash.isLoading(); }, waitMs));
        // Long enough for calls left over from the first two events to run, had they not been
        // replaced.
        fakes.clock.advance(5s);
        QCOMPARE(fakes.reads.load(), 2);
    }

    // The emptying's stages on fakes: outcome, ledger, refreshes and shortfall.
    // The ledger counts what the emptier deleted, not what the Trash held
    // when it was last read.
    void emptyingMeasuresWhatCameBack() {
        // Bytes that reached the Trash after it was read. They make the deleted total differ from
        // the snapshot's, so a ledger built on the snapshot would fail the checks.
        constexpr std::int64_t lateBytes = 26'200'000;
        // `gain` is the rise in free space, `countRead` whether the model should ask for the
        // snapshot count, and `shortfall` whether it should report one.
        struct Row {
            const char* name;
            std::int64_t homeBytes;
            bool homeReadable;
            std::optional<std::int64_t> gain;  // none: no before reading
            bool countRead;
            bool shortfall;
        };
        // A shortfall needs a gap of at least 500 MB and 20 % of what was deleted. The first row
        // deletes 1,026.2 MB and gains 400, a gap of 626.2 MB or 61 %. The second misses 426.2 MB,
        // too little. The third misses 1,926.2 MB, yet that is only 19.2 % of 10,026.2 MB. The
        // fourth has a large gap but no readable home Trash, and the fifth has no gain to compare.
        const std::vector<Row> rows{
            {"a clear shortfall", 1'000'000'000, true, 400'000'000, true, true},
            {"a gap under 500 MB", 1'000'000'000, true, 600'000'000, false, false},
            {"a gap under 20 %", 10'000'000'000, true, 8'100'000'000, false, false},
            {"an unreadable home Trash", 1'000'000'000, false, 100'000'000, false, false},
            {"no before reading", 1'000'000'000, true, std::nullopt, false, false},
        };
        for (const auto& row : rows) {
            TempDir dir;
            auto store = storeIn(dir);
            Fakes fakes;
            const auto status = row.homeReadable ? TrashLocationSummary::Status::readable()
                                                 : TrashLocationSummary::Status::needsFullDiskAccess();
            auto first = fakes.next(0);
            // Replaces the result next() made, because next() can't set a status. This has to
            // happen before the model starts the reading.
            first->result = trashOf(row.homeReadable ? row.homeBytes : 0, status);
            // What the emptier deleted: what the Trash held when it was read,
            // and what went into it since.
            const std::int64_t deleted = row.homeBytes + lateBytes;
            fakes.outcome = TrashEmptier::Outcome::emptied(deleted, deleted);
            // Must run before the reset below, since it reads `before`.
            fakes.afterwards = *fakes.before + row.gain.value_or(0);
            if (!row.gain) fakes.before.reset();
            TrashModel trash(fakes.services());
            std::vector<std::optional<TrashModel::EmptyLedger>> stages;
            // Keeps a copy at each change. The stages follow one another while the test waits, so
            // looking at the model afterwards would show only the last.
            connect(&trash, &TrashModel::emptyLedgerChanged, [&] { stages.push_back(trash.emptyLedger()); });
            bool loaded = false;
            trash.refresh(store, [&] { loaded = true; });
            QVERIFY2(QTest::qWaitFor([&] { return loaded; }, waitMs), row.name);

            bool done = false;
            trash.emptyTrash([&] { done = true; });
            // Already true when emptyTrash() returns, before the pool has done its work, so a page
            // can disable its button at once.
            QVERIFY2(trash.isEmptying(), row.name);
            // The notice comes as soon as the emptier has ended; `done` comes later, after the
            // measuring.
            QVERIFY2(QTest::qWaitFor([&] { return trash.notice() == Notice::emptied(); }, waitMs), row.name);
            // The clock hasn't moved since the emptier ended, so neither of the two delayed
            // refreshes is counted here yet.
            const int readsBefore = fakes.reads;
            // The emptied figure is expected only if the home Trash could be read beforehand. The
            // deleted figure comes from the emptier and is there in both cases.
            const std::optional<std::int64_t> homeBytes =
                row.homeReadable ? std::optional(deleted) : std::nullopt;
            // Without a before reading there is nothing to subtract from, so no ledger ever
            // appears. The emptying state still lasts 1.5 + 2.499 s + 1 ms = 4 s, and the closing
            // refresh follows 0.1 s after that.
            if (!row.gain) {
                QVERIFY2(!trash.emptyLedger(), row.name);
                fakes.clock.advance(1500ms);  // the refresh after the emptier ended
                QVERIFY2(QTest::qWaitFor([&] { return fakes.reads == readsBefore + 1; }, waitMs), row.name);
                fakes.clock.advance(2499ms);
                QVERIFY2(trash.isEmptying(), row.name);
                fakes.clock.advance(1ms);
                QVERIFY2(!trash.isEmptying() && done, row.name);
                fakes.clock.advance(100ms);
                QVERIFY2(QTest::qWaitFor([&] { return fakes.reads == readsBefore + 2; }, waitMs), row.name);
                // Not one change of the ledger was signalled, so none was shown and then withdrawn
                // either.
                QVERIFY2(stages.empty(), row.name);
                continue;
            }
            // Stage one: the before reading only.
            QVERIFY2(trash.emptyLedger().has_value(), row.name);
            QCOMPARE(trash.emptyLedger()->emptiedBytes, homeBytes);
            QCOMPARE(trash.emptyLedger()->deletedBytes, std::optional(deleted));
            QVERIFY2(!trash.emptyLedger()->measurement.after, row.name);
            // With no after reading the gain is unknown, and a missing gain must not pass for a
            // shortfall.
            QVERIFY2(!trash.emptyLedger()->shortfall(), row.name);
            fakes.clock.advance(1500ms);
            QVERIFY2(QTest::qWaitFor([&] { return done; }, waitMs), row.name);
            QVERIFY2(!trash.isEmptying(), row.name);
            // Stages two and three: with the after reading, then settled.
            QCOMPARE(stages.size(), std::size_t(3));  // before, after, settled
            // Free space can go on rising for a while after the files are gone, so the second
            // stage shows its figure but holds back any verdict until the reading has settled.
            QVERIFY2(stages[1]->measurement.after && !stages[1]->measurement.settled, row.name);
            QVERIFY2(!stages[1]->shortfall(), row.name);
            const auto& ledger = *trash.emptyLedger();
            QVERIFY2(ledger.measurement.settled.has_value(), row.name);
            // The settled gain is `afterwards` less `before`, which is the row's figure again.
            QCOMPARE(ledger.measurement.gainBytes(), row.gain);
            // The count is asked for only when there is a shortfall to explain; in the other rows
            // it would serve nothing.
            QCOMPARE(fakes.snapshotCounts.load(), row.countRead ? 1 : 0);
            QCOMPARE(ledger.shortfall().has_value(), row.shortfall);
            if (row.shortfall) {
                // 1,026.2 MB: the deleted bytes, including those that arrived after the reading,
                // not the 1,000 MB of the snapshot.
                QCOMPARE(ledger.shortfall()->removedBytes, deleted);
                QCOMPARE(ledger.shortfall()->gainBytes, *row.gain);
                // The faked snapshot count is unknown, and writes by others are the first reason
                // named.
                QVERIFY(ledger.shortfall()->reasons.at(0) == SpaceShortfall::Reason::otherWrites());
            }
            // One reading 1.5 s after the emptier ended, one 0.1 s after measuring.
            QVERIFY2(QTest::qWaitFor([&] { return fakes.reads == readsBefore + 1; }, waitMs), row.name);
            // Measuring has ended by now, so this step brings the second refresh, which shows the
            // Trash as it is after the whole run.
            fakes.clock.advance(100ms);
            QVERIFY2(QTest::qWaitFor([&] { return fakes.reads == readsBefore + 2; }, waitMs), row.name);
        }
    }

    // A notice tells what the last restore or emptying did until the Trash
    // takes in something after it: the next reclaim's items, or an entry
    // another program trashed. What was there before keeps it.
    void aNoticeGoesOnceTheTrashTakesInSomethingLater() {
        // The fixed time at which the model makes its notices. Arrivals are placed around it, so
        // the outcome doesn't hang on the real clock.
        const Date noticeTime = dateFromUnix(1'800'000'000, 500'000'000);
        // A later reclaim appears in the reading's list of reclaimed items; the snapshot itself
        // lists no entry here.
        const auto reclaimed = [](Date at) {
            VelmoraTrashedItem item;
            item.originalURL = ReclaimPlanItem::fileURL("/home/u/.cache/pip");
            item.trashedURL = ReclaimPlanItem::fileURL("/home/u/.local/share/Trash/files/pip");
            item.reclaimedAt = at;
            item.planId = "0D0D0D0D-0000-4000-8000-000000000009";
            return TrashReading{trashOf(4096), {item}};
        };
        // The other way to arrive: an entry in the snapshot with its own trashing time and no
        // reclaimed item beside it. The model has to look at both lists.
        const auto trashed = [](Date at) {
            TrashReading reading{trashOf(4096), {}};
            reading.snapshot.items.push_back(
                {"/home/u/.local/share/Trash/files/notes.txt", "notes.txt", 4096, false, at, homeLocation()});
            return reading;
        };
        struct Row {
            const char* name;
            bool emptying;
            TrashReading later;
            bool stays;
        };
        // Only the arrival time decides: a reclaim at +1 min or a file at +5 s removes the notice,
        // a reclaim at -1 h or an entry at -10 s leaves it. The last row has no arrival at all, so
        // a mere refresh must not remove the notice.
        const std::vector<Row> rows{
            {"put back, then the next reclaim", false, reclaimed(noticeTime + 1min), false},
            {"put back, an earlier reclaim still there", false, reclaimed(noticeTime - 1h), true},
            {"put back, an older entry still there", false, trashed(noticeTime - 10s), true},
            {"emptied, then a file trashed", true, trashed(noticeTime + 5s), false},
            {"emptied, then the next reclaim", true, reclaimed(noticeTime + 1min), false},
            {"emptied and still empty", true, TrashReading{trashOf(0), {}}, true},
        };
        for (const auto& row : rows) {
            TempDir dir;
            auto store = storeIn(dir);
            Fakes fakes;
            auto services = fakes.services();
            // Guards `current`, which a pool thread copies in the reader while this thread may
            // replace it.
            std::mutex lock;
            TrashReading current{trashOf(0), {}};
            // Takes the place of the scripted reader, so `fakes.reads` doesn't count in this test.
            services.read = [&](IndexStore&, const TrashInventory::PartialReport&) {
                std::lock_guard held(lock);
                return current;
            };
            // Returning without an exception means that the put-back succeeded.
            services.restore = [](IndexStore*, const VelmoraTrashedItem&) {};
            services.now = [&] { return noticeTime; };
            TrashModel trash(std::move(services));
            bool loaded = false;
            trash.refresh(store, [&] { loaded = true; });
            QVERIFY2(QTest::qWaitFor([&] { return loaded; }, waitMs), row.name);

            bool done = false;
            if (row.emptying) {
                trash.emptyTrash([&] { done = true; });
                QVERIFY2(QTest::qWaitFor([&] { return trash.notice() == Notice::emptied(); }, waitMs),
                         row.name);
                // Lets the emptying finish its measuring. The last refresh, due 0.1 s later, stays
                // pending because the clock isn't moved again.
                fakes.clock.advance(1500ms);
            } else {
                VelmoraTrashedItem yarn;
                yarn.originalURL = ReclaimPlanItem::fileURL("/home/u/.cache/yarn");
                yarn.trashedURL = ReclaimPlanItem::fileURL("/home/u/.local/share/Trash/files/yarn");
                yarn.planId = "0D0D0D0D-0000-4000-8000-000000000008";
                trash.restore(yarn, [&] { done = true; });
            }
            // The reading that followed the action must have ended too. Otherwise it might pick up
            // the content set below, and the notice could be gone before it is checked.
            QVERIFY2(QTest::qWaitFor([&] { return done && !trash.isLoading(); }, waitMs), row.name);
            const auto notice = trash.notice();
            // The action's own refresh must not remove the notice it has just set.
            QVERIFY2(notice.has_value(), row.name);

            {
                std::lock_guard held(lock);
                current = row.later;
            }
            loaded = false;
            trash.refresh(store, [&] { loaded = true; });
            QVERIFY2(QTest::qWaitFor([&] { return loaded; }, waitMs), row.name);
            // Compares with the notice kept above, so one replaced by another notice fails as well
            // as one that is gone.
            QVERIFY2(trash.notice() == (row.stays ? notice : std::nullopt), row.name);
        }
    }

    // Runs three cases on one model: a second call during an emptying, a failure, and a refusal
    // for lack of permission. They differ in whether the Trash is read again afterwards.
    void emptyingRefusedFailedOrAlreadyRunning() {
        TempDir dir;
        auto store = storeIn(dir);
        Fakes fakes;
        std::promise<void> release;
        // Holds the emptier until `release` is set, so the second emptyTrash() surely meets a
        // running one. Once set, the future stays ready and the later emptying passes straight
        // through.
        fakes.emptyGate = release.get_future().share();
        fakes.outcome = TrashEmptier::Outcome::failed("Not removed: /t/files/x is another file system");
        TrashModel trash(fakes.services());
        bool loaded = false;
        trash.refresh(store, [&] { loaded = true; });
        QVERIFY(QTest::qWaitFor([&] { return loaded; }, waitMs));

        int finished = 0;
        trash.emptyTrash([&] { ++finished; });
        trash.emptyTrash([&] { finished += 10; });  // ignored while emptying
        // Waits until the pool has really called the emptier, not merely until the model says it
        // is emptying.
        QVERIFY(QTest::qWaitFor([&] { return fakes.empties == 1; }, waitMs));
        release.set_value();
        // The sum shows which callbacks ran: 1 is the first alone, while 11 would mean that the
        // ignored call had reported too.
        QVERIFY(QTest::qWaitFor([&] { return finished == 1; }, waitMs));
        QCOMPARE(fakes.empties.load(), 1);
        QVERIFY(!trash.isEmptying());
        QVERIFY(trash.notice() == Notice::failed("Not removed: /t/files/x is another file system"));
        // A failed emptying has no trustworthy figure for what was deleted, so there is no ledger.
        QVERIFY(!trash.emptyLedger());
        // After a failure there is nothing to measure, so the refresh comes 0.1 s after the end.
        // It is still needed, as part of the Trash may have gone before the failure.
        fakes.clock.advance(99ms);
        QCOMPARE(fakes.reads.load(), 1);
        fakes.clock.advance(1ms);
        QVERIFY(QTest::qWaitFor([&] { return fakes.reads == 2; }, waitMs));

        fakes.outcome = TrashEmptier::Outcome::permissionDenied();
        trash.emptyTrash([&] { ++finished; });
        QVERIFY(QTest::qWaitFor([&] { return finished == 2; }, waitMs));
        QVERIFY(trash.notice() == Notice::permissionDenied());
        QVERIFY(!trash.emptyLedger());
        // A refusal changed nothing in the Trash, so no refresh is scheduled, unlike after the
        // failure above.
        QCOMPARE(fakes.clock.alive(), std::size_t(0));

        trash.setNotice(std::nullopt);
        QVERIFY(!trash.notice());
    }

    // Follows a put-back through its three results: without a store, with one, and refused. The
    // ledger revision rises only when there was a ledger row to mark, while each try with a store
    // reads the Trash again.
    void restoreOnFakesSetsItsNoticeAndRefreshes() {
        TempDir dir;
        auto store = storeIn(dir);
        Fakes fakes;
        auto services = fakes.services();
        std::vector<std::string> marked;
        std::string markedRun;
        // Throws for one name only, so the same services cover success and refusal. An exception
        // is how the restore service reports that it failed.
        services.restore = [](IndexStore*, const VelmoraTrashedItem& item) {
            if (item.name() == "taken") throw TrashRestoreError(TrashRestoreError::Kind::originalOccupied);
        };
        // Records what the model would mark in the ledger: the run's id and the original paths.
        services.markRestored = [&](IndexStore&, const std::string& run, const std::vector<std::string>& paths, Date) {
            markedRun = run;
            marked.insert(marked.end(), paths.begin(), paths.end());
        };
        TrashModel trash(std::move(services));
        VelmoraTrashedItem item;
        // The space in the name checks that the URL is turned back into a plain path, both in the
        // notice and in the path given to the ledger.
        item.originalURL = ReclaimPlanItem::fileURL("/home/u/work/report draft.txt");
        item.trashedURL = ReclaimPlanItem::fileURL("/home/u/.local/share/Trash/files/report draft.txt");
        item.planId = "0D0D0D0D-0000-4000-8000-000000000004";
        // Without a store: the notice, no ledger, no reading.
        bool done = false;
        // The model has not been refreshed yet and so holds no store. The put-back itself doesn't
        // need one.
        trash.restore(item, [&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, waitMs));
        QVERIFY(trash.notice() == Notice::restored("report draft.txt"));
        QCOMPARE(fakes.revisions, 0);
        QCOMPARE(fakes.reads.load(), 0);

        bool loaded = false;
        trash.refresh(store, [&] { loaded = true; });
        QVERIFY(QTest::qWaitFor([&] { return loaded; }, waitMs));
        done = false;
        trash.restore(item, [&] { done = true; });
        // `done` and the following reading are separate, so both are awaited before the counters
        // are compared.
        QVERIFY(QTest::qWaitFor([&] { return done && !trash.isLoading(); }, waitMs));
        // The ledger is marked with the original path, not the path inside the Trash, and under
        // the plan's id.
        QCOMPARE(marked, std::vector<std::string>{"/home/u/work/report draft.txt"});
        QCOMPARE(markedRun, item.planId);
        QCOMPARE(fakes.revisions, 1);
        QCOMPARE(fakes.reads.load(), 2);

        // Only the original changes. That is enough for name() to give "taken", since the name
        // follows the original path.
        item.originalURL = ReclaimPlanItem::fileURL("/home/u/work/taken");
        done = false;
        trash.restore(item, [&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done && !trash.isLoading(); }, waitMs));
        QVERIFY(trash.notice() == Notice::failed("Something else already sits at the original location."));
        // Still 1: nothing moved, so the ledger figures stay as they were. The reading below
        // happens all the same, as the refusal may mean that the list is out of date.
        QCOMPARE(fakes.revisions, 1);
        QCOMPARE(fakes.reads.load(), 3);
    }

    // The real watch: a file trashed with gio reads the Trash again 0.8 s
    // later; a home Trash made after the first reading is watched from the next.
    void theHomeTrashIsWatched() {
        // Only the folder watch and gio are real here. The readings come from the fakes, so the
        // tests of the figures and of the watch stay apart.
        TempHome home;
        // The home Trash lies below XDG_DATA_HOME when that is set, so a value from the
        // surrounding session would lead away from the temporary home.
        ScopedEnv data("XDG_DATA_HOME", (home.path() / ".local" / "share").string());
        TempDir dir;
        auto store = storeIn(dir);
        Fakes fakes;
        auto services = fakes.services();
        services.watchedFolder = TrashLocation::homeTrashFiles(home.path().string());
        TrashModel trash(std::move(services));
        bool loaded = false;
        trash.refresh(store, [&] { loaded = true; });
        QVERIFY(QTest::qWaitFor([&] { return loaded; }, waitMs));
        // A folder that doesn't exist can't be watched. The model has to try again at a later
        // reading.
        QVERIFY(!trash.isWatching());  // no home Trash yet

        writeFile(home.path() / "first.txt", "1");
        // Given to gio so that the child process uses the same Trash as the model watches.
        const std::vector<std::string> env{"HOME=" + home.path().string(),
                                           "XDG_DATA_HOME=" + (home.path() / ".local" / "share").string()};
        QCOMPARE(runProgram("gio", {"trash", (home.path() / "first.txt").string()}, env).exitCode, 0);
        // gio has created the folder by now, and this reading is what lets the model find it and
        // start the watch.
        loaded = false;
        trash.refresh(store, [&] { loaded = true; });
        QVERIFY(QTest::qWaitFor([&] { return loaded; }, waitMs));
        QVERIFY(trash.isWatching());
        const int reads = fakes.reads;

        writeFile(home.path() / "second.txt", "2");
        QCOMPARE(runProgram("gio", {"trash", (home.path() / "second.txt").string()}, env).exitCode, 0);
        // The file event arrives in real time, but the refresh it asks for waits on the test
        // clock. One live call shows that the event was seen, and that several events for one file
        // share a single call.
        QVERIFY(QTest::qWaitFor([&] { return fakes.clock.alive() == 1; }, waitMs));
        fakes.clock.advance(799ms);
        QCOMPARE(fakes.reads.load(), reads);
        fakes.clock.advance(1ms);
        QVERIFY(QTest::qWaitFor([&] { return fakes.reads == reads + 1 && !trash.isLoading(); }, waitMs));
        // The reading has left no new call behind, so reading the Trash doesn't set off the watch
        // in a loop.
        QCOMPARE(fakes.clock.alive(), std::size_t(0));
    }

    // A put-back the ledger cannot mark: the item is back, and the ledger
    // views are told why their figures still count it.
    void aPutBackTheLedgerCannotMarkIsReported() {
        TempDir dir;
        auto store = storeIn(dir);
        Fakes fakes;
        auto services = fakes.services();
        // The put-back succeeds, so only the marking below can fail.
        services.restore = [](IndexStore*, const VelmoraTrashedItem&) {};
        services.markRestored = [](IndexStore&, const std::string&, const std::vector<std::string>&, Date) {
            throw std::runtime_error("Index write failed: disk full");
        };
        // A real LedgerModel with no read functions: it is here to turn the failure into the
        // sentence shown to the user.
        LedgerModel ledger{LedgerModel::Reads{}};
        services.ledgerMarkFailed = [&ledger](const std::string& description) {
            ledger.reportWriteFailure(ReclaimLedgerRecorder::Write::putBack, description);
        };
        TrashModel trash(std::move(services));
        bool loaded = false;
        trash.refresh(store, [&] { loaded = true; });
        QVERIFY(QTest::qWaitFor([&] { return loaded; }, waitMs));
        VelmoraTrashedItem item;
        // The name holds bytes that are not valid UTF-8, which Linux allows in file names. They
        // must survive the way through the URL into the notice.
        item.originalURL = ReclaimPlanItem::fileURL("/home/u/big\xFF\xFE.bin");
        item.trashedURL = ReclaimPlanItem::fileURL("/home/u/.local/share/Trash/files/big\xFF\xFE.bin");
        item.planId = "0D0D0D0D-0000-4000-8000-000000000004";
        bool done = false;
        trash.restore(item, [&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done && !trash.isLoading(); }, waitMs));
        // The file did come back, so the notice reports success; the failed marking is told
        // separately by the ledger.
        QVERIFY(trash.notice() == Notice::restored("big\xFF\xFE.bin"));
        QCOMPARE(ledger.writeFailure(),
                 std::string("A put-back was not recorded, so these figures still count it "
                             "as reclaimed (Index write failed: disk full)."));
        // The revision rises although the marking failed, so that the ledger views refresh.
        QCOMPARE(fakes.revisions, 1);
    }

    // A put-back on a real Trash and index: the file is back, the ledger
    // row lists it (read with sqlite3), the ledger revision rises by one.
    // It moves an item as a reclaim does: while another program's run holds
    // the index's reclaim lock it moves nothing and says why.
    void restoreOnARealTrashAndIndex() {
        TempHome home;
        ScopedEnv data("XDG_DATA_HOME", (home.path() / ".local" / "share").string());
        TempDir dir;
        auto store = storeIn(dir);
        const fs::path original = home.path() / "work" / "notes.txt";
        writeFile(original, "notes");
        // Returns the path inside the Trash, which can differ from the original name, so the test
        // keeps it for the put-back.
        const std::string trashed = FreedesktopTrash::system().trash(original.string());
        ReclaimLedgerEntry entry;
        entry.planId = "6F1C2A3B-0000-4000-8000-000000000001";
        entry.recordedAt = Date{std::chrono::seconds(1'700'000'000)};
        // The size of 5 is the length of "notes". The ledger row must exist before the put-back,
        // which marks rows and doesn't create them.
        entry.items.push_back({original.string(), 5, std::nullopt, ReclaimLedgerItem::How::trashed, std::nullopt});
        ReclaimLedgerStore::recordLedger(*store, entry);
        // An earlier run moved the same path, and the Trash was emptied since:
        // putting back this run's copy leaves that run's figures alone.
        ReclaimLedgerEntry earlier = entry;
        earlier.planId = "6F1C2A3B-0000-4000-8000-000000000000";
        earlier.recordedAt = Date{std::chrono::seconds(1'600'000'000)};
        ReclaimLedgerStore::recordLedger(*store, earlier);

        Fakes fakes;
        // The real services for reading, restoring and marking. Only the clock, the watch and the
        // revision callback are replaced.
        auto services = TrashModelServices::system(&fakes.pool);
        services.schedule = fakes.clock.schedule();
        // Turns the watch off, so that the moves in the Trash made below don't schedule readings
        // of their own.
        services.watchedFolder.clear();
        LedgerModel ledger;
        services.advanceLedgerRevision = [&ledger] { ledger.advanceRevision(); };
        TrashModel trash(std::move(services));
        bool loaded = false;
        trash.refresh(store, [&] { loaded = true; });
        QVERIFY(QTest::qWaitFor([&] { return loaded; }, waitMs));

        VelmoraTrashedItem item;
        item.originalURL = ReclaimPlanItem::fileURL(original.string());
        item.trashedURL = ReclaimPlanItem::fileURL(trashed);
        item.planId = entry.planId;
        item.canRestore = true;
        {
            // Takes the lock file beside the database that a reclaim would hold. The block ends
            // before the next try, and the lock is released with it.
            const FileLock held(store->databasePath() + ".reclaim.lock");
            bool refused = false;
            trash.restore(item, [&] { refused = true; });
            QVERIFY(QTest::qWaitFor([&] { return refused && !trash.isLoading(); }, waitMs));
            QVERIFY(trash.notice() ==
                    Notice::failed("Another reclaim is running on this index; try again when it ends."));
            // Checks both places: the refusal must come before any move, so the original is still
            // missing and the trashed copy is still there.
            QVERIFY(!fs::exists(original));
            QVERIFY(fs::exists(trashed));
            QCOMPARE(ledger.revision(), 0);
        }
        // Set up after the refused try, whose reading would otherwise be counted too.
        QSignalSpy readings(&trash, &TrashModel::isLoadingChanged);
        bool done = false;
        // The same item as in the refused try: a refusal leaves nothing behind that stands in the
        // way of the next attempt.
        trash.restore(item, [&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done && !trash.isLoading(); }, waitMs));
        QVERIFY(trash.notice() == Notice::restored("notes.txt"));
        QCOMPARE(readFile(original), std::string("notes"));
        QCOMPARE(ledger.revision(), 1);
        QCOMPARE(readings.count(), 2);  // one reading: started, ended
        // A separate sqlite3 process reads the file, so the check covers what was really
        // committed, not what the store holds in memory.
        const auto stored = runProgram(
            "sqlite3", {(dir.path() / "index.sqlite").string(),
                        "SELECT restoredJSON FROM reclaim_ledger WHERE planId = '" + entry.planId + "'"});
        QVERIFY2(stored.out.find(original.string()) != std::string::npos, stored.out.c_str());
        // Both runs list the same path, so marking by path alone would also hit the earlier row.
        // Its restoredJSON has to stay NULL.
        const auto untouched = runProgram(
            "sqlite3", {(dir.path() / "index.sqlite").string(),
                        "SELECT COUNT(*) FROM reclaim_ledger WHERE restoredJSON IS NULL AND planId = '" +
                            earlier.planId + "'"});
        // One row still unmarked; the line break is part of sqlite3's output.
        QCOMPARE(untouched.out, std::string("1\n"));

        // Put back again over what is there now: refused, and still a reading.
        writeFile(home.path() / "again.txt", "again");
        // Trashes one "again.txt" and then puts a newer file in its old place, so the put-back
        // meets an occupied path.
        const std::string second = FreedesktopTrash::system().trash((home.path() / "again.txt").string());
        writeFile(home.path() / "again.txt", "newer");
        item.originalURL = ReclaimPlanItem::fileURL((home.path() / "again.txt").string());
        item.trashedURL = ReclaimPlanItem::fileURL(second);
        done = false;
        trash.restore(item, [&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done && !trash.isLoading(); }, waitMs));
        QVERIFY(trash.notice() == Notice::failed("Something else already sits at the original location."));
        // Two more signals for the reading after the refusal, on top of the two from the put-back.
        QCOMPARE(readings.count(), 4);
        QCOMPARE(ledger.revision(), 1);
        // The file now at the original path must never be overwritten by the older copy from the
        // Trash.
        QCOMPARE(readFile(home.path() / "again.txt"), std::string("newer"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("TrashModel", velmora::test::TrashModelTests)
#include "TrashModelTests.moc"

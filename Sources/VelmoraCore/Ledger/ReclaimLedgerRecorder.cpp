/*
 * Runs pass through two tables: pending_ gathers what is known of a run, and settling_ holds the
 * stop handle and end signal of its background settle. attemptRan fills the first and, given a
 * before reading, starts the settle that fills the second. settled and indexSettled each bring one
 * half and then call record, which does nothing until both are there and then takes the run out
 * and writes it. attemptRan must come before indexSettled for a plan id, because an outcome
 * without a pending run is dropped.
 */
#include "Ledger/ReclaimLedgerRecorder.hpp"

#include <chrono>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <utility>

#include "Ledger/ReclaimLedgerEntryBuilder.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "Model/Logger.hpp"
#include "Model/UUIDText.hpp"

namespace velmora {

std::shared_ptr<ReclaimLedgerRecorder> ReclaimLedgerRecorder::create(std::shared_ptr<IndexStore> store,
                                                                     FreeSpaceMeter meter, OnRecord onRecord,
                                                                     Clock now, OnFailure onFailure) {
    // The constructor is private, out of reach of std::make_shared. The shared pointer is needed,
    // as startSettle calls shared_from_this.
    return std::shared_ptr<ReclaimLedgerRecorder>(new ReclaimLedgerRecorder(
        std::move(store), std::move(meter), std::move(onRecord), std::move(now), std::move(onFailure)));
}

ReclaimLedgerRecorder::Clock ReclaimLedgerRecorder::systemClock() {
    return [] {
        return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    };
}

ReclaimLedgerRecorder::ReclaimLedgerRecorder(std::shared_ptr<IndexStore> store, FreeSpaceMeter meter,
                                             OnRecord onRecord, Clock now, OnFailure onFailure)
    : store_(std::move(store)),
      meter_(std::move(meter)),
      onRecord_(std::move(onRecord)),
      now_(std::move(now)),
      onFailure_(std::move(onFailure)) {}

void ReclaimLedgerRecorder::failed(Write what, const std::string& description) const {
    Logger::index().error(std::string(what == Write::entry
                                          ? "A ledger entry was not stored: "
                                          : "Put-back paths were not marked in the ledger: ") +
                          description);
    if (onFailure_) onFailure_(what, description);
}

void ReclaimLedgerRecorder::attemptRan(const std::string& rawPlanId, std::set<std::string> paths,
                                       std::optional<FreeSpaceReading> before,
                                       std::optional<FreeSpaceReading> after, OnSettled onSettled) {
    // Both tables are keyed by the upper-case text, so an id spelled in other letters still finds
    // its run in indexSettled and undone.
    const std::string planId = upperCaseUUIDText(rawPlanId);
    std::vector<std::stop_source> earlier;
    std::uint64_t registration = 0;
    {
        std::lock_guard held(lock_);
        registration = nextRegistration_++;
        Pending run;
        run.registration = registration;
        run.paths = std::move(paths);
        run.before = before;
        // Replacing a pending run of the same id also discards its outcome and put-back paths. The
        // new registration number keeps a settle of the old run from writing into this one.
        pending_.insert_or_assign(planId, std::move(run));
        // Copies of a stop_source share one stop state, so the requests can be made after the lock
        // is released. This also reaches an earlier settle of the same id, whose handle
        // startSettle overwrites.
        for (auto& [id, task] : settling_) earlier.push_back(task.stop);
    }
    // An earlier run still settling stops at its current wait with its last
    // good reading; it is still recorded, with that measurement.
    for (auto& stop : earlier) stop.request_stop();

    if (!before) {
        {
            std::lock_guard held(lock_);
            if (auto run = pending_.find(planId);
                run != pending_.end() && run->second.registration == registration) {
                // Here measured means that no measurement is awaited any more, not that there is
                // one: `measurement` stays empty and record waits for the outcome alone.
                run->second.measured = true;
            }
        }
        record(planId);
        return;
    }
    // Without an after reading the gain starts at 0; only settling can raise it.
    FreeSpaceMeasurement measurement{*before, after ? after : before, std::nullopt};
    startSettle(planId, registration, std::move(measurement), std::move(onSettled));
}

void ReclaimLedgerRecorder::startSettle(const std::string& planId, std::uint64_t registration,
                                        FreeSpaceMeasurement measurement, OnSettled onSettled) {
    std::stop_source stop;
    std::promise<void> finished;
    {
        // The handle is in the table before the task can end and remove it.
        std::lock_guard held(lock_);
        settling_.insert_or_assign(planId, SettleTask{registration, stop, finished.get_future().share()});
    }
    // All that the settle thread needs, owned by one heap object so that it can be released as a
    // whole before the promise is fulfilled. `self` keeps the recorder alive although the thread
    // is detached.
    struct Work {
        std::shared_ptr<ReclaimLedgerRecorder> self;
        std::string planId;
        std::uint64_t registration;
        FreeSpaceMeasurement measurement;
        OnSettled onSettled;
        std::stop_token cancel;

        void run() {
            // An exception that left the thread's function would end the process, so it stops
            // here, one thrown by the owner's onSettled included.
            try {
                const FreeSpaceMeasurement settled = self->meter_.settle(measurement, cancel);
                // The owner sees the settled figure before the entry is written.
                if (onSettled) onSettled(planId, settled);
                self->settled(planId, registration, settled);
            } catch (const std::exception& error) {
                Logger::index().error(std::string("Settling free space failed: ") + error.what());
            } catch (...) {
                Logger::index().error("Settling free space failed.");
            }
        }
    };
    // Copied before the move below, for the case that no thread can be started.
    const FreeSpaceMeasurement unsettled = measurement;
    auto work = std::make_unique<Work>(Work{shared_from_this(), planId, registration, std::move(measurement),
                                            std::move(onSettled), stop.get_token()});
    try {
        std::thread([work = std::move(work), finished = std::move(finished)]() mutable {
            work->run();
            // Everything the task held (the recorder among it) goes before its
            // end is announced, so a waiter never races the release.
            work.reset();
            finished.set_value();
        }).detach();
    } catch (const std::system_error& error) {
        // No thread to settle on: the run keeps the readings it has.
        Logger::index().error(std::string("Could not start settling free space: ") + error.what());
        // Runs on the caller's thread and without a call of onSettled, with the after reading as
        // the last figure.
        settled(planId, registration, unsettled);
    }
}

void ReclaimLedgerRecorder::settled(const std::string& planId, std::uint64_t registration,
                                    const FreeSpaceMeasurement& measurement) {
    {
        std::lock_guard held(lock_);
        // A run registered again under this id has another registration number, and the figures of
        // the replaced run must not enter it.
        if (auto run = pending_.find(planId);
            run != pending_.end() && run->second.registration == registration) {
            run->second.measurement = measurement;
            run->second.measured = true;
        }
    }
    record(planId);
    // Only now is the settle over: a waiter that finds the table empty may rely
    // on the entry being written and reported.
    std::lock_guard held(lock_);
    // The same check guards the table: a newer settle under this id keeps its handle, so that it
    // can still be stopped and waited for.
    if (auto task = settling_.find(planId);
        task != settling_.end() && task->second.registration == registration) {
        settling_.erase(task);
    }
}

void ReclaimLedgerRecorder::indexSettled(const std::string& rawPlanId, ReclaimOutcome outcome) {
    const std::string planId = upperCaseUUIDText(rawPlanId);
    {
        std::lock_guard held(lock_);
        auto run = pending_.find(planId);
        if (run == pending_.end()) return;
        run->second.outcome = std::move(outcome);
    }
    record(planId);
}

// Called whenever a half arrives, and returns quietly while the other is missing. The run leaves
// pending_ before the write, so a later outcome for the same id finds nothing.
void ReclaimLedgerRecorder::record(const std::string& planId) {
    Pending run;
    {
        std::lock_guard held(lock_);
        auto found = pending_.find(planId);
        if (found == pending_.end() || !found->second.measured || !found->second.outcome) return;
        // Taken out under the lock: a run is recorded once even when both
        // halves complete at the same moment on two threads.
        run = std::move(found->second);
        pending_.erase(found);
    }
    // Dated when the run started; without a before reading, now.
    const Date recordedAt = run.before ? run.before->takenAt : now_();
    ReclaimLedgerEntry entry =
        ReclaimLedgerEntryBuilder::make(planId, *run.outcome, run.paths, run.measurement, recordedAt);
    // Adds the paths put back while the run was pending. Only paths of the entry's own items are
    // taken, and `known` keeps out one the builder already listed as restored or one that two
    // items share.
    std::unordered_set<std::string> known(entry.restoredPaths.begin(), entry.restoredPaths.end());
    for (const auto& item : entry.items) {
        if (run.restoredPaths.contains(item.path) && known.insert(item.path).second) {
            entry.restoredPaths.push_back(item.path);
        }
    }
    try {
        ReclaimLedgerStore::recordLedger(*store_, entry);
    } catch (const std::exception& error) {
        failed(Write::entry, error.what());
    } catch (...) {
        failed(Write::entry, "unknown error");
    }
    if (onRecord_) onRecord_(entry);
}

void ReclaimLedgerRecorder::undone(const std::vector<std::string>& planIds,
                                   const std::vector<std::string>& paths) {
    if (paths.empty() || planIds.empty()) return;
    {
        std::lock_guard held(lock_);
        // A pending run has no stored entry to mark yet, so the paths are kept with it until
        // record merges them. The store call below covers runs already written.
        for (const auto& id : planIds) {
            if (auto run = pending_.find(upperCaseUUIDText(id)); run != pending_.end())
                run->second.restoredPaths.insert(paths.begin(), paths.end());
        }
    }
    try {
        ReclaimLedgerStore::markLedgerRestored(*store_, planIds, paths, now_());
    } catch (const std::exception& error) {
        failed(Write::putBack, error.what());
    } catch (...) {
        failed(Write::putBack, "unknown error");
    }
}

void ReclaimLedgerRecorder::waitForSettling() {
    // The futures are copied so that the wait happens without the lock: a settle needs the lock in
    // settled to finish, and waiting while holding it would deadlock.
    std::vector<std::shared_future<void>> tasks;
    {
        std::lock_guard held(lock_);
        for (const auto& [id, task] : settling_) tasks.push_back(task.done);
    }
    // wait does not rethrow, so a promise given up because its thread never started releases the
    // waiter as well.
    for (const auto& task : tasks) task.wait();
}

void ReclaimLedgerRecorder::stopSettling() {
    std::vector<std::stop_source> running;
    {
        std::lock_guard held(lock_);
        for (auto& [id, task] : settling_) running.push_back(task.stop);
    }
    // All stops are requested before the first wait, so the settles wind down side by side instead
    // of one after another.
    for (auto& stop : running) stop.request_stop();
    waitForSettling();
}

}  // namespace velmora

// Turns every reclaim run into exactly one ledger entry. An entry needs two
// halves that arrive separately and in either order: the run's free-space
// measurement, final only after a background settle of several seconds, and
// the run's final outcome, final only once the index has been patched. Each
// run waits as a pending run until both are there; whichever half completes
// it records it, on its own thread.
//
// Threading: attemptRan, indexSettled and undone return at once on the
// caller's thread; each settle runs on a thread of its own that keeps the
// recorder alive until it ends. One lock guards the pending runs and the
// settle tasks, held only for table access: never while settling, calling
// the owner back or writing to the index. Nothing here throws towards the
// caller; a failed ledger write is not retried, and the owner is told of it,
// so that a run missing from the figures is never a silent gap.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "Action/ReclaimOutcome.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Ledger/FreeSpaceMeasurement.hpp"
#include "Ledger/FreeSpaceMeter.hpp"
#include "Ledger/ReclaimLedgerEntry.hpp"
#include "Model/Date.hpp"

namespace velmora {

class ReclaimLedgerRecorder : public std::enable_shared_from_this<ReclaimLedgerRecorder> {
public:
    // Told of every entry the recorder made, also when storing it failed;
    // called from any thread.
    using OnRecord = std::function<void(const ReclaimLedgerEntry&)>;
    // Told of a run's settled measurement before its entry is written; called
    // on the settle thread.
    using OnSettled = std::function<void(const std::string& planId, const FreeSpaceMeasurement&)>;
    using Clock = std::function<Date()>;
    // What a failed ledger write was meant to store: a run's entry, or the
    // paths an undo put back.
    enum class Write { entry, putBack };
    // Told of a ledger write that failed, with the error's sentence; called
    // on the thread that wrote, before onRecord for an entry.
    using OnFailure = std::function<void(Write what, const std::string& description)>;

    static std::shared_ptr<ReclaimLedgerRecorder> create(std::shared_ptr<IndexStore> store,
                                                         FreeSpaceMeter meter, OnRecord onRecord,
                                                         Clock now = systemClock(), OnFailure onFailure = {});
    static Clock systemClock();

    ReclaimLedgerRecorder(const ReclaimLedgerRecorder&) = delete;
    ReclaimLedgerRecorder& operator=(const ReclaimLedgerRecorder&) = delete;

    const FreeSpaceMeter& meter() const { return meter_; }

    // Registers a run under its plan id (replacing a pending run of that id)
    // with the URLs of the items it covered and the readings before and right
    // after it, cancels the settles of earlier runs still settling (they are
    // recorded with their last good reading) and starts this run's settle.
    // Without a before reading nothing settles and the entry has no figures.
    void attemptRan(const std::string& planId, std::set<std::string> paths,
                    std::optional<FreeSpaceReading> before, std::optional<FreeSpaceReading> after,
                    OnSettled onSettled);

    // The run's final outcome; ignored for a plan id that is not pending.
    void indexSettled(const std::string& planId, ReclaimOutcome outcome);

    // Paths put back from the Trash by an undo of the runs `planIds`: marked
    // in their stored entries, and in their entries when a run of them is
    // still pending. Other runs are not affected, earlier or later ones over
    // the same paths among them: their items went to the Trash apart. A
    // marking that fails is reported through onFailure.
    void undone(const std::vector<std::string>& planIds, const std::vector<std::string>& paths);

    // Returns when the settles running at the time of the call have ended.
    void waitForSettling();
    // Ends the running settles at their current wait, each recorded with its
    // last good reading (as a replaced settle is), and returns once they have
    // ended: quitting calls it before the index goes.
    void stopSettling();

private:
    struct Pending {
        std::uint64_t registration = 0;  // tells a replacing registration from the one it replaced
        std::set<std::string> paths;
        std::optional<FreeSpaceReading> before;
        std::optional<FreeSpaceMeasurement> measurement;
        bool measured = false;
        std::optional<ReclaimOutcome> outcome;
        std::set<std::string> restoredPaths;  // put back while the run was pending
    };

    struct SettleTask {
        std::uint64_t registration = 0;
        std::stop_source stop;
        std::shared_future<void> done;
    };

    ReclaimLedgerRecorder(std::shared_ptr<IndexStore> store, FreeSpaceMeter meter, OnRecord onRecord,
                          Clock now, OnFailure onFailure);
    void failed(Write what, const std::string& description) const;

    void startSettle(const std::string& planId, std::uint64_t registration, FreeSpaceMeasurement measurement,
                     OnSettled onSettled);
    void settled(const std::string& planId, std::uint64_t registration,
                 const FreeSpaceMeasurement& measurement);
    void record(const std::string& planId);

    std::shared_ptr<IndexStore> store_;
    FreeSpaceMeter meter_;
    OnRecord onRecord_;
    Clock now_;
    OnFailure onFailure_;

    std::mutex lock_;
    std::uint64_t nextRegistration_ = 1;
    std::map<std::string, Pending> pending_;
    std::map<std::string, SettleTask> settling_;
};

}  // namespace velmora

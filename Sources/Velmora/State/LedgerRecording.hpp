// What a reclaim's ledger bookkeeping hands its runs to: the core's ledger
// recorder in the application, a recording fake in tests. The system one is
// made over the index store and the session's meter; the application keeps
// a weak reference to every one it made, so that quitting can end their
// settles (each recorded with its last good reading) before the index goes,
// even after the session that made one has gone.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Action/ReclaimOutcome.hpp"
#include "Ledger/FreeSpaceMeter.hpp"
#include "Ledger/ReclaimLedgerRecorder.hpp"

namespace velmora {

class IndexStore;

class LedgerRecording {
public:
    using OnSettled = ReclaimLedgerRecorder::OnSettled;
    // A write of the stored ledger that failed: what it was meant to store
    // and the error's sentence.
    struct Failure {
        ReclaimLedgerRecorder::Write what = ReclaimLedgerRecorder::Write::entry;
        std::string description;
    };
    // Called on any thread after an entry was written, and after a write
    // failed (with the failure).
    using OnRecord = std::function<void(const std::optional<Failure>& failure)>;
    using Make = std::function<std::shared_ptr<LedgerRecording>(std::shared_ptr<IndexStore> store,
                                                                FreeSpaceMeter meter, OnRecord onRecord)>;

    virtual ~LedgerRecording() = default;

    virtual void attemptRan(const std::string& planId, std::set<std::string> paths,
                            std::optional<FreeSpaceReading> before, std::optional<FreeSpaceReading> after,
                            OnSettled onSettled) = 0;
    virtual void indexSettled(const std::string& planId, ReclaimOutcome outcome) = 0;
    // The paths an undo of the runs `planIds` put back. May block on an
    // index write: called off the main thread.
    virtual void undone(const std::vector<std::string>& planIds, const std::vector<std::string>& paths) = 0;

    // The core's recorder, remembered for stopAllSettling().
    static Make system();
    // Ends the settles of every system recorder still alive and waits for them.
    static void stopAllSettling();
};

}  // namespace velmora

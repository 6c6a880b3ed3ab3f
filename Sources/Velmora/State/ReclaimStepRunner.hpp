// The file work of one reclaim step as a session calls it on a worker: a
// run, a retry, an undo and the index update that follows. The system one is
// the core's reclaim runner over the index; tests pass scripted ones. Made
// for each step and called from one worker thread at a time.
#pragma once

#include <memory>
#include <optional>

#include "Action/ReclaimOutcome.hpp"
#include "Action/ReclaimPlan.hpp"
#include "Action/ReclaimRunner.hpp"

namespace velmora {

class IndexStore;

class ReclaimStepRunner {
public:
    virtual ~ReclaimStepRunner() = default;

    // Throw what the core's runner throws (a ReclaimRunError with the outcome
    // of what ran when the undo log could not be written).
    virtual ReclaimOutcome execute(const ReclaimPlan& plan) = 0;
    virtual ReclaimOutcome executeRetry(const ReclaimOutcome& outcome) = 0;
    // Never throw.
    virtual ReclaimRunner::Undone undo(const ReclaimOutcome& outcome) = 0;
    virtual ReclaimOutcome updateIndex(const ReclaimOutcome& outcome) = 0;

    // ReclaimRunner::system over the store with the application's gate
    // (NeverReclaimedPaths::forStore when none is given).
    static std::shared_ptr<ReclaimStepRunner> system(IndexStore& store,
                                                     std::optional<NeverReclaimedPaths> gate = std::nullopt);
};

}  // namespace velmora

// The system step runner: the core's reclaim runner.
#include "State/ReclaimStepRunner.hpp"

namespace velmora {

namespace {

// Forwards each call to one core runner without catching anything, so what execute() or
// executeRetry() throws reaches the session's job, which turns it into an error line.
class SystemStepRunner : public ReclaimStepRunner {
public:
    // The mode is fixed to trash here, and an empty gate is passed on as it is.
    SystemStepRunner(IndexStore& store, std::optional<NeverReclaimedPaths> gate)
        : runner_(ReclaimRunner::system(store, ReclaimMode::trash, std::move(gate))) {}

    ReclaimOutcome execute(const ReclaimPlan& plan) override { return runner_->execute(plan); }
    ReclaimOutcome executeRetry(const ReclaimOutcome& outcome) override {
        return runner_->executeRetry(outcome);
    }
    ReclaimRunner::Undone undo(const ReclaimOutcome& outcome) override { return runner_->undo(outcome); }
    ReclaimOutcome updateIndex(const ReclaimOutcome& outcome) override {
        return runner_->updateIndex(outcome);
    }

private:
    std::unique_ptr<ReclaimRunner> runner_;
};

}  // namespace

std::shared_ptr<ReclaimStepRunner> ReclaimStepRunner::system(IndexStore& store,
                                                             std::optional<NeverReclaimedPaths> gate) {
    // Each call builds a new runner, so two steps share no runner state.
    return std::make_shared<SystemStepRunner>(store, std::move(gate));
}

}  // namespace velmora

// The system step runner: the core's reclaim runner.
#include "State/ReclaimStepRunner.hpp"

namespace velmora {

namespace {

class SystemStepRunner : public ReclaimStepRunner {
public:
    explicit SystemStepRunner(IndexStore& store) : runner_(ReclaimRunner::system(store)) {}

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

std::shared_ptr<ReclaimStepRunner> ReclaimStepRunner::system(IndexStore& store) {
    return std::make_shared<SystemStepRunner>(store);
}

}  // namespace velmora

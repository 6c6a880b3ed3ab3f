// The access page's live status.
#include "Features/Onboarding/FullDiskAccessPoller.hpp"

#include <chrono>

#include <QPointer>
#include <QThreadPool>

#include "Features/Onboarding/OnboardingController.hpp"
#include "State/Detached.hpp"

namespace velmora {

namespace {

// Polling is a chain of single probes: follow() starts it, probe() hands run_ a callback, and that
// callback stores the status and arms sleep_, whose call runs probe() again. The next probe is
// scheduled only after a result has come in, so those of one chain do not overlap. follow() alone
// changes polling_ and round_, and the callback reads both to decide whether its chain goes on.
constexpr auto interval = std::chrono::milliseconds(1500);

}  // namespace

FullDiskAccessPoller::FullDiskAccessPoller(OnboardingController& controller, QObject* parent)
    : FullDiskAccessPoller(controller, {}, {}, parent) {}

FullDiskAccessPoller::FullDiskAccessPoller(OnboardingController& controller, Run run,
                                           DelayedCall::Schedule schedule, QObject* parent)
    : QObject(parent), controller_(controller), run_(std::move(run)), schedule_(std::move(schedule)) {
    // An empty run or schedule selects the default, which is how the shorter constructor gets
    // both.
    if (!run_) {
        run_ = [this](std::function<void(Status)> done) {
            runDetached(
                QThreadPool::globalInstance(), this,
                [] { return FullDiskAccessProbe::check(FullDiskAccessProbe::defaultProbes()); },
                [done = std::move(done)](DetachedResult<Status> result) {
                    // A run that ends without a value counts as unknown, so `done` still gets a
                    // status.
                    done(std::move(result).valueOr(Status::unknown));
                });
        };
    }
    if (!schedule_) {
        schedule_ = [this](std::chrono::milliseconds delay, std::function<void()> call) {
            return DelayedCall::timer(this, delay, std::move(call));
        };
    }
    connect(&controller_, &OnboardingController::stepChanged, this, &FullDiskAccessPoller::follow);
    connect(&controller_, &OnboardingController::presentedChanged, this, &FullDiskAccessPoller::follow);
    // Neither signal fires for a page that is already showing, so the state is read once here.
    follow();
}

void FullDiskAccessPoller::follow() {
    const bool shown =
        controller_.presented() && controller_.step() == OnboardingController::Step::fullDiskAccess;
    // Two signals lead here, and one that leaves the combined condition as it was must not start a
    // second chain.
    if (shown == polling_) return;
    polling_ = shown;
    sleep_.reset();
    // Leaving counts too: a probe begun in round 1 that returns after leaving (2) and coming back
    // (3) finds a different round and arms no second chain.
    ++round_;
    if (shown) probe();
}

void FullDiskAccessPoller::probe() {
    const int round = round_;
    // The callback may run after the poller is gone; the QPointer is null by then.
    QPointer<FullDiskAccessPoller> self(this);
    run_([self, round](Status status) {
        if (!self) return;
        self->controller_.setFdaStatus(status);
        // Tested after the status is stored, so a step change made in response to it already ends
        // the chain.
        if (!self->polling_ || round != self->round_) return;
        self->sleep_ = self->schedule_(interval, [raw = self.data()] {
            // A timer is not destroyed inside its own call: keep it until the next sleep.
            raw->spent_ = std::move(raw->sleep_);
            raw->probe();
        });
    });
}

}  // namespace velmora

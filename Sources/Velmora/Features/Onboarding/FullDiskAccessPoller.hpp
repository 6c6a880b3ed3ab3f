// The access page's live status: while the guide shows its access page, the
// probe runs off the main thread, its result is stored in the controller
// (on the main thread), and 1.5 s later the next probe runs, for as long as
// the page stays; the first probe runs at once. Leaving the page drops the
// sleeping call, so no further probe runs; a probe already under way still
// stores its result. Coming back starts again with a probe at once.
#pragma once

#include <functional>
#include <memory>

#include <QObject>

#include "Features/Onboarding/FullDiskAccessProbe.hpp"
#include "State/DelayedCall.hpp"

namespace velmora {

class OnboardingController;

class FullDiskAccessPoller : public QObject {
    Q_OBJECT

public:
    using Status = FullDiskAccessProbe::Status;
    // Runs the probe off the main thread and hands its result to `done` on it.
    using Run = std::function<void(std::function<void(Status)> done)>;

    // The default probes on the application's worker pool and its timers.
    explicit FullDiskAccessPoller(OnboardingController& controller, QObject* parent = nullptr);
    FullDiskAccessPoller(OnboardingController& controller, Run run, DelayedCall::Schedule schedule,
                         QObject* parent = nullptr);

    bool polling() const { return polling_; }

private:
    void follow();
    void probe();

    OnboardingController& controller_;
    Run run_;
    DelayedCall::Schedule schedule_;
    std::unique_ptr<DelayedCall> sleep_;
    std::unique_ptr<DelayedCall> spent_;
    bool polling_ = false;
    // Each start of polling; a result of an earlier one schedules nothing.
    int round_ = 0;
};

}  // namespace velmora

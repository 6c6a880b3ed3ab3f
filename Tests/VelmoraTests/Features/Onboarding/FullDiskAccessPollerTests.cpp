// The access page's live status on a test clock with a scripted probe: a
// grant known at once shows without a wait, a later grant follows the
// waiting state, an undecided probe is "cannot tell", leaving the page drops
// the sleeping poll, a probe under way when the page changes still stores
// its result, and the guide without the access page never probes.
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "Features/Onboarding/FullDiskAccessPoller.hpp"
#include "Features/Onboarding/OnboardingController.hpp"

namespace velmora::test {

using namespace std::chrono_literals;
using Status = FullDiskAccessProbe::Status;
using Step = OnboardingController::Step;

namespace {

OnboardingController::Environment noEnvironment() {
    return [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
}

// Probes answered from a script; `hold` keeps the next answer back until `finish`.
struct ScriptedProbe {
    std::deque<Status> answers;
    int probes = 0;
    bool hold = false;
    std::function<void(Status)> held;

    FullDiskAccessPoller::Run run() {
        return [this](std::function<void(Status)> done) {
            ++probes;
            const Status answer = answers.size() > 1 ? answers.front() : answers.back();
            if (answers.size() > 1) answers.pop_front();
            if (hold) {
                held = [done, answer](Status) { done(answer); };
                return;
            }
            done(answer);
        };
    }
    void finish() {
        auto call = std::move(held);
        held = nullptr;
        call(Status::unknown);
    }
};

}  // namespace

class FullDiskAccessPollerTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDefaults> defaults;
    std::unique_ptr<OnboardingController> controller;
    std::unique_ptr<TestClock> clock;
    ScriptedProbe probe;

    std::unique_ptr<FullDiskAccessPoller> poller() {
        return std::make_unique<FullDiskAccessPoller>(*controller, probe.run(), clock->schedule());
    }

private Q_SLOTS:
    void init() {
        defaults = std::make_unique<TempDefaults>();
        controller = std::make_unique<OnboardingController>(
            defaults->defaults(), OnboardingController::allSteps(), noEnvironment());
        clock = std::make_unique<TestClock>();
        probe = ScriptedProbe();
    }
    void cleanup() {
        controller.reset();
        defaults.reset();
        clock.reset();
    }

    void aGrantIsShownAtOnce() {
        probe.answers = {Status::granted};
        const auto live = poller();
        QCOMPARE(probe.probes, 0);  // the guide opens on welcome
        QCOMPARE(controller->fdaStatusName(), QString());
        controller->setStep(Step::fullDiskAccess);
        QCOMPARE(probe.probes, 1);
        QCOMPARE(controller->fdaStatusName(), QStringLiteral("granted"));
        // Polling goes on while the page shows.
        clock->advance(1500ms);
        QCOMPARE(probe.probes, 2);
    }

    void waitingThenGranted() {
        probe.answers = {Status::denied, Status::denied, Status::granted};
        const auto live = poller();
        controller->setStep(Step::fullDiskAccess);
        QCOMPARE(controller->fdaStatusName(), QStringLiteral("denied"));
        clock->advance(1499ms);
        QCOMPARE(probe.probes, 1);
        clock->advance(1ms);
        QCOMPARE(probe.probes, 2);
        QCOMPARE(controller->fdaStatusName(), QStringLiteral("denied"));
        clock->advance(1500ms);
        QCOMPARE(controller->fdaStatusName(), QStringLiteral("granted"));
    }

    void anUndecidedProbeCannotTell() {
        probe.answers = {Status::unknown};
        const auto live = poller();
        controller->setStep(Step::fullDiskAccess);
        QCOMPARE(controller->fdaStatusName(), QStringLiteral("unknown"));
        clock->advance(1500ms);
        QCOMPARE(probe.probes, 2);
    }

    void leavingDropsTheSleepingPoll() {
        probe.answers = {Status::denied};
        const auto live = poller();
        controller->setStep(Step::fullDiskAccess);
        clock->advance(700ms);
        QVERIFY(controller->go(-1));
        QCOMPARE(clock->alive(), std::size_t{0});
        clock->advance(10s);
        QCOMPARE(probe.probes, 1);
        // Coming back probes at once and keeps the last result meanwhile.
        QCOMPARE(controller->fdaStatusName(), QStringLiteral("denied"));
        controller->setStep(Step::fullDiskAccess);
        QCOMPARE(probe.probes, 2);
    }

    void aProbeUnderWayStillStoresItsResult() {
        probe.answers = {Status::granted};
        probe.hold = true;
        const auto live = poller();
        controller->setStep(Step::fullDiskAccess);
        controller->setStep(Step::firstScan);
        probe.finish();
        QCOMPARE(controller->fdaStatusName(), QStringLiteral("granted"));
        QCOMPARE(clock->alive(), std::size_t{0});
        clock->advance(10s);
        QCOMPARE(probe.probes, 1);
    }

    void aHiddenGuideDoesNotProbe() {
        probe.answers = {Status::granted};
        const auto live = poller();
        controller->setStep(Step::fullDiskAccess);
        controller->finish();
        clock->advance(10s);
        QCOMPARE(probe.probes, 1);
        QCOMPARE(clock->alive(), std::size_t{0});
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("FullDiskAccessPoller", velmora::test::FullDiskAccessPollerTests)

#include "FullDiskAccessPollerTests.moc"

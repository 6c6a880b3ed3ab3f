// The welcome guide's world for the views.
#include "OnboardingWorld.hpp"

#include <chrono>

#include "../DelayedCallClock.hpp"
#include "Features/Onboarding/FullDiskAccessPoller.hpp"
#include "Features/Onboarding/OnboardingController.hpp"
#include "Features/Onboarding/WelcomeTourState.hpp"
#include "GuideAppState.hpp"

namespace velmora::test {

namespace {

// Answers every lookup with "not set", so variables of the machine running the tests cannot reach
// the controller through it.
OnboardingController::Environment noEnvironment() {
    return [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
}

// "unknown" is a real probe result, while an unrecognised name gives nullopt, meaning no result.
// setAccess() passes that on as it is; the scripted probe turns it into unknown.
std::optional<FullDiskAccessProbe::Status> statusNamed(const QString& name) {
    using Status = FullDiskAccessProbe::Status;
    if (name == QStringLiteral("granted")) return Status::granted;
    if (name == QStringLiteral("denied")) return Status::denied;
    if (name == QStringLiteral("unknown")) return Status::unknown;
    return std::nullopt;
}

}  // namespace

// The tour's callback reads tourClock_, so the clock has to exist before the tour. The closing
// start(true) means that a controller is there as soon as construction ends.
OnboardingWorld::OnboardingWorld(QObject* parent)
    : QObject(parent),
      defaults_(std::filesystem::path(dir_.path().toStdString()) / "defaults.json"),
      state_(std::make_unique<GuideAppState>(std::filesystem::path(dir_.path().toStdString()), pool_)),
      tourClock_(std::make_unique<TestClock>()),
      tour_(std::make_unique<WelcomeTourState>(tourClock_->schedule(), [this] { return tourSeconds(); })) {
    start(true);
}

OnboardingWorld::~OnboardingWorld() {
    // The state was built on pool_, so its work is stopped and it is destroyed before the wait for
    // the pool's remaining tasks.
    state_->stopWork(std::chrono::seconds(10));
    state_.reset();
    pool_.waitForDone();
}

QObject* OnboardingWorld::controllerObject() const { return controller_.get(); }

VelmoraAppState* OnboardingWorld::stateObject() const { return state_.get(); }

bool OnboardingWorld::completed() const { return defaults_.flag(OnboardingController::completedKey); }

void OnboardingWorld::start(bool everyStep) {
    auto next = std::make_unique<OnboardingController>(
        defaults_, everyStep ? OnboardingController::allSteps() : OnboardingController::platformSteps(),
        noEnvironment());
    next->setQuickScanRoots({QStringLiteral("/home/user")});
    // The poller holds a reference to the current controller and must go before that controller is
    // let go. Polling does not resume until probeWith() is called again.
    poller_.reset();
    connect(next.get(), &OnboardingController::presentedChanged, this, &OnboardingWorld::controllerChanged);
    // The old controller goes once the views have let go of it.
    if (controller_) controller_.release()->deleteLater();
    // The pointer is swapped before the signal, so views that reread the property get the new
    // controller while the old one still awaits its deferred deletion.
    controller_ = std::move(next);
    Q_EMIT controllerChanged();
}

bool OnboardingWorld::showsAtNextStart() const {
    // Asks a throwaway controller built on the same stored defaults, leaving the current one
    // alone.
    return OnboardingController(defaults_, OnboardingController::allSteps(), noEnvironment()).presented();
}

void OnboardingWorld::useMacWords() { controller_->setWords(PlatformWords::macOS()); }

void OnboardingWorld::setRoots(const QStringList& roots) { controller_->setQuickScanRoots(roots); }

void OnboardingWorld::setAccess(const QString& status) { controller_->setFdaStatus(statusNamed(status)); }

void OnboardingWorld::probeWith(const QStringList& answers) {
    // The old poller goes first because it was built on the clock replaced in the next line.
    poller_.reset();
    clock_ = std::make_unique<TestClock>();
    answers_ = answers;
    probes_ = 0;
    auto run = [this](std::function<void(FullDiskAccessProbe::Status)> done) {
        // With "denied" and "granted", the first probe takes "denied" off the list and each later
        // one reads "granted", as the last entry is never removed. An empty list yields unknown.
        const QString answer = answers_.size() > 1 ? answers_.takeFirst() : answers_.value(0);
        ++probes_;
        done(statusNamed(answer).value_or(FullDiskAccessProbe::Status::unknown));
    };
    // Made last, so that the answers, the counter and the clock are ready even if a probe runs at
    // once.
    poller_ = std::make_unique<FullDiskAccessPoller>(*controller_, std::move(run), clock_->schedule());
}

void OnboardingWorld::advanceTour(int milliseconds) {
    tourClock_->advance(std::chrono::milliseconds(milliseconds));
}

double OnboardingWorld::tourSeconds() const {
    return std::chrono::duration<double>(tourClock_->now()).count();
}

void OnboardingWorld::advance(int milliseconds) {
    // Does nothing until probeWith() has made a clock.
    if (clock_) clock_->advance(std::chrono::milliseconds(milliseconds));
}

}  // namespace velmora::test

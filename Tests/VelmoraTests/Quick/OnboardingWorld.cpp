// The welcome guide's world for the views.
#include "OnboardingWorld.hpp"

#include "Features/Onboarding/OnboardingController.hpp"
#include "GuideAppState.hpp"

namespace velmora::test {

namespace {

OnboardingController::Environment noEnvironment() {
    return [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
}

}  // namespace

OnboardingWorld::OnboardingWorld(QObject* parent)
    : QObject(parent),
      defaults_(std::filesystem::path(dir_.path().toStdString()) / "defaults.json"),
      state_(new GuideAppState(this)) {
    start(true);
}

OnboardingWorld::~OnboardingWorld() = default;

QObject* OnboardingWorld::controllerObject() const { return controller_.get(); }

QObject* OnboardingWorld::stateObject() const { return state_; }

bool OnboardingWorld::completed() const { return defaults_.flag(OnboardingController::completedKey); }

void OnboardingWorld::start(bool everyStep) {
    auto next = std::make_unique<OnboardingController>(
        defaults_, everyStep ? OnboardingController::allSteps() : OnboardingController::platformSteps(),
        noEnvironment());
    next->setQuickScanRoots({QStringLiteral("/home/user")});
    connect(next.get(), &OnboardingController::presentedChanged, this, &OnboardingWorld::controllerChanged);
    // The old controller goes once the views have let go of it.
    if (controller_) controller_.release()->deleteLater();
    controller_ = std::move(next);
    Q_EMIT controllerChanged();
}

bool OnboardingWorld::showsAtNextStart() const {
    return OnboardingController(defaults_, OnboardingController::allSteps(), noEnvironment()).presented();
}

void OnboardingWorld::useMacWords() { controller_->setWords(PlatformWords::macOS()); }

void OnboardingWorld::setRoots(const QStringList& roots) { controller_->setQuickScanRoots(roots); }

void OnboardingWorld::setAccess(const QString& status) {
    using Status = FullDiskAccessProbe::Status;
    if (status == QStringLiteral("granted")) {
        controller_->setFdaStatus(Status::granted);
    } else if (status == QStringLiteral("denied")) {
        controller_->setFdaStatus(Status::denied);
    } else if (status == QStringLiteral("unknown")) {
        controller_->setFdaStatus(Status::unknown);
    } else {
        controller_->setFdaStatus(std::nullopt);
    }
}

}  // namespace velmora::test

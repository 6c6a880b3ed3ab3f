// The welcome guide's state.
#include "Features/Onboarding/OnboardingController.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include <QVariantMap>
#include <nlohmann/json.hpp>

#include "Design/Formatting/Formatting.hpp"
#include "Features/Onboarding/Illustrations/WelcomeFeature.hpp"
#include "Features/Onboarding/OnboardingTexts.hpp"
#include "Model/L10n.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

// Holds the welcome guide's state: whether it shows, its step and direction, the probe result, the
// wording, the application path and the scan folders. The constructor picks the opening state from
// the saved flag and the environment; afterwards go, present and finish change it through setters
// that store a value before emitting its signal. These stay silent when nothing changed, except
// setWords, which always emits. The text getters build their strings afresh from the current
// words, path and folders.
const std::vector<OnboardingController::Step>& OnboardingController::allSteps() {
    static const std::vector<Step> steps{Step::welcome, Step::fullDiskAccess, Step::firstScan};
    return steps;
}

// The short constructor uses this list; it has no disk access step, so go and setStepValue cannot
// reach that step there.
const std::vector<OnboardingController::Step>& OnboardingController::platformSteps() {
    static const std::vector<Step> steps{Step::welcome, Step::firstScan};
    return steps;
}

std::string OnboardingController::title(Step step) {
    switch (step) {
        case Step::welcome:
            break;
        case Step::fullDiskAccess:
            return L10n::tr("Disk access");
        case Step::firstScan:
            return L10n::tr("First scan");
    }
    return L10n::tr("Welcome");
}

OnboardingController::Environment OnboardingController::processEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise, hence the copy
        // of the name. The value is copied too, since later changes to the environment may
        // overwrite what getenv returned.
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

// Accepts one optional sign and decimal digits, nothing else: "+2" gives 2 and "-2" gives -2,
// while "+-2", "-", " 2" and a number too large for 64 bits give none.
std::optional<std::int64_t> OnboardingController::parseNumber(std::string_view text) {
    // from_chars takes a leading "-" but no "+"; a "+" before another sign is refused.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

OnboardingController::OnboardingController(UserDefaults defaults, std::vector<Step> steps,
                                           const Environment& environment, QObject* parent)
    : QObject(parent), defaults_(std::move(defaults)), steps_(std::move(steps)) {
    for (const auto& root : VelmoraAppState::quickScanRoots())
        quickScanRoots_ << QString::fromStdString(root);
    const auto show = environment("VELMORA_SHOW_ONBOARDING");
    // Exactly "1" shows the guide even after it was finished; otherwise the saved flag decides.
    // The member is read because the parameter has been moved from.
    presented_ = (show && *show == "1") || !defaults_.flag(completedKey);
    if (const auto text = environment("VELMORA_ONBOARDING_STEP"); text && !text->empty()) {
        if (const auto number = parseNumber(*text)) {
            const auto found = std::find_if(steps_.begin(), steps_.end(), [&](Step step) {
                return static_cast<std::int64_t>(step) == *number;
            });
            // A number outside steps_ is ignored and step_ keeps its initial value. The field is
            // set directly, with no signal.
            if (found != steps_.end()) step_ = *found;
        }
    }
}

OnboardingController::OnboardingController(UserDefaults defaults, QObject* parent)
    : OnboardingController(std::move(defaults), platformSteps(), processEnvironment(), parent) {}

void OnboardingController::setPresented(bool presented) {
    if (presented_ == presented) return;
    presented_ = presented;
    if (presented) {
        // A fresh card: it goes forward and has probed nothing yet.
        setForward(true);
        setFdaStatus(std::nullopt);
    }
    // Sent after the resets, so a listener sees the new direction and the cleared status; hiding
    // leaves both as they were.
    Q_EMIT presentedChanged();
}

void OnboardingController::setStep(Step step) {
    if (step_ == step) return;
    step_ = step;
    Q_EMIT stepChanged();
}

void OnboardingController::setStepValue(int value) {
    for (const Step step : steps_) {
        if (static_cast<int>(step) == value) setStep(step);
    }
}

void OnboardingController::present() {
    // The step is set before the card shows, so listeners of presentedChanged find it on welcome;
    // a card already showing just goes back to welcome.
    setStep(Step::welcome);
    setPresented(true);
}

bool OnboardingController::go(int count) {
    // The sum is widened so that a huge count cannot overflow: from index 1 of two steps, a count
    // of 1 gives target 2 and false, and -1 gives target 0.
    const auto target = static_cast<std::int64_t>(stepIndex()) + count;
    if (count == 0 || target < 0 || target >= static_cast<std::int64_t>(steps_.size())) return false;
    // Direction goes first, so that listeners of stepChanged already read the right one.
    setForward(count > 0);
    setStep(steps_[static_cast<std::size_t>(target)]);
    return true;
}

void OnboardingController::finish() {
    defaults_.set(completedKey, true);
    setPresented(false);
}

QVariantList OnboardingController::stepList() const {
    QVariantList list;
    for (const Step step : steps_) {
        list << QVariantMap{{QStringLiteral("value"), static_cast<int>(step)},
                            {QStringLiteral("title"), QString::fromStdString(title(step))}};
    }
    return list;
}

int OnboardingController::stepIndex() const {
    const auto found = std::find(steps_.begin(), steps_.end(), step_);
    // A step missing from steps_ counts as the first, so go(1) then leads to the second.
    return found == steps_.end() ? 0 : static_cast<int>(found - steps_.begin());
}

void OnboardingController::setForward(bool forward) {
    if (forward_ == forward) return;
    forward_ = forward;
    Q_EMIT forwardChanged();
}

void OnboardingController::setFdaStatus(std::optional<FullDiskAccessProbe::Status> status) {
    if (fdaStatus_ == status) return;
    fdaStatus_ = status;
    Q_EMIT fdaStatusChanged();
}

QString OnboardingController::fdaStatusName() const {
    // Empty means no probe result yet, as opposed to "unknown", which is a result.
    if (!fdaStatus_) return {};
    switch (*fdaStatus_) {
        case FullDiskAccessProbe::Status::granted:
            return QStringLiteral("granted");
        case FullDiskAccessProbe::Status::denied:
            return QStringLiteral("denied");
        case FullDiskAccessProbe::Status::unknown:
            break;
    }
    return QStringLiteral("unknown");
}

void OnboardingController::setWords(const PlatformWords& words) {
    // Only the address is kept, so the table must stay alive until another one replaces it or this
    // object is gone.
    words_ = &words;
    Q_EMIT wordsChanged();
    // firstScanInfo is worded from the table too, so its text can change although the folders have
    // not.
    Q_EMIT quickScanRootsChanged();
}

QVariantMap OnboardingController::featureTexts(int feature) const {
    const auto known = WelcomeFeatures::fromRaw(feature);
    if (!known) return {};
    return {{QStringLiteral("title"), QString::fromStdString(WelcomeFeatures::title(*known, *words_))},
            {QStringLiteral("line"), QString::fromStdString(WelcomeFeatures::line(*known))},
            {QStringLiteral("detail"), QString::fromStdString(WelcomeFeatures::detail(*known, *words_))}};
}

QString OnboardingController::adapt(const QString& text) const {
    return QString::fromStdString(words_->adapt(text.toStdString()));
}

void OnboardingController::setAppPath(const QString& path) {
    if (path == appPath_) return;
    appPath_ = path;
    Q_EMIT appPathChanged();
}

QString OnboardingController::appPathShown() const {
    // The shortening is for display; appPath_ keeps the path as given.
    return QString::fromStdString(abbreviateHome(appPath_.toStdString()));
}

QString OnboardingController::closeHelp() const {
    return QString::fromStdString(OnboardingTexts::closeHelp(*words_));
}

void OnboardingController::setQuickScanRoots(const QStringList& roots) {
    if (quickScanRoots_ == roots) return;
    quickScanRoots_ = roots;
    Q_EMIT quickScanRootsChanged();
}

QString OnboardingController::firstScanInfo() const {
    std::vector<std::string> roots;
    for (const auto& root : quickScanRoots_) roots.push_back(root.toStdString());
    return QString::fromStdString(OnboardingTexts::firstScanInfo(roots, *words_));
}

}  // namespace velmora

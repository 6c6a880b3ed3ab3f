// The welcome guide's state.
#include "Features/Onboarding/OnboardingController.hpp"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace velmora {

OnboardingController::OnboardingController(const UserDefaults& defaults, QObject* parent) : QObject(parent) {
    const char* show = std::getenv("VELMORA_SHOW_ONBOARDING");
    presented_ = (show != nullptr && std::string_view(show) == "1") || !defaults.contains(completedKey);
    if (const char* step = std::getenv("VELMORA_ONBOARDING_STEP")) {
        const std::string_view text(step);
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size()) step_ = value;
    }
}

void OnboardingController::present() {
    if (step_ != 0) {
        step_ = 0;
        Q_EMIT stepChanged();
    }
    if (!presented_) {
        presented_ = true;
        Q_EMIT presentedChanged();
    }
}

}  // namespace velmora

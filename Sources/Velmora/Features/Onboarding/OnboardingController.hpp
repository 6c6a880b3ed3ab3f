// Whether the welcome guide shows and at which step: shown when
// VELMORA_SHOW_ONBOARDING is "1" or the guide was never completed; the first
// step from VELMORA_ONBOARDING_STEP when it holds a number.
#pragma once

#include <QObject>

#include "Platform/UserDefaults.hpp"

namespace velmora {

class OnboardingController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool presented READ presented NOTIFY presentedChanged)
    Q_PROPERTY(int step READ step NOTIFY stepChanged)

public:
    static constexpr const char* completedKey = "velmora.onboarding.completed";

    explicit OnboardingController(const UserDefaults& defaults, QObject* parent = nullptr);

    bool presented() const { return presented_; }
    int step() const { return step_; }
    // Back to the first step, and shown.
    Q_INVOKABLE void present();

Q_SIGNALS:
    void presentedChanged();
    void stepChanged();

private:
    bool presented_ = false;
    int step_ = 0;
};

}  // namespace velmora

// The glyph's pulse.
#include "Shell/TrayPanel/MenuBarPulse.hpp"

#include <cmath>
#include <numbers>

namespace velmora {

MenuBarPulse::MenuBarPulse(DelayedCall::Schedule schedule, std::function<Date()> now, QObject* parent)
    : QObject(parent), schedule_(std::move(schedule)), now_(std::move(now)) {
    startedAt_ = now_();
}

void MenuBarPulse::setRunning(bool running, bool reduceMotion) {
    if (running && !reduceMotion) {
        if (timer_) return;
        startedAt_ = now_();
        arm();
        return;
    }
    if (!timer_) return;
    timer_.reset();
    fired_.reset();
    setLevel(0);
}

void MenuBarPulse::arm() {
    timer_ = schedule_(tickInterval, [this] {
        // The running call's handle is kept until the next tick: a handle is
        // never destroyed while its own call runs.
        fired_ = std::move(timer_);
        tick();
        arm();
    });
}

void MenuBarPulse::tick() {
    const double t = std::chrono::duration<double>(now_() - startedAt_).count();
    const double raw = (0.5 - 0.5 * std::cos(2 * std::numbers::pi * 0.5 * t)) * 5;
    setLevel(std::round(raw) / 5);
}

void MenuBarPulse::setLevel(double level) {
    if (level == level_) return;
    level_ = level;
    Q_EMIT levelChanged();
}

}  // namespace velmora

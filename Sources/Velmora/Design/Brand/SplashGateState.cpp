// One flag for the process; each engine's singleton object reads it.
#include "Design/Brand/SplashGateState.hpp"

#include <atomic>

namespace velmora {

namespace {

std::atomic<bool> playedInRun{false};

}  // namespace

SplashGateState::SplashGateState(QObject* parent) : QObject(parent) {}

bool SplashGateState::hasPlayed() {
    return playedInRun.load();
}

void SplashGateState::setHasPlayed(bool on) {
    playedInRun.store(on);
}

void SplashGateState::setPlayed(bool on) {
    if (on == hasPlayed()) return;
    setHasPlayed(on);
    Q_EMIT hasPlayedChanged();
}

}  // namespace velmora

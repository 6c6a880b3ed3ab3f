// Intent launches from the session bus.
#include "Services/Intents/IntentLaunch.hpp"

#include <algorithm>
#include <chrono>

#include <QCoreApplication>

#include "Services/Update/UpdateRelaunch.hpp"
#include "Services/Watch/WatchLaunch.hpp"
#include "Services/Watch/WatchWindowing.hpp"
#include "Shortcuts/ShortcutLaunch.hpp"

namespace velmora {

namespace {

std::unique_ptr<DelayedCall>& pendingCheck() {
    static std::unique_ptr<DelayedCall> check;
    return check;
}

}  // namespace

bool IntentLaunch::detect(bool wasActive, bool watchLaunch) {
    const bool busActivated =
        std::find(arguments.begin(), arguments.end(), busActivatedFlag) != arguments.end();
    // The bus's activation stands for the system's launch service.
    const std::int32_t parent = busActivated ? 1 : 0;
    const bool background = ShortcutLaunch::isBackgroundLaunch(parent, wasActive, arguments, watchLaunch);
    // Stored before the check is scheduled, because graceCheck reads it.
    launchedInBackground = background;
    if (background) {
        // Multiplying before the cast keeps fractions of a second: 2.5 would become 2500 ms, not
        // 2000.
        const auto delay =
            std::chrono::milliseconds(static_cast<long long>(ShortcutLaunch::graceSeconds * 1000));
        // There is one slot, so a second detect() replaces the check of the first.
        pendingCheck() =
            schedule ? schedule(delay, &IntentLaunch::graceCheck)
                     : DelayedCall::timer(QCoreApplication::instance(), delay, &IntentLaunch::graceCheck);
    }
    return background;
}

void IntentLaunch::graceCheck() {
    // The flags are read when the grace period ends, not when the check is scheduled, so an intent
    // that arrives or a window the user opens in between keeps this from acting.
    const bool hidden =
        WatchLaunch::launchedForWatch || launchedInBackground || UpdateRelaunch::launchedHidden;
    auto& windowing = WatchWindowing::shared();
    if (!actionArrived && hidden && !windowing.shownByUser()) windowing.showMainWindow();
}

bool IntentLaunch::checkPending() {
    return pendingCheck() != nullptr;
}

void IntentLaunch::cancelCheck() {
    pendingCheck().reset();
}

// The arguments and the schedule stay as they are; whoever calls detect() again sets them first.
void IntentLaunch::reset() {
    launchedInBackground = false;
    actionArrived = false;
    pendingCheck().reset();
}

}  // namespace velmora

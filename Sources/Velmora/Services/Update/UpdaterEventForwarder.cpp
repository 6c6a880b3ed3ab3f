// The framework's callbacks as update events.
#include "Services/Update/UpdaterEventForwarder.hpp"

#include <utility>

namespace velmora {

// Takes the same lock deliver holds while it copies the handler, so setting and copying never
// overlap. A callback that took its copy just before the change still calls the previous handler.
void UpdaterEventForwarder::setOnEvent(OnEvent onEvent) {
    const std::lock_guard guard(lock_);
    onEvent_ = std::move(onEvent);
}

void UpdaterEventForwarder::setAutomatic(bool automatic) {
    const std::lock_guard guard(lock_);
    automatic_ = automatic;
}

bool UpdaterEventForwarder::automatic() const {
    const std::lock_guard guard(lock_);
    return automatic_;
}

void UpdaterEventForwarder::didFindValidUpdate(const std::string& displayVersion) {
    // automatic() releases the lock before deliver takes it again; std::mutex is not recursive, so
    // neither may be called with the lock held.
    deliver(AppUpdateEvent::found(displayVersion, automatic()), {});
}

void UpdaterEventForwarder::didNotFindUpdate() { deliver(AppUpdateEvent::notFound(), {}); }

bool UpdaterEventForwarder::willInstallUpdateOnQuit(const std::string& displayVersion, InstallAction installNow) {
    deliver(AppUpdateEvent::readyToInstall(displayVersion), std::move(installNow));
    return true;
}

void UpdaterEventForwarder::didFinishUpdateCycle(const std::optional<UpdateFramework::Error>& error) {
    deliver(AppUpdateEvent::finished(failureMessage(error)), {});
}

std::optional<std::string> UpdaterEventForwarder::failureMessage(
    const std::optional<UpdateFramework::Error>& error) const {
    if (!error) return std::nullopt;
    // A code only has meaning within its domain, so the same number from another domain still
    // counts as a failure.
    if (error->domain == frameworkDomain_ && (error->code == UpdateFramework::noUpdateCode ||
                                              error->code == UpdateFramework::installationCancelledCode)) {
        return std::nullopt;
    }
    return error->description;
}

void UpdaterEventForwarder::deliver(AppUpdateEvent event, InstallAction install) {
    OnEvent onEvent;
    {
        const std::lock_guard guard(lock_);
        onEvent = onEvent_;
    }
    // Called without the lock, so the handler may itself call setOnEvent or automatic() without a
    // deadlock.
    if (onEvent) onEvent(std::move(event), std::move(install));
}

}  // namespace velmora

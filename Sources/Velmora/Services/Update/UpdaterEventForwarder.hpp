// The receiver of the update framework's four callbacks, which may come on
// any thread. Each becomes one call of `onEvent` with the update event (and,
// for an update staged to install on quit, the framework's action that
// installs it at once); `onEvent` is copied under the lock and called after
// it is released, and nothing happens while it is unset. A found update is
// reported as downloading by itself when `automatic` is on. A cycle that
// ends with the framework's "no update" or "installation cancelled" code is
// no failure; any other error fails with its description.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "Services/Update/UpdateFramework.hpp"
#include "Update/AppUpdateEvent.hpp"

namespace velmora {

class UpdaterEventForwarder {
public:
    using InstallAction = std::function<void()>;
    using OnEvent = std::function<void(AppUpdateEvent, InstallAction)>;

    // `frameworkDomain`: the framework's own error domain.
    explicit UpdaterEventForwarder(std::string frameworkDomain) : frameworkDomain_(std::move(frameworkDomain)) {}

    void setOnEvent(OnEvent onEvent);
    void setAutomatic(bool automatic);
    bool automatic() const;

    void didFindValidUpdate(const std::string& displayVersion);
    void didNotFindUpdate();
    // Always true: the application decides when to run `installNow` before quitting.
    bool willInstallUpdateOnQuit(const std::string& displayVersion, InstallAction installNow);
    void didFinishUpdateCycle(const std::optional<UpdateFramework::Error>& error);

    // The failure message of a finished cycle; none when it is no failure.
    std::optional<std::string> failureMessage(const std::optional<UpdateFramework::Error>& error) const;

private:
    void deliver(AppUpdateEvent event, InstallAction install);

    const std::string frameworkDomain_;
    mutable std::mutex lock_;
    OnEvent onEvent_;
    bool automatic_ = true;
};

}  // namespace velmora

// The application update framework as the updater controller uses it, by
// role: whether the build is configured for updates, its own error domain,
// and a standard controller (started at once) that reports its events to a
// forwarder. The controller mirrors the framework's automatic-download
// setting, its last check, whether an update cycle is under way and whether a
// check can start now (observed with its first value and every change), and
// starts silent and interactive checks. Linux builds have no such framework
// (distribution packages update the application): they use
// NullUpdateFramework, and tests a fake one.
//
// Threading: the framework may call the forwarder and the can-check
// observation on any thread; everything else is called on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Model/Date.hpp"

namespace velmora {

class UpdaterEventForwarder;

class UpdateFramework {
public:
    // An error of the framework or of the system beneath it.
    struct Error {
        std::string domain;
        long code = 0;
        std::string description;  // localized
    };

    // The framework's standard updater controller.
    class Controller {
    public:
        virtual ~Controller() = default;
        virtual bool automaticallyDownloads() const = 0;
        virtual void setAutomaticallyDownloads(bool value) = 0;
        virtual std::optional<Date> lastCheck() const = 0;
        // An update cycle is under way (a check, a download or a staged install).
        virtual bool sessionInProgress() const = 0;
        virtual bool canCheckForUpdates() const = 0;
        // Calls `changed` at once and after every change of canCheckForUpdates,
        // on the framework's thread, for as long as the token lives.
        virtual std::shared_ptr<void> observeCanCheck(std::function<void()> changed) = 0;
        // A check without windows; its outcome arrives as events.
        virtual void checkInBackground() = 0;
        // A user-initiated check through the framework's own windows.
        virtual void checkForUpdates() = 0;
    };

    // The framework's own codes: no update was found; the installation was cancelled.
    static constexpr long noUpdateCode = 1001;
    static constexpr long installationCancelledCode = 4007;

    virtual ~UpdateFramework() = default;
    // The build carries what the framework needs (its feed and its key).
    virtual bool isConfigured() const = 0;
    virtual std::string errorDomain() const = 0;
    // Creates and starts the standard controller, reporting to `events`,
    // which outlives it.
    virtual std::unique_ptr<Controller> startController(UpdaterEventForwarder& events) = 0;
};

}  // namespace velmora

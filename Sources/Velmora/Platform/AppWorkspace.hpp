// The desktop's running applications and its application-launch
// notifications. Linux has no launch services: the system workspace lists no
// running application and never reports a launch (its observation registers
// and stays silent). Tests drive fakes.
//
// Threading: `runningApplications` on the caller's thread; a launch handler
// is called on the thread that reports the launch, until its observation is
// destroyed (the destructor waits for a handler under way).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class AppWorkspace {
public:
    // One running or launched application.
    struct Application {
        std::optional<std::string> bundleId;
        std::optional<std::string> bundlePath;  // where its bundle lies, when known
    };
    using OnLaunch = std::function<void(const Application&)>;

    // A registration for launch notifications; destroying it unregisters.
    class Observation {
    public:
        virtual ~Observation() = default;
    };

    virtual ~AppWorkspace() = default;
    virtual std::vector<Application> runningApplications() const = 0;
    virtual std::unique_ptr<Observation> observeLaunches(OnLaunch onLaunch) = 0;

    static std::shared_ptr<AppWorkspace> system();
};

}  // namespace velmora

// The system workspace on Linux: no launch services, so nothing runs and
// nothing launches as far as it can tell.
#include "Platform/AppWorkspace.hpp"

namespace velmora {

namespace {

class SilentObservation final : public AppWorkspace::Observation {};

class LinuxWorkspace final : public AppWorkspace {
public:
    std::vector<Application> runningApplications() const override { return {}; }
    std::unique_ptr<Observation> observeLaunches(OnLaunch) override { return std::make_unique<SilentObservation>(); }
};

}  // namespace

std::shared_ptr<AppWorkspace> AppWorkspace::system() { return std::make_shared<LinuxWorkspace>(); }

}  // namespace velmora

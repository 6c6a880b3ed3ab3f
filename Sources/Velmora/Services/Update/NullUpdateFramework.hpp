// The update framework of a build that does not update itself: never
// configured, so the updater controller never starts a controller of it.
#pragma once

#include "Services/Update/UpdateFramework.hpp"

namespace velmora {

class NullUpdateFramework final : public UpdateFramework {
public:
    bool isConfigured() const override { return false; }
    std::string errorDomain() const override;
    std::unique_ptr<Controller> startController(UpdaterEventForwarder& events) override;
};

}  // namespace velmora

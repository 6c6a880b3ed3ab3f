// The framework that is not there.
#include "Services/Update/NullUpdateFramework.hpp"

namespace velmora {

std::string NullUpdateFramework::errorDomain() const { return "velmora.update.none"; }

std::unique_ptr<UpdateFramework::Controller> NullUpdateFramework::startController(UpdaterEventForwarder&) {
    return nullptr;
}

}  // namespace velmora

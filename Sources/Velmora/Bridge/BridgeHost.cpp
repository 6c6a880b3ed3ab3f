// The bridge host's start.
#include "Bridge/BridgeHost.hpp"

namespace velmora {

BridgeHost& BridgeHost::shared() {
    static BridgeHost host;
    return host;
}

void BridgeHost::start(std::shared_ptr<IndexStore> /*store*/, VelmoraAppState& /*refreshing*/) { started_ = true; }

}  // namespace velmora

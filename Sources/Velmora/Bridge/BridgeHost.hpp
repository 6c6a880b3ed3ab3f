// The host of the bridge server that velmora-mcp talks to. Until the bridge
// lands it holds no server: start() only records that the boot started it,
// and stopping at termination has nothing to stop.
#pragma once

#include <memory>

namespace velmora {

class IndexStore;
class VelmoraAppState;

class BridgeHost {
public:
    static BridgeHost& shared();

    void start(std::shared_ptr<IndexStore> store, VelmoraAppState& refreshing);
    bool started() const { return started_; }
    // Whether a bridge server runs.
    bool hasServer() const { return false; }
    // The termination step: stops the server and removes its socket file.
    void stop() {}

private:
    bool started_ = false;
};

}  // namespace velmora

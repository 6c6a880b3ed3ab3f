// The link of one velmora-mcp session to the desktop application. The first
// connection attempt runs in the background once start() is called: when
// nobody serves the socket and a launcher is given, it launches the
// application hidden (once per session) and keeps trying for `launchWait`.
// forward() waits for that attempt, reconnects once per call after a loss
// (never launching again), and answers none when the application cannot be
// reached, so the session serves the method from the index itself. `reason`
// says why the link is off.
//
// Thread-safe: the reconnection step is serialised, calls on one connection
// run concurrently. The destructor shuts the link down and joins the attempt.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "Protocol/JSONValue.hpp"

namespace velmora {

class BridgeClient;

struct BridgeMode {
    bool bridged = false;
    std::string reason;  // why not, in fallback

    static BridgeMode connected() { return {true, {}}; }
    static BridgeMode fallback(std::string reason) { return {false, std::move(reason)}; }
    bool operator==(const BridgeMode&) const = default;
};

class BridgeLink {
public:
    // Launches the application hidden; true when that succeeded. May block.
    using Launcher = std::function<bool()>;

    static constexpr const char* notConnectedYet = "not connected yet";
    static constexpr const char* quitReason = "the Velmora app quit or closed the bridge";

    BridgeLink(std::string socketPath, Launcher launcher, double launchWaitSeconds, double callTimeoutSeconds,
               uid_t expectedUID = ::getuid());
    ~BridgeLink();
    BridgeLink(const BridgeLink&) = delete;
    BridgeLink& operator=(const BridgeLink&) = delete;

    const std::string& socketPath() const { return socketPath_; }

    // Starts the first connection attempt once; later calls do nothing.
    void start();

    // Waits for the first attempt, then tells whether a connection is open.
    BridgeMode mode();

    // The application's result for the method, or none when it cannot be
    // reached. Throws RPCError for the application's error answer and
    // BridgeError (timeout, disconnected, io) when the call itself fails.
    std::optional<JSONValue> forward(const std::string& method, const std::optional<JSONValue>& params);

    // Drops the connection (calls in flight fail with `disconnected`) and
    // cuts a launch wait short.
    void shutdown();

private:
    void establish();
    bool connectOnce();
    void waitForFirstAttempt();
    std::shared_ptr<BridgeClient> currentClient();

    const std::string socketPath_;
    const Launcher launcher_;
    const double launchWait_;
    const double callTimeout_;
    const uid_t expectedUID_;

    std::mutex operation_;  // serialises connecting
    mutable std::mutex lock_;
    std::condition_variable changed_;
    bool started_ = false;
    bool established_ = false;
    bool shuttingDown_ = false;
    std::shared_ptr<BridgeClient> client_;
    std::string reason_ = notConnectedYet;
    std::thread establishing_;
};

}  // namespace velmora

/*
 * Keeps one shared connection to the desktop application and forwards requests over it. start runs
 * the first attempt on a thread of its own, launching the application if needed; mode and forward
 * wait for that attempt, and forward later reconnects by itself but launches nothing. operation_
 * admits one connection attempt at a time and lock_ guards the shared state. Where both are
 * needed, operation_ is taken first, and lock_ is not held across a connect or a call.
 */
#include "Bridge/BridgeLink.hpp"

#include <pthread.h>

#include <chrono>

#include "Bridge/BridgeClient.hpp"
#include "Bridge/BridgeError.hpp"
#include "Protocol/RPCError.hpp"
#include "Transport/Log.hpp"

namespace velmora {

namespace {

constexpr auto retryInterval = std::chrono::milliseconds(200);

}  // namespace

BridgeLink::BridgeLink(std::string socketPath, Launcher launcher, double launchWaitSeconds,
                       double callTimeoutSeconds, uid_t expectedUID)
    : socketPath_(std::move(socketPath)),
      launcher_(std::move(launcher)),
      launchWait_(launchWaitSeconds),
      callTimeout_(callTimeoutSeconds),
      expectedUID_(expectedUID) {}

BridgeLink::~BridgeLink() {
    // Comes before the join because it cuts short the retry pause in establish, which would
    // otherwise run on for the rest of the launch time.
    shutdown();
    if (establishing_.joinable()) establishing_.join();
}

void BridgeLink::start() {
    std::lock_guard guard(lock_);
    if (started_) return;
    started_ = true;
    establishing_ = std::thread([this] {
        std::lock_guard serial(operation_);
        establish();
        std::lock_guard state(lock_);
        // Set after success and failure alike: it says that the attempt is over, not that there is
        // a connection.
        established_ = true;
        changed_.notify_all();
    });
    pthread_setname_np(establishing_.native_handle(), "vbridge.link");
}

void BridgeLink::waitForFirstAttempt() {
    start();
    std::unique_lock guard(lock_);
    changed_.wait(guard, [&] { return established_; });
}

std::shared_ptr<BridgeClient> BridgeLink::currentClient() {
    std::lock_guard guard(lock_);
    return client_;
}

BridgeMode BridgeLink::mode() {
    waitForFirstAttempt();
    const auto client = currentClient();
    if (client && client->isOpen()) return BridgeMode::connected();
    std::lock_guard guard(lock_);
    return BridgeMode::fallback(reason_);
}

void BridgeLink::establish() {
    if (connectOnce()) return;
    auto giveUp = [&](const std::string& reason) {
        {
            std::lock_guard guard(lock_);
            reason_ = reason;
        }
        Log::info("bridge: " + reason + "; serving tools in-process");
    };
    if (!launcher_) return giveUp("the Velmora app is not running and this build does not launch it");
    Log::info("bridge: no socket at " + socketPath_ + "; launching the Velmora app hidden");
    if (!launcher_()) return giveUp("the Velmora app could not be launched (is it installed?)");

    // The time counts from the launcher's return. With 8 s and a pause of 200 ms there are at most
    // 40 further attempts.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(launchWait_));
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::unique_lock guard(lock_);
            // The wait releases lock_ while it pauses; a shutdown ends it early, and no reason is
            // recorded then.
            if (changed_.wait_for(guard, retryInterval, [&] { return shuttingDown_; })) return;
        }
        if (connectOnce()) return;
    }
    giveUp("the Velmora app did not open its bridge within " +
           std::to_string(static_cast<long long>(launchWait_)) + " s");
}

bool BridgeLink::connectOnce() {
    try {
        auto client = BridgeClient::connect(socketPath_, expectedUID_);
        {
            std::lock_guard guard(lock_);
            // shutdown may have run while the connection was being made and found no client to
            // close. Storing this one would leave it open, so it is dropped and its destructor
            // shuts it down.
            if (shuttingDown_) return false;
            client_ = std::move(client);
        }
        Log::info("bridge: connected to the Velmora app at " + socketPath_);
        return true;
    } catch (const BridgeError& error) {
        // An absent socket is expected while the application starts, so it is neither logged nor
        // kept as the reason.
        if (error.kind() == BridgeError::Kind::absent) return false;
        {
            std::lock_guard guard(lock_);
            reason_ = error.description();
        }
        Log::error("bridge: " + error.description());
        return false;
    }
}

std::optional<JSONValue> BridgeLink::forward(const std::string& method, const std::optional<JSONValue>& params) {
    waitForFirstAttempt();
    std::shared_ptr<BridgeClient> client;
    {
        // One reconnection at a time: concurrent calls then share its client.
        std::lock_guard serial(operation_);
        // Looked up only under operation_, since a call that waited for it may find the client
        // another call has just connected.
        client = currentClient();
        if (!client || !client->isOpen()) {
            const bool hadClient = client != nullptr;
            {
                std::lock_guard guard(lock_);
                client_.reset();
            }
            client.reset();
            try {
                client = BridgeClient::connect(socketPath_, expectedUID_);
            } catch (const BridgeError&) {
                // Only a lost connection is reported; without an earlier client the stored reason
                // stays as it was.
                if (hadClient) {
                    {
                        std::lock_guard guard(lock_);
                        reason_ = quitReason;
                    }
                    Log::info("bridge: lost the Velmora app; serving tools in-process");
                }
                return std::nullopt;
            }
            {
                std::lock_guard guard(lock_);
                client_ = client;
            }
            Log::info("bridge: connected to the Velmora app");
        }
    }

    JSONValue reply;
    try {
        // operation_ is released by now, so several calls can wait on one client at once.
        reply = client->call(method, params, callTimeout_);
    } catch (const BridgeError& error) {
        if (error.kind() == BridgeError::Kind::disconnected) {
            std::lock_guard guard(lock_);
            // Another call may have reconnected already; the comparison keeps its new client from
            // being discarded. After a timeout the client stays in use.
            if (client_ == client) client_.reset();
            reason_ = quitReason;
        }
        throw;
    }

    if (const JSONValue* error = JSON::member(reply, "error")) {
        std::int64_t code = RPCError::internalError;
        // A code that is not a whole number in the signed 64-bit range, such as "7" or 1.5, leaves
        // internalError in place.
        if (const JSONValue* c = JSON::member(*error, "code")) code = BridgeClient::replyId(*c).value_or(code);
        std::string message = "Bridge error";
        if (const JSONValue* m = JSON::member(*error, "message"); m && m->is_string()) message = m->get<std::string>();
        std::optional<JSONValue> data;
        if (const JSONValue* d = JSON::member(*error, "data")) data = *d;
        throw RPCError(code, std::move(message), std::move(data));
    }
    if (reply.is_object()) {
        if (const auto result = reply.find("result"); result != reply.end()) return std::move(*result);
    }
    throw BridgeError::io("the Velmora app sent a response without a result");
}

void BridgeLink::shutdown() {
    std::shared_ptr<BridgeClient> client;
    {
        std::lock_guard guard(lock_);
        shuttingDown_ = true;
        // Taken out under the lock and shut down outside it. Calls still waiting hold their own
        // pointer and end with `disconnected`; a repeated shutdown finds no client here.
        client = std::move(client_);
        changed_.notify_all();
    }
    if (client) client->shutdown();
}

}  // namespace velmora

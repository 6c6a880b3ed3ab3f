// The desktop application's end of the bridge: listens on the bridge socket,
// serves only peers of `allowedUID` that pass the peer check, reads each
// connection's request lines and answers each line in a thread of its own
// through the handler, one whole reply line per request. A connection is
// closed once its input ended and every request read from it is answered.
//
// Descriptors: the accept thread closes the listener and each connection's
// thread closes its connection; stop() only shuts them down (waking the
// threads), so a descriptor number is never reused while a thread still
// reads from it.
//
// Accept failures: one that passes once descriptors or memory are free again
// (EMFILE, ENFILE, ENOBUFS, ENOMEM) is logged once and retried after a
// growing pause (50 ms up to 1 s) that stop() cuts short; any other ends the
// bridge: the listener closes and the socket file is removed (while it is
// still the one this server bound), so that clients find no bridge at once
// and read the index themselves instead of waiting in the backlog. Otherwise
// the socket file is never removed here.
//
// Lifetime: the handler must outlive the server; the destructor stops the
// server and joins every thread, running requests included.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "Bridge/BridgePeerCheck.hpp"
#include "Server/RequestThreads.hpp"

namespace velmora {

class LineWriter;
class MCPServer;

class BridgeServer {
public:
    // One request line to the reply bytes, or none (nothing is written).
    // Called from many threads at once; never throws.
    using Handler = std::function<std::optional<std::string>(const std::string& line)>;

    BridgeServer(std::string socketPath, uid_t allowedUID, BridgePeerCheck peerCheck, Handler handler);
    // Each line goes to `server.handle(line)`.
    BridgeServer(std::string socketPath, MCPServer& server, uid_t allowedUID, BridgePeerCheck peerCheck);
    ~BridgeServer();
    BridgeServer(const BridgeServer&) = delete;
    BridgeServer& operator=(const BridgeServer&) = delete;

    const std::string& socketPath() const { return socketPath_; }

    // Listens (socket file 0600) and starts accepting. Throws BridgeError io
    // with the bind, chmod or listen text; the server is then unchanged.
    void start();

    // Stops accepting and closes every connection without further replies;
    // requests still running finish, their replies are dropped. The socket
    // file stays. Never throws; a second call finds nothing to do.
    void stop();

    long refusedCount() const;
    long acceptedCount() const;

private:
    void acceptLoop(int listener);
    // After `error`, false once the bridge is stopped or given up.
    bool waitOutFailure(int error, std::chrono::milliseconds& pause);
    void giveUp(int error);
    void serve(int fd);
    void readConnection(std::uint64_t id, int fd, std::shared_ptr<LineWriter> writer);

    const std::string socketPath_;
    const uid_t allowedUID_;
    const BridgePeerCheck peerCheck_;
    const Handler handler_;

    mutable std::mutex lock_;
    std::condition_variable stopChanged_;
    int listener_ = -1;
    // The socket file this server bound (device and inode), for the removal
    // after a failure that ends the bridge.
    dev_t socketDevice_ = 0;
    ino_t socketInode_ = 0;
    bool stopped_ = false;
    bool acceptRunning_ = false;
    std::map<std::uint64_t, std::shared_ptr<LineWriter>> clients_;
    std::uint64_t nextClient_ = 0;
    long refused_ = 0;
    long accepted_ = 0;

    std::thread acceptThread_;
    // Last, so that its threads end before the fields above go away.
    RequestThreads connections_;
};

}  // namespace velmora

// One connection of velmora-mcp to the desktop application's bridge socket.
// It admits the socket only when the application runs as the expected user,
// sends requests with ids counting up from 1, and matches the replies that a
// reader thread takes off the connection, in any order: the reader reads a
// line only up to its id, the call reads its reply whole on its own thread
// and skips (and logs) a line that does not read. A call fails with
// `timeout` when no reply comes in time (a late reply is dropped) and with
// `disconnected` when the connection ends first.
//
// Lifetime: shared by its callers; the reader thread uses the object and is
// joined by its destructor, which shuts the connection down first.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "Protocol/JSONValue.hpp"
#include "Transport/LineWriter.hpp"

namespace velmora {

class BridgeClient {
public:
    // Connects (throws absent or io as UnixSocket::connect does) and checks
    // the peer's user: another user throws wrongOwner with its uid
    // (4294967295 when the kernel does not tell).
    static std::shared_ptr<BridgeClient> connect(const std::string& path, uid_t expectedUID);

    ~BridgeClient();
    BridgeClient(const BridgeClient&) = delete;
    BridgeClient& operator=(const BridgeClient&) = delete;

    // Sends one request and returns the whole reply object. Throws
    // BridgeError timeout or disconnected, or the encoding failure.
    JSONValue call(const std::string& method, const std::optional<JSONValue>& params, double timeoutSeconds);

    // True until the reader has seen the end of the stream.
    bool isOpen() const;

    // Shuts the connection down both ways: the reader sees its end and fails
    // the waiting calls with `disconnected`.
    void shutdown();

    // A reply's id: a JSON integer, or a whole number inside the signed 64-bit range.
    static std::optional<std::int64_t> replyId(const JSONValue& value);

private:
    struct Pending;
    explicit BridgeClient(int fd);
    void readLoop();
    void finish();

    const int fd_;
    LineWriter writer_;
    mutable std::mutex lock_;
    std::map<std::int64_t, std::shared_ptr<Pending>> pending_;
    std::int64_t nextId_ = 1;
    bool open_ = true;
    std::thread reader_;
};

}  // namespace velmora

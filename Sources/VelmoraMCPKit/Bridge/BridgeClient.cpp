#include "Bridge/BridgeClient.hpp"

#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <variant>

#include "Bridge/BridgeError.hpp"
#include "Bridge/LineReader.hpp"
#include "Bridge/UnixSocket.hpp"
#include "Transport/Log.hpp"

namespace velmora {

// One waiting call: the reply, or the error that ended it.
struct BridgeClient::Pending {
    std::condition_variable done;
    std::optional<std::variant<JSONValue, BridgeError>> outcome;
};

std::shared_ptr<BridgeClient> BridgeClient::connect(const std::string& path, uid_t expectedUID) {
    const int fd = UnixSocket::connect(path);
    const auto peer = UnixSocket::peer(fd);
    if (!peer || peer->uid != expectedUID) {
        ::close(fd);
        throw BridgeError::wrongOwner(peer ? peer->uid : std::numeric_limits<std::uint32_t>::max());
    }
    std::shared_ptr<BridgeClient> client(new BridgeClient(fd));
    client->reader_ = std::thread([raw = client.get()] { raw->readLoop(); });
    // Thread names hold at most 15 bytes on Linux.
    pthread_setname_np(client->reader_.native_handle(), "vbridge.reader");
    return client;
}

BridgeClient::BridgeClient(int fd) : fd_(fd), writer_(fd, true, LineWriter::Kind::socket) {}

BridgeClient::~BridgeClient() {
    shutdown();
    if (reader_.joinable()) reader_.join();
}

std::optional<std::int64_t> BridgeClient::replyId(const JSONValue& value) {
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(n);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // [-2^63, 2^63): every double in it converts exactly.
        if (!std::isfinite(d) || std::floor(d) != d || d < -9223372036854775808.0 || d >= 9223372036854775808.0) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

JSONValue BridgeClient::call(const std::string& method, const std::optional<JSONValue>& params,
                             double timeoutSeconds) {
    std::int64_t id;
    {
        std::lock_guard guard(lock_);
        id = nextId_++;
    }
    JSONValue request{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}};
    if (params) request["params"] = *params;
    const std::string line = JSON::compactData(request);

    auto pending = std::make_shared<Pending>();
    {
        std::lock_guard guard(lock_);
        if (!open_) throw BridgeError::disconnected();
        pending_[id] = pending;
    }
    if (!writer_.write(line)) {
        std::lock_guard guard(lock_);
        pending_.erase(id);
        throw BridgeError::disconnected();
    }

    std::unique_lock guard(lock_);
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(timeoutSeconds));
    if (!pending->done.wait_until(guard, deadline, [&] { return pending->outcome.has_value(); })) {
        // The reply that comes later finds no call and is dropped.
        pending_.erase(id);
        throw BridgeError::timeout(timeoutSeconds);
    }
    if (auto* error = std::get_if<BridgeError>(&*pending->outcome)) throw *error;
    return std::move(std::get<JSONValue>(*pending->outcome));
}

bool BridgeClient::isOpen() const {
    std::lock_guard guard(lock_);
    return open_;
}

void BridgeClient::shutdown() {
    // Under the lock: the reader closes the descriptor only after it cleared
    // `open_`, so the number shut down here is still this connection's.
    std::lock_guard guard(lock_);
    if (open_) ::shutdown(fd_, SHUT_RDWR);
}

void BridgeClient::readLoop() {
    LineReader reader(fd_);
    while (auto line = reader.next()) {
        std::optional<std::int64_t> id;
        JSONValue reply;
        try {
            reply = JSON::parse(*line);
            if (const JSONValue* member = JSON::member(reply, "id")) id = replyId(*member);
        } catch (...) {
            id.reset();
        }
        if (!id) {
            Log::error("bridge: ignored an unparseable or id-less line from the app");
            continue;
        }
        std::lock_guard guard(lock_);
        const auto found = pending_.find(*id);
        if (found == pending_.end()) continue;
        found->second->outcome = std::move(reply);
        found->second->done.notify_all();
        pending_.erase(found);
    }
    finish();
}

void BridgeClient::finish() {
    {
        std::lock_guard guard(lock_);
        for (auto& [id, pending] : pending_) {
            pending->outcome = BridgeError::disconnected();
            pending->done.notify_all();
        }
        pending_.clear();
        open_ = false;
    }
    writer_.close();
}

}  // namespace velmora

#include "Bridge/BridgeClient.hpp"

#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <limits>
#include <string>

#include "Bridge/BridgeError.hpp"
#include "Bridge/LineReader.hpp"
#include "Bridge/UnixSocket.hpp"
#include "Transport/Log.hpp"

namespace velmora {

// One waiting call: the lines that came with its id, and the error that
// ended the connection. The call reads its lines in order; the reader keeps
// adding lines until the call takes itself out of `pending_`.
struct BridgeClient::Pending {
    std::condition_variable done;
    std::deque<std::string> lines;
    std::optional<BridgeError> error;
};

namespace {

constexpr const char* ignoredLine = "bridge: ignored an unparseable or id-less line from the app";

// Reads a line only as far as the value of its top-level "id" member (near
// the front of our replies, whose members come in key order), so that the one reader thread does not read every
// reply whole while the other replies wait behind it: each waiting call reads
// its own reply on its own thread.
class IdFinder {
public:
    std::optional<JSONValue> id;

    bool null() { return value(nullptr); }
    bool boolean(bool b) { return value(b); }
    bool number_integer(std::int64_t n) { return value(n); }
    bool number_unsigned(std::uint64_t n) { return value(n); }
    bool number_float(double d, const std::string&) { return value(d); }
    bool string(std::string& text) { return value(text); }
    bool binary(JSONValue::binary_t&) { return value(nullptr); }
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string& name) {
        idNext_ = depth_ == 1 && topIsObject_ && name == "id";
        return true;
    }
    // A malformed line: no id.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    bool value(JSONValue v) {
        if (!idNext_) return true;
        id = std::move(v);
        return false;
    }
    bool open(bool object) {
        // An object or array as the id: no id.
        if (idNext_) return false;
        if (depth_ == 0) topIsObject_ = object;
        return ++depth_ <= JSON::maxDepth;
    }
    bool close() {
        --depth_;
        idNext_ = false;
        return true;
    }

    int depth_ = 0;
    bool idNext_ = false;  // the value that comes next is the top-level "id"
    bool topIsObject_ = false;
};

std::optional<std::int64_t> lineId(const std::string& line) {
    IdFinder finder;
    try {
        JSONValue::sax_parse(line, &finder);
    } catch (...) {
        return std::nullopt;
    }
    return finder.id ? BridgeClient::replyId(*finder.id) : std::nullopt;
}

}  // namespace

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
    for (;;) {
        if (!pending->done.wait_until(guard, deadline,
                                      [&] { return !pending->lines.empty() || pending->error.has_value(); })) {
            // The reply that comes later finds no call and is dropped.
            pending_.erase(id);
            throw BridgeError::timeout(timeoutSeconds);
        }
        // A reply that came before the connection ended still counts.
        if (pending->lines.empty()) throw *pending->error;
        const std::string line = std::move(pending->lines.front());
        pending->lines.pop_front();
        guard.unlock();
        std::optional<JSONValue> reply;
        try {
            JSONValue value = JSON::parse(line);
            const JSONValue* member = JSON::member(value, "id");
            if (member && replyId(*member) == id) reply = std::move(value);
        } catch (...) {
            reply.reset();
        }
        // A line that does not read whole is skipped; the call waits on.
        if (!reply) Log::error(ignoredLine);
        guard.lock();
        if (reply) {
            pending_.erase(id);
            return std::move(*reply);
        }
    }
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
        const auto id = lineId(*line);
        if (!id) {
            Log::error(ignoredLine);
            continue;
        }
        std::lock_guard guard(lock_);
        const auto found = pending_.find(*id);
        if (found == pending_.end()) continue;
        found->second->lines.push_back(std::move(*line));
        found->second->done.notify_all();
    }
    finish();
}

void BridgeClient::finish() {
    {
        std::lock_guard guard(lock_);
        for (auto& [id, pending] : pending_) {
            pending->error = BridgeError::disconnected();
            pending->done.notify_all();
        }
        pending_.clear();
        open_ = false;
    }
    writer_.close();
}

}  // namespace velmora

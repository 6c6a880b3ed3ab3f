/*
 * Runs one accept thread, one thread per connection and one per request line. An accepted
 * descriptor passes the user check and the peer check, then serve() registers a writer for it and
 * readConnection() feeds its lines to the handler. lock_ guards the listener, the flags, the
 * client map and the counters, and is not held while a peer is checked or a handler runs. stop()
 * sets stopped_ under that lock, and the other threads test it there before they register a
 * client, pause or give up.
 */
#include "BridgeServer/BridgeServer.hpp"

#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Bridge/LineReader.hpp"
#include "Bridge/UnixSocket.hpp"
#include "Server/MCPServer.hpp"
#include "Transport/LineWriter.hpp"
#include "Transport/Log.hpp"

namespace velmora {

namespace {

// Empty, or Unicode white space only.
bool isBlank(const std::string& line) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(line.data());
    const auto length = static_cast<std::int32_t>(line.size());
    std::int32_t i = 0;
    while (i < length) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT gives a negative value for ill-formed bytes, which count as content. A line
        // holding just U+00A0 is blank, since that character is Unicode white space.
        if (c < 0 || !u_isUWhiteSpace(c)) return false;
    }
    return true;
}

// Accept failures that pass once descriptors or memory are free again.
bool isTransient(int error) {
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

constexpr std::chrono::milliseconds firstPause{50};
constexpr std::chrono::milliseconds longestPause{1000};

}  // namespace

BridgeServer::BridgeServer(std::string socketPath, uid_t allowedUID, BridgePeerCheck peerCheck,
                           Handler handler)
    : socketPath_(std::move(socketPath)),
      allowedUID_(allowedUID),
      peerCheck_(std::move(peerCheck)),
      handler_(std::move(handler)) {}

BridgeServer::BridgeServer(std::string socketPath, MCPServer& server, uid_t allowedUID,
                           BridgePeerCheck peerCheck)
    : BridgeServer(std::move(socketPath), allowedUID, std::move(peerCheck),
                   [&server](const std::string& line) { return server.handle(line); }) {}

BridgeServer::~BridgeServer() {
    stop();
    // The accept thread is joined first because it is the one that adds connections; after that,
    // joinAll() faces a set that no longer grows.
    if (acceptThread_.joinable()) acceptThread_.join();
    connections_.joinAll();
}

void BridgeServer::start() {
    // May throw, so it runs before any field changes.
    const int listener = UnixSocket::listen(socketPath_, 16);
    struct stat bound {};
    const bool known = ::lstat(socketPath_.c_str(), &bound) == 0;
    {
        std::lock_guard guard(lock_);
        listener_ = listener;
        // Zero stands for an unknown file; giveUp() then leaves the path alone.
        socketDevice_ = known ? bound.st_dev : 0;
        socketInode_ = known ? bound.st_ino : 0;
        stopped_ = false;
        acceptRunning_ = true;
    }
    acceptThread_ = std::thread([this, listener] { acceptLoop(listener); });
    // Thread names hold at most 15 bytes on Linux.
    pthread_setname_np(acceptThread_.native_handle(), "vbridge.accept");
    Log::info("bridge listening on " + socketPath_);
}

void BridgeServer::stop() {
    std::map<std::uint64_t, std::shared_ptr<LineWriter>> clients;
    {
        std::lock_guard guard(lock_);
        stopped_ = true;
        if (listener_ >= 0) {
            // acceptRunning_ tells who closes the listener. It changes under lock_, so exactly one
            // side does.
            if (acceptRunning_) {
                // Wakes accept(); the accept thread then closes the listener.
                ::shutdown(listener_, SHUT_RDWR);
            } else {
                // The accept thread already ended on a failure.
                ::close(listener_);
                listener_ = -1;
            }
        }
        // Taken out under the lock and shut down after it is released, so connection threads can
        // still reach lock_ meanwhile. The shared pointers keep each writer alive even if its
        // thread ends first.
        clients.swap(clients_);
        stopChanged_.notify_all();
    }
    for (auto& [id, writer] : clients) writer->shutDown();
}

long BridgeServer::refusedCount() const {
    std::lock_guard guard(lock_);
    return refused_;
}

long BridgeServer::acceptedCount() const {
    std::lock_guard guard(lock_);
    return accepted_;
}

bool BridgeServer::waitOutFailure(int error, std::chrono::milliseconds& pause) {
    std::unique_lock guard(lock_);
    // Tested before the error is judged: the shutdown in stop() makes accept fail too, and that
    // must not be logged or treated as a breakdown.
    if (stopped_) return false;
    if (!isTransient(error)) {
        // giveUp() takes lock_ itself, so holding it here would deadlock.
        guard.unlock();
        giveUp(error);
        return false;
    }
    // Once per run of failures: a full descriptor table fails every attempt.
    if (pause == firstPause) {
        Log::error(std::string("bridge accept failed: ") + std::strerror(error) + "; trying again");
    }
    stopChanged_.wait_for(guard, pause, [this] { return stopped_; });
    // A lasting shortage waits 50, 100, 200, 400, 800 and then 1000 ms each time. The first
    // doubling also moves the pause off firstPause, which silences the log until an accept
    // succeeds.
    pause = std::min(pause * 2, longestPause);
    return !stopped_;
}

void BridgeServer::giveUp(int error) {
    Log::error(std::string("bridge accept failed: ") + std::strerror(error) + "; the bridge closes");
    std::lock_guard guard(lock_);
    // stop() may have run between the unlock in waitOutFailure() and this point; acceptLoop() then
    // closes the listener at its end.
    if (stopped_ || listener_ < 0) return;
    ::close(listener_);
    listener_ = -1;
    // Only the file this server bound: another copy may serve the path by now.
    struct stat now {};
    if (socketInode_ != 0 && ::lstat(socketPath_.c_str(), &now) == 0 && S_ISSOCK(now.st_mode) &&
        now.st_dev == socketDevice_ && now.st_ino == socketInode_) {
        ::unlink(socketPath_.c_str());
    }
}

void BridgeServer::acceptLoop(int listener) {
    auto pause = firstPause;
    for (;;) {
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            // These concern a single attempt or a single client, so the loop goes on at once
            // without a pause.
            if (error == EINTR || error == ECONNABORTED) continue;
            if (waitOutFailure(error, pause)) continue;
            break;
        }
        // A success ends the run of failures, so the next one is logged again and starts at 50 ms.
        pause = firstPause;
        // The user check first: only peers of our own user reach the peer check.
        const auto peer = UnixSocket::peer(fd);
        if (!peer || peer->uid != allowedUID_) {
            const std::string uid = peer ? std::to_string(peer->uid) : "unknown";
            Log::error("bridge refused a connection from uid " + uid + " (only uid " +
                       std::to_string(allowedUID_) + " is served)");
            {
                std::lock_guard guard(lock_);
                ++refused_;
            }
            ::close(fd);
            continue;
        }
        // Runs on this thread without lock_, so a slow check delays new connections but not stop()
        // or the counters.
        const auto verdict = peerCheck_.verdict(fd);
        if (verdict.kind == BridgePeerPolicy::Verdict::Kind::refuse) {
            const std::string pid = peer->pid > 0 ? std::to_string(peer->pid) : "unknown";
            Log::error("bridge refused a connection from pid " + pid + ": " + verdict.reason);
            {
                std::lock_guard guard(lock_);
                ++refused_;
            }
            ::close(fd);
            continue;
        }
        serve(fd);
    }
    std::lock_guard guard(lock_);
    acceptRunning_ = false;
    // After giveUp() listener_ is already -1 and nothing is closed twice.
    if (stopped_ && listener_ >= 0) {
        ::close(listener_);
        listener_ = -1;
    }
}

void BridgeServer::serve(int fd) {
    auto writer = std::make_shared<LineWriter>(fd, true, LineWriter::Kind::socket);
    std::uint64_t id;
    {
        std::lock_guard guard(lock_);
        // Checked under the same lock as the insertion: a connection accepted while stop() empties
        // the map would otherwise be registered too late to be shut down.
        if (stopped_) {
            writer->close();
            return;
        }
        // A counter rather than the descriptor serves as key, because the system reuses descriptor
        // numbers.
        id = nextClient_++;
        clients_[id] = writer;
        ++accepted_;
    }
    connections_.start([this, id, fd, writer] { readConnection(id, fd, writer); });
}

void BridgeServer::readConnection(std::uint64_t id, int fd, std::shared_ptr<LineWriter> writer) {
    pthread_setname_np(pthread_self(), "vbridge.client");
    {
        RequestThreads requests;
        LineReader reader(fd);
        while (auto line = reader.next()) {
            if (isBlank(*line)) continue;
            // Each request owns its text and shares the writer, so it does not depend on the
            // loop's line. Replies may leave in another order than their requests came.
            requests.start([this, writer, text = std::move(*line)] {
                if (auto reply = handler_(text)) writer->write(*reply);
            });
        }
        // Every request read from this connection is answered before it closes.
        requests.joinAll();
    }
    writer->close();
    std::lock_guard guard(lock_);
    // Finds nothing when stop() has already swapped the map out, which is harmless.
    clients_.erase(id);
}

}  // namespace velmora

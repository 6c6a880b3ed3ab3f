/*
 * Turns a byte stream into a queue of lines, with one reader thread and a deque under a mutex. The
 * thread polls, cuts the bytes at line feeds and delivers each line; next() sleeps on the
 * condition variable and takes from the front. Lines still queued when the input ends are handed
 * out before next() returns nothing.
 */
#include "Transport/StdioTransport.hpp"

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>

namespace velmora {

StdioTransport::StdioTransport(int inputFd, int stopFd) : inputFd_(inputFd), stopFd_(stopFd) {
    // The thread may touch the queue and the flags at once, which works because this body runs
    // after every member is initialised.
    reader_ = std::thread([this] { readLoop(); });
    // Thread names are limited to 15 bytes on Linux.
    pthread_setname_np(reader_.native_handle(), "velmora-mcp.std");
}

StdioTransport::~StdioTransport() {
    if (reader_.joinable()) reader_.join();
}

std::optional<std::string> StdioTransport::next() {
    std::unique_lock guard(lock_);
    ready_.wait(guard, [&] { return !lines_.empty() || finished_; });
    if (lines_.empty()) return std::nullopt;
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

bool StdioTransport::stopped() const {
    std::lock_guard guard(lock_);
    return stopped_;
}

void StdioTransport::deliver(std::string bytes) {
    if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    std::lock_guard guard(lock_);
    lines_.push_back(std::move(bytes));
    ready_.notify_one();
}

void StdioTransport::readLoop() {
    std::string pending;
    char buffer[65536];
    bool stoppedByFd = false;
    for (;;) {
        pollfd fds[2] = {{inputFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        const int count = stopFd_ >= 0 ? 2 : 1;
        const int ready = ::poll(fds, count, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Looked at before the input, so a stop wins when both are ready.
        if (count == 2 && fds[1].revents != 0) {
            stoppedByFd = true;
            break;
        }
        const ssize_t n = ::read(inputFd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        std::size_t start = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            if (buffer[i] == '\n') {
                // With "ab\ncd" in the buffer, "ab" completes whatever was pending and is
                // delivered, start becomes 3, and "cd" waits for the next read.
                pending.append(buffer + start, i - start);
                deliver(std::move(pending));
                pending.clear();
                start = i + 1;
            }
        }
        pending.append(buffer + start, static_cast<std::size_t>(n) - start);
    }
    // A last line without a line feed still counts (not when stopped early:
    // it may be cut in the middle).
    if (!pending.empty() && !stoppedByFd) deliver(std::move(pending));
    std::lock_guard guard(lock_);
    // Both flags change under one lock, so a consumer that has seen the end also reads the final
    // stopped().
    finished_ = true;
    stopped_ = stoppedByFd;
    ready_.notify_all();
}

}  // namespace velmora

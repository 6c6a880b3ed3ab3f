#include "Platform/PipeCollector.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>

namespace velmora {

PipeCollector::PipeCollector(int fd, size_t limit) {
    wakeFd_ = eventfd(0, EFD_CLOEXEC);
    reader_ = std::thread([this, fd, limit] { drain(fd, limit); });
}

PipeCollector::~PipeCollector() {
    close(std::chrono::steady_clock::now());
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

void PipeCollector::drain(int fd, size_t limit) {
    char buffer[65536];
    for (;;) {
        pollfd polled[2] = {{fd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        {
            std::lock_guard guard(lock_);
            if (cancelled_) return;
        }
        // Without a wake descriptor the flag above is looked at every 50 ms.
        int rc = poll(polled, wakeFd_ >= 0 ? 2 : 1, wakeFd_ >= 0 ? -1 : 50);
        if (rc < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (wakeFd_ >= 0 && polled[1].revents != 0) return;  // cancelled: the stream did not end
        if (polled[0].revents == 0) continue;
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        std::lock_guard guard(lock_);
        if (data_.size() < limit) data_.append(buffer, static_cast<size_t>(n));
    }
    std::lock_guard guard(lock_);
    ended_ = true;
    changed_.notify_all();
}

void PipeCollector::close(std::chrono::steady_clock::time_point waitingForEndUntil) {
    {
        std::unique_lock guard(lock_);
        if (closed_) return;
        closed_ = true;
        changed_.wait_until(guard, waitingForEndUntil, [this] { return ended_; });
        if (!ended_) cancelled_ = true;
        if (!ended_ && wakeFd_ >= 0) {
            uint64_t one = 1;
            (void)!write(wakeFd_, &one, sizeof one);
        }
    }
    if (reader_.joinable()) reader_.join();
}

std::string PipeCollector::data() const {
    std::lock_guard guard(lock_);
    return data_;
}

bool PipeCollector::ended() const {
    std::lock_guard guard(lock_);
    return ended_;
}

}  // namespace velmora

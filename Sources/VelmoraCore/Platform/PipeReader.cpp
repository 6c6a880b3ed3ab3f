#include "Platform/PipeReader.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace velmora {

namespace {

// Without a wake descriptor the reader looks at its cancel flag this often.
constexpr int kPollWithoutWakeMilliseconds = 50;

void makeNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) (void)fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

}  // namespace

PipeReader::PipeReader(FileDescriptor pipe, DataCallback onData, EndCallback onEnd) {
    if (!pipe.valid()) {
        if (onEnd) onEnd();
        ended_ = true;
        reachedEnd_ = true;
        return;
    }
    makeNonBlocking(pipe.get());
    wake_ = FileDescriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    thread_ = std::thread(
        [this, pipe = std::move(pipe), onData = std::move(onData), onEnd = std::move(onEnd)]() mutable {
            read(std::move(pipe), std::move(onData), std::move(onEnd));
        });
}

PipeReader::~PipeReader() {
    cancel();
    if (thread_.joinable()) thread_.join();
}

void PipeReader::read(FileDescriptor pipe, DataCallback onData, EndCallback onEnd) {
    std::vector<char> buffer(chunkSize);
    bool reachedEnd = false;
    for (;;) {
        pollfd polled[2] = {{pipe.get(), POLLIN, 0}, {wake_.get(), POLLIN, 0}};
        const bool canWake = wake_.valid();
        {
            std::lock_guard guard(lock_);
            if (cancelled_) break;
        }
        const int rc = poll(polled, canWake ? 2 : 1, canWake ? -1 : kPollWithoutWakeMilliseconds);
        if (rc < 0) {
            if (errno == EINTR) continue;
            reachedEnd = true;  // the descriptor cannot be waited on: nothing more will come
            break;
        }
        if (canWake && polled[1].revents != 0) break;  // cancelled before the stream ended
        if (polled[0].revents == 0) continue;
        const ssize_t n = ::read(pipe.get(), buffer.data(), buffer.size());
        if (n > 0) {
            if (onData) onData(std::string_view(buffer.data(), static_cast<size_t>(n)));
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;  // the next readiness reads again
        } else {
            reachedEnd = true;  // end of file; any other failure ends reading the same way
            break;
        }
    }
    pipe = FileDescriptor();  // closed before the end is announced
    if (onEnd) onEnd();
    std::lock_guard guard(lock_);
    ended_ = true;
    reachedEnd_ = reachedEnd;
    endedChanged_.notify_all();
}

void PipeReader::cancel() {
    std::lock_guard guard(lock_);
    if (ended_ || cancelled_) return;
    cancelled_ = true;
    if (wake_.valid()) {
        const std::uint64_t one = 1;
        (void)!::write(wake_.get(), &one, sizeof one);
    }
}

bool PipeReader::waitForEnd(Clock::time_point until) {
    std::unique_lock guard(lock_);
    return endedChanged_.wait_until(guard, until, [this] { return ended_; });
}

void PipeReader::close(Clock::time_point waitingForEndUntil) {
    {
        std::lock_guard guard(lock_);
        if (closing_) return;
        closing_ = true;
    }
    if (!thread_.joinable()) return;
    if (!waitForEnd(waitingForEndUntil)) {
        cancel();
        // A callback that does not return keeps the thread: give up waiting
        // after the grace; the destructor still joins it.
        if (!waitForEnd(Clock::now() + cancelWait)) return;
    }
    thread_.join();
}

bool PipeReader::ended() const {
    std::lock_guard guard(lock_);
    return ended_;
}

bool PipeReader::reachedEnd() const {
    std::lock_guard guard(lock_);
    return reachedEnd_;
}

}  // namespace velmora

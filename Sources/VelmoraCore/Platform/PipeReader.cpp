/*
 * Drains several descriptors on the calling thread with one poll loop, keeping a buffer and an
 * ended flag for each. The loop stops when all have ended, the deadline passes, the wake
 * descriptor fires or poll fails.
 */
#include "Platform/PipeReader.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace velmora {

PipeReader::PipeReader(std::vector<int> fds) : PipeReader(std::move(fds), {}) {}

PipeReader::PipeReader(std::vector<int> fds, std::vector<size_t> limits)
    : fds_(std::move(fds)), ended_(fds_.size(), false), data_(fds_.size()), limits_(std::move(limits)) {
    // Descriptors without a given limit get the largest size_t, in effect none.
    limits_.resize(fds_.size(), std::numeric_limits<size_t>::max());
    // A negative descriptor counts as ended from the start, so it is never polled.
    for (size_t i = 0; i < fds_.size(); ++i) ended_[i] = fds_[i] < 0;
}

bool PipeReader::allEnded() const {
    return std::all_of(ended_.begin(), ended_.end(), [](bool e) { return e; });
}

bool PipeReader::readUntil(std::chrono::steady_clock::time_point deadline, int wakeFd) {
    char buffer[65536];
    while (!allEnded()) {
        std::vector<pollfd> polled;
        std::vector<size_t> indexes;
        for (size_t i = 0; i < fds_.size(); ++i) {
            if (ended_[i]) continue;
            polled.push_back({fds_[i], POLLIN, 0});
            indexes.push_back(i);
        }
        if (wakeFd >= 0) polled.push_back({wakeFd, POLLIN, 0});
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        // Round up, so a deadline less than a millisecond away is still waited for.
        long long wait = std::max<long long>(0, left.count() + 1);
        // With 0.4 ms left the cast gives 0 and the wait is 1 ms; a deadline already past gives 0,
        // one look without blocking. Longer waits are capped to fit an int, and the loop then
        // polls again.
        int rc = poll(polled.data(), polled.size(), static_cast<int>(std::min<long long>(wait, 1 << 30)));
        if (rc < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (rc == 0) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            continue;
        }
        for (size_t k = 0; k < indexes.size(); ++k) {
            if (polled[k].revents == 0) continue;
            size_t i = indexes[k];
            ssize_t n = read(fds_[i], buffer, sizeof buffer);
            if (n > 0) {
                // The size is tested before appending, so the chunk crossing the limit is kept
                // whole; later ones are read and dropped to keep the writer from blocking.
                if (data_[i].size() < limits_[i]) data_[i].append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                ended_[i] = true;
            }
        }
        // The wake entry was added last, so it is at the back; testing it after the reads keeps
        // data that was ready in the same round.
        if (wakeFd >= 0 && polled.back().revents != 0) return allEnded();
    }
    return true;
}

}  // namespace velmora

// Counts the openings of each file of one folder by name, from the moment the
// watch is made: status calls (stat, statx, statfs) are not openings.
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

namespace velmora::test {

class OpenWatch {
public:
    explicit OpenWatch(const std::filesystem::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0 && ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~OpenWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool watching() const { return fd_ >= 0; }

    // The openings seen so far, by file name. The kernel queues the event
    // before open returns. It merges an event into the one before it when
    // that one is the same and still unread: the closings are watched too,
    // so that two openings of one file never come one right after the other.
    std::map<std::string, int> counts() {
        alignas(inotify_event) char buffer[4096];
        while (fd_ >= 0) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_OPEN) != 0 && event->len > 0) ++counts_[event->name];
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return counts_;
    }

private:
    int fd_ = -1;
    std::map<std::string, int> counts_;
};

}  // namespace velmora::test

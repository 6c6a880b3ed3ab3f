// Counts events of the kernel's file watch (inotify) on the files of one
// folder, by file name, from the moment the watch is made.
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace velmora::test {

class FolderWatch {
public:
    // Watches the events of `watched` and counts those of `counted` among them.
    FolderWatch(const std::filesystem::path& folder, std::uint32_t watched, std::uint32_t counted)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), counted_(counted) {
        if (fd_ >= 0 && ::inotify_add_watch(fd_, folder.c_str(), watched) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FolderWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool watching() const { return fd_ >= 0; }

    // The counted events seen so far, by file name. The kernel queues an
    // event before the call that causes it returns. It merges an event into
    // the one before it when that one is the same and still unread.
    std::map<std::string, int> counts() {
        alignas(inotify_event) char buffer[4096];
        while (fd_ >= 0) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & counted_) != 0 && event->len > 0) ++counts_[event->name];
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return counts_;
    }

private:
    int fd_ = -1;
    std::uint32_t counted_;
    std::map<std::string, int> counts_;
};

}  // namespace velmora::test

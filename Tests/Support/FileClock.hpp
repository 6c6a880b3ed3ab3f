// The file system's own clock, coarser than the system's and behind it by up
// to a tick. A test that needs what it makes from now on to be later than a
// moment (a scan's start, an item's birth) waits until a file it writes
// shows so, not for a time.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "Model/Date.hpp"

namespace velmora::test::FileClock {

// Makes a probe file in `folder` afresh until its change time (which a new
// file's birth time equals) is later than `moment` by more than `margin`,
// then removes it.
inline void waitPast(const std::filesystem::path& folder, Date moment,
                     std::chrono::milliseconds margin = std::chrono::milliseconds(1)) {
    const std::filesystem::path probe = folder / ".file-clock-probe";
    for (;;) {
        ::unlink(probe.c_str());
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) throw std::system_error(errno, std::generic_category(), probe.string());
        struct statx status {};
        const int read = ::statx(fd, "", AT_EMPTY_PATH, STATX_CTIME, &status);
        ::close(fd);
        if (read != 0) throw std::system_error(errno, std::generic_category(), probe.string());
        if (dateFromUnix(status.stx_ctime.tv_sec, status.stx_ctime.tv_nsec) > moment + margin) break;
    }
    ::unlink(probe.c_str());
}

}  // namespace velmora::test::FileClock

#include "Platform/MountTableChanges.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace velmora {

MountTableChanges::MountTableChanges() : fd_(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC)) {}

MountTableChanges::~MountTableChanges() {
    if (fd_ >= 0) ::close(fd_);
}

bool MountTableChanges::changed() const {
    if (fd_ < 0) return true;
    // The poll itself takes the mark: the next one sees only later changes.
    pollfd watched{fd_, POLLPRI, 0};
    const int ready = ::poll(&watched, 1, 0);
    return ready != 0;
}

}  // namespace velmora

#include "Platform/MountTableChanges.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace {

// This process's mount namespace, told apart by the inode of /proc/self/ns/mnt.
std::optional<std::pair<dev_t, ino_t>> currentMountNamespace() {
    struct stat info {};
    if (::stat("/proc/self/ns/mnt", &info) != 0) return std::nullopt;
    return std::pair{info.st_dev, info.st_ino};
}

}  // namespace

MountTableChanges::MountTableChanges() {
    const std::lock_guard hold(lock_);
    watchingHere();
}

bool MountTableChanges::watchingHere() const {
    const pid_t pid = ::getpid();
    const auto space = currentMountNamespace();
    if (file_.valid() && pid == pid_ && space && space == namespace_) return true;
    file_ = FileDescriptor(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
    pid_ = pid;
    namespace_ = space;
    return false;
}

bool MountTableChanges::changed() const {
    const std::lock_guard hold(lock_);
    if (!watchingHere() || !file_.valid()) return true;
    // The poll itself takes the mark: the next one sees only later changes.
    pollfd watched{file_.get(), POLLPRI, 0};
    return ::poll(&watched, 1, 0) != 0;
}

}  // namespace velmora

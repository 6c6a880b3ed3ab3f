// Tells whether the mount table of this process may have changed: the kernel
// marks /proc/self/mountinfo when a file system is mounted or unmounted in
// the process's mount namespace, and a poll of it sees the mark once. Without
// the file every question answers yes. Thread-safe.
#pragma once

namespace velmora {

class MountTableChanges {
public:
    MountTableChanges();
    ~MountTableChanges();
    MountTableChanges(const MountTableChanges&) = delete;
    MountTableChanges& operator=(const MountTableChanges&) = delete;

    // True when a mount or unmount happened since the last call (or since
    // construction, for the first), or when it cannot be told.
    bool changed() const;

private:
    int fd_ = -1;
};

}  // namespace velmora

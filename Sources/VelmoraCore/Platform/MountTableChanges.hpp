// Tells whether the mount table of this process may have changed: the kernel
// marks /proc/self/mountinfo when a file system is mounted or unmounted in
// the process's mount namespace, and a poll of it sees the mark once. The
// open file belongs to the process and the namespace it was opened in, so a
// forked child, or a process that entered another mount namespace, opens it
// anew, and that first look answers yes. Without the file, or without a way
// to tell the namespace, every question answers yes. Thread-safe.
#pragma once

#include <sys/types.h>

#include <mutex>
#include <optional>
#include <utility>

#include "Platform/FileDescriptor.hpp"

namespace velmora {

class MountTableChanges {
public:
    MountTableChanges();
    MountTableChanges(const MountTableChanges&) = delete;
    MountTableChanges& operator=(const MountTableChanges&) = delete;

    // True when a mount or unmount happened since the last call (or since
    // construction, for the first), when the process or its mount namespace
    // is another than at the last call, or when it cannot be told.
    bool changed() const;

private:
    // Whether the open file still speaks for this process and namespace;
    // opens it anew when it does not.
    bool watchingHere() const;

    mutable std::mutex lock_;
    mutable FileDescriptor file_;
    mutable pid_t pid_ = 0;
    mutable std::optional<std::pair<dev_t, ino_t>> namespace_;
};

}  // namespace velmora

// The file-system calls whose order decides what a power cut leaves on the
// disk: creating and writing a file, syncing it, its folder or its whole
// file system, renaming and unlinking. The Trash mover makes them through
// this interface so that tests can count them, fail one of them, or replay
// what a crash after any of them would have left. Each returns what the
// system call returns and leaves its errno.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>

namespace velmora {

class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;

    // openat(2).
    virtual int openAt(int folder, const char* name, int flags, mode_t mode) = 0;
    // write(2).
    virtual ssize_t write(int fd, const void* data, std::size_t size) = 0;
    // fdatasync(2): the file's data, and what it takes to read it back.
    virtual int dataSync(int fd) = 0;
    // fsync(2), for a folder: its entries.
    virtual int sync(int fd) = 0;
    // syncfs(2): everything written to the file system that holds `fd`.
    virtual int fileSystemSync(int fd) = 0;
    // renameat2(2) with RENAME_NOREPLACE: never replaces what is at `to`.
    virtual int renameAt(int fromFolder, const char* from, int toFolder, const char* to) = 0;
    // unlinkat(2) of a file.
    virtual int unlinkAt(int folder, const char* name) = 0;

    // The calls themselves.
    static std::shared_ptr<FileSystemCalls> system();
};

}  // namespace velmora

/*
 * Passes file-system calls on to the system's own and keeps a log of those that succeeded. Each
 * call first asks failing() whether an error is armed for its kind; if so it returns -1 and the
 * system is never reached. Otherwise the real call runs and, on success, its entry joins the log.
 * The log is the caller's vector, held by reference, so it must outlive this object, and entries
 * put in through append() keep their place among the calls.
 */
#include "RecordingFileSystemCalls.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <climits>

namespace velmora::test {

namespace {

// With a folder open on /tmp/a and the name "b" this gives "/tmp/a/b". The folder must be an open
// descriptor: without a link to read, its part is empty.
std::string pathAt(int folder, const char* name) {
    return RecordingFileSystemCalls::pathOf(folder) + "/" + name;
}

}  // namespace

// Reads the descriptor's link under /proc/self/fd. readlink() writes no ending zero, so the text
// is cut by the returned length; a failure gives an empty text.
std::string RecordingFileSystemCalls::pathOf(int fd) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    return n < 0 ? std::string() : std::string(target, static_cast<std::size_t>(n));
}

// Holds at most one error per kind, so arming a kind twice before its call keeps the later error.
// The entry is erased as it is used, which lets the call after it through.
bool RecordingFileSystemCalls::failing(FileSystemCall::Kind kind) {
    const auto found = failures_.find(kind);
    if (found == failures_.end()) return false;
    errno = found->second;
    failures_.erase(found);
    return true;
}

// For calls that return 0 on success. openAt() and write() return a descriptor or a byte count, so
// they log for themselves.
int RecordingFileSystemCalls::logged(int result, FileSystemCall call) {
    if (result == 0) log_.push_back(std::move(call));
    return result;
}

std::size_t RecordingFileSystemCalls::count(FileSystemCall::Kind kind) const {
    std::size_t n = 0;
    for (const auto& call : log_) n += call.kind == kind ? 1 : 0;
    return n;
}

std::vector<std::string> RecordingFileSystemCalls::lines() const {
    // Indexed by the value of Kind, so the order here must follow the enum: folderSync is 3 and
    // prints as "fsync". A new kind needs its name at the same place.
    static const char* const names[] = {"create", "write",  "fdatasync", "fsync",         "syncfs",
                                        "rename", "unlink", "record",    "durable record"};
    std::vector<std::string> lines;
    for (const auto& call : log_) {
        std::string line = names[static_cast<int>(call.kind)];
        if (!call.path.empty()) line += " " + call.path;
        if (!call.to.empty()) line += " -> " + call.to;
        lines.push_back(std::move(line));
    }
    return lines;
}

int RecordingFileSystemCalls::openAt(int folder, const char* name, int flags, mode_t mode) {
    // An open without O_CREAT uses up an armed create failure too, though it is not logged when it
    // succeeds.
    if (failing(FileSystemCall::Kind::create)) return -1;
    const int fd = system_->openAt(folder, name, flags, mode);
    if (fd >= 0 && (flags & O_CREAT) != 0)
        log_.push_back({FileSystemCall::Kind::create, pathAt(folder, name)});
    return fd;
}

ssize_t RecordingFileSystemCalls::write(int fd, const void* data, std::size_t size) {
    if (failing(FileSystemCall::Kind::write)) return -1;
    const ssize_t n = system_->write(fd, data, size);
    // After a short write the entry holds the n bytes taken, not the whole buffer, so joining the
    // texts of a file's writes gives what was really written.
    if (n > 0) {
        log_.push_back({FileSystemCall::Kind::write, pathOf(fd), "",
                        std::string(static_cast<const char*>(data), static_cast<std::size_t>(n))});
    }
    return n;
}

int RecordingFileSystemCalls::dataSync(int fd) {
    if (failing(FileSystemCall::Kind::dataSync)) return -1;
    return logged(system_->dataSync(fd), {FileSystemCall::Kind::dataSync, pathOf(fd)});
}

int RecordingFileSystemCalls::sync(int fd) {
    if (failing(FileSystemCall::Kind::folderSync)) return -1;
    return logged(system_->sync(fd), {FileSystemCall::Kind::folderSync, pathOf(fd)});
}

int RecordingFileSystemCalls::fileSystemSync(int fd) {
    if (failing(FileSystemCall::Kind::fileSystemSync)) return -1;
    return logged(system_->fileSystemSync(fd), {FileSystemCall::Kind::fileSystemSync, pathOf(fd)});
}

int RecordingFileSystemCalls::renameAt(int fromFolder, const char* from, int toFolder, const char* to) {
    if (failing(FileSystemCall::Kind::rename)) return -1;
    FileSystemCall call{FileSystemCall::Kind::rename, pathAt(fromFolder, from), pathAt(toFolder, to)};
    return logged(system_->renameAt(fromFolder, from, toFolder, to), std::move(call));
}

int RecordingFileSystemCalls::unlinkAt(int folder, const char* name) {
    if (failing(FileSystemCall::Kind::unlink)) return -1;
    FileSystemCall call{FileSystemCall::Kind::unlink, pathAt(folder, name)};
    return logged(system_->unlinkAt(folder, name), std::move(call));
}

}  // namespace velmora::test

/*
 * Makes a uniquely named folder beside an item, opens it without following a link, and checks its
 * owner and volume before the constructor returns. The destructor removes it by name through the
 * parent descriptor, which is only borrowed and so must stay open until then. After an interrupted
 * deletion, putBack looks through the same parent for such folders and renames the matching item
 * out.
 */
#include "Trash/StagingFolder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include <fmt/format.h>

#include "CleanCommandErrors/CleanCommandExecutorError.hpp"
#include "Platform/FileSystemCalls.hpp"
#include "Trash/ScannedItemMatch.hpp"
#include "Volumes/FolderListing.hpp"

namespace velmora {

namespace {

std::atomic<unsigned> serial{0};

[[noreturn]] void refuse(const std::string& shown, int error) {
    throw CleanCommandExecutorError::notRemoved(
        fmt::format("Not removed: {}: {}", shown, std::generic_category().message(error)));
}

}  // namespace

StagingFolder::StagingFolder(int parentFd, dev_t device, const std::string& shown) : parentFd_(parentFd) {
    for (;;) {
        // The serial sets folders of one process apart. If process 812 finds its name ending in
        // 812-1 taken, mkdirat gives EEXIST and the next round tries 812-2.
        name_ = fmt::format("{}{}-{}", namePrefix, ::getpid(), ++serial);
        if (::mkdirat(parentFd, name_.c_str(), 0700) == 0) break;
        if (errno != EEXIST) refuse(shown, errno);
    }
    fd_ = FileDescriptor(::openat(parentFd, name_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat made {};
    if (!fd_.valid() || ::fstat(fd_.get(), &made) != 0) {
        // Kept before the cleanup, since unlinkat may overwrite errno.
        const int error = errno;
        ::unlinkat(parentFd, name_.c_str(), AT_REMOVEDIR);
        refuse(shown, error);
    }
    // Ours alone, whatever the umask left of its mode, and on the item's volume.
    int error = made.st_uid != ::geteuid() ? EPERM : made.st_dev != device ? EXDEV : 0;
    if (error == 0 && ::fchmod(fd_.get(), 0700) != 0) error = errno;
    if (error != 0) {
        fd_ = FileDescriptor();
        ::unlinkat(parentFd, name_.c_str(), AT_REMOVEDIR);
        refuse(shown, error);
    }
}

bool StagingFolder::putBack(int parentFd, const std::string& name, const ScannedItem& scanned) {
    int error = 0;
    for (const auto& staging : FolderListing::namesIn(parentFd, error)) {
        if (!staging.starts_with(namePrefix)) continue;
        const FileDescriptor fd(
            ::openat(parentFd, staging.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat made {};
        if (!fd.valid() || ::fstat(fd.get(), &made) != 0 || made.st_uid != ::geteuid()) continue;
        const auto status = ScannedItemMatch::statusOf(fd.get(), name);
        // The name alone is not enough: another item under it is passed over and the search goes
        // on.
        if (!status || !ScannedItemMatch::matches(fd.get(), name, *status, scanned)) continue;
        // A failed rename ends the search, with the item still in its staging folder.
        if (FileSystemCalls::system()->renameAt(fd.get(), name.c_str(), parentFd, name.c_str()) != 0)
            return false;
        ::unlinkat(parentFd, staging.c_str(), AT_REMOVEDIR);
        return true;
    }
    return false;
}

StagingFolder::~StagingFolder() {
    // Empty once its item went, or went back; else it keeps what is in it.
    ::unlinkat(parentFd_, name_.c_str(), AT_REMOVEDIR);
}

}  // namespace velmora

#include "Trash/RemovalWalk.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <fmt/format.h>

#include "Volumes/FolderListing.hpp"

namespace velmora {

namespace {

// Descriptors one walk holds at most, however deep the tree: deeper folders
// close the oldest ones and the way back up reopens them through "..".
constexpr size_t maximumOpenFolders = 32;

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool attribute(const struct statx& status, std::uint64_t which) {
    return (status.stx_attributes_mask & which) != 0 && (status.stx_attributes & which) != 0;
}

// A folder whose entries cannot be removed: immutable or append-only.
bool folderLocked(int fd) {
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) return false;
    return (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

}  // namespace

RemovalWalk::Entry RemovalWalk::Entry::of(const struct statx& status) {
    Entry entry;
    entry.isDirectory = S_ISDIR(status.stx_mode);
    entry.device = makedev(status.stx_dev_major, status.stx_dev_minor);
    entry.inode = static_cast<ino_t>(status.stx_ino);
    entry.links = status.stx_nlink;
    entry.allocated = entry.isDirectory ? 0 : static_cast<int64_t>(status.stx_blocks) * 512;
    entry.changedAt = dateFromUnix(status.stx_ctime.tv_sec, status.stx_ctime.tv_nsec);
    entry.mountRoot = attribute(status, STATX_ATTR_MOUNT_ROOT);
    entry.locked = attribute(status, STATX_ATTR_IMMUTABLE) || attribute(status, STATX_ATTR_APPEND);
    return entry;
}

std::optional<RemovalWalk::Entry> RemovalWalk::Entry::at(int folderFd, const std::string& name, int& error) {
    struct statx status {};
    if (::statx(folderFd, name.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                STATX_TYPE | STATX_INO | STATX_NLINK | STATX_BLOCKS | STATX_CTIME, &status) != 0) {
        error = errno;
        return std::nullopt;
    }
    return of(status);
}

RemovalWalk::RemovalWalk(dev_t device, bool remove, Settings settings)
    : device_(device), remove_(remove), settings_(std::move(settings)) {}

void RemovalWalk::contents(int parentFd, const std::string& name, const std::string& shown, ino_t inode) {
    rootShown_ = shown;
    if (!enter(parentFd, name)) return;
    if (levels_.back().inode != inode) {
        clear();
        problem_ = fmt::format("{} was moved while it was being removed", shown);
        return;
    }
    while (!levels_.empty()) {
        if (settings_.stop.stop_requested()) {
            stopped_ = true;
            clear();
            return;
        }
        Level& top = levels_.back();
        if (top.pending.empty()) {
            if (!leave()) return;
            continue;
        }
        const std::string child = std::move(top.pending.back());
        top.pending.pop_back();
        visit(top.fd.get(), child);
    }
}

bool RemovalWalk::removeRoot(int parentFd, const std::string& name, const std::string& shown,
                             const Entry& root) {
    if (!remove_ || rootHoldsRest_ || stopped_) return false;
    if (rootShown_.empty()) rootShown_ = shown;
    if (::unlinkat(parentFd, name.c_str(), root.isDirectory ? AT_REMOVEDIR : 0) == 0) {
        if (root.links <= 1) deletedBytes_ += root.allocated;
        return true;
    }
    // Gone meanwhile: nothing of it is left.
    if (errno == ENOENT) return true;
    if (errno == ENOTEMPTY && settings_.changedAfter) {
        // Something was put in it after it was listed.
        ++changedEntries_;
        return false;
    }
    note("", errno);
    return false;
}

// `name` inside the deepest folder on the stack.
void RemovalWalk::visit(int dirFd, const std::string& name) {
    int error = 0;
    auto found = Entry::at(dirFd, name, error);
    if (!found) {
        if (error != ENOENT) note(name, error);
        return;
    }
    if (found->isDirectory && (found->device != device_ || found->mountRoot)) return crossingAt(name);
    if (changedSince(*found)) {
        // The look counts it; the deletion leaves it, unseen by the user.
        if (remove_) return leaveChanged();
        ++changedEntries_;
    }
    if (!remove_ && found->locked) lockedAt(name);
    if (found->isDirectory) {
        // Removed on the way back up, once its contents are gone.
        if (enter(dirFd, name) || crossing_) return;
    }
    if (removeEntry(dirFd, name, *found)) removed_.push_back(relativePath(name));
}

bool RemovalWalk::changedSince(const Entry& entry) const {
    // A folder's time changes as its entries go; a file whose other name
    // this walk deleted changed by the walk's own hand.
    return !entry.isDirectory && settings_.changedAfter && entry.changedAt > *settings_.changedAfter &&
           !unlinkedLinks_.contains({entry.device, entry.inode});
}

void RemovalWalk::leaveChanged() {
    ++changedEntries_;
    keepFoldersOnTheWay();
}

void RemovalWalk::keepFoldersOnTheWay() {
    for (auto& level : levels_) level.holdsRest = true;
    rootHoldsRest_ = true;
}

// Opens the folder `name` below `parentFd` (the deepest folder on the
// stack, if any), lists it and pushes it; false, with the problem noted,
// when it cannot be opened.
bool RemovalWalk::enter(int parentFd, const std::string& name) {
    FileDescriptor folder(::openat(parentFd, name.c_str(), folderFlags));
    struct stat st {};
    if (!folder.valid() || ::fstat(folder.get(), &st) != 0) {
        note(name, errno);
        return false;
    }
    if (st.st_dev != device_) {
        crossingAt(name);
        return false;
    }
    if (!remove_ && folderLocked(folder.get())) lockedAt(name);
    // Only the owner may change the mode, so a folder of someone else stays as it is.
    if (remove_ && settings_.makeOwnedFoldersWritable && st.st_uid == ::geteuid() &&
        (st.st_mode & S_IWUSR) == 0) {
        if (::fchmod(folder.get(), (st.st_mode & 07777) | S_IWUSR) != 0) note(name, errno);
    }
    int error = 0;
    auto names = FolderListing::namesIn(folder.get(), error);
    if (error != 0) note(name, error);
    levels_.push_back(
        Level{name, std::move(folder), st.st_dev, st.st_ino, std::move(names), removed_.size()});
    if (++openFolders_ > maximumOpenFolders) {
        levels_[levels_.size() - openFolders_].fd = FileDescriptor();
        --openFolders_;
    }
    return true;
}

// Done with the deepest folder: back to its parent, which is reopened
// through ".." when its descriptor was closed, and removes the folder
// there. False when the parent is no longer the folder the walk left (the
// tree was moved meanwhile): the walk then stops.
bool RemovalWalk::leave() {
    if (levels_.size() == 1) {
        clear();
        return true;
    }
    Level& parent = levels_[levels_.size() - 2];
    Level& top = levels_.back();
    if (!parent.fd.valid()) {
        FileDescriptor reopened(::openat(top.fd.get(), "..", folderFlags));
        struct stat st {};
        if (!reopened.valid() || ::fstat(reopened.get(), &st) != 0 || st.st_dev != parent.device ||
            st.st_ino != parent.inode) {
            levels_.pop_back();
            if (problem_.empty())
                problem_ = fmt::format("{} was moved while it was being removed", shownPath());
            rootHoldsRest_ = true;
            clear();
            return false;
        }
        parent.fd = std::move(reopened);
        ++openFolders_;
    }
    const std::string relative = relativePath();
    Level done = std::move(levels_.back());
    levels_.pop_back();
    --openFolders_;
    // A folder that keeps what was left in it stays.
    if (done.holdsRest) return true;
    Entry folder;
    folder.isDirectory = true;
    folder.device = done.device;
    folder.inode = done.inode;
    if (removeEntry(levels_.back().fd.get(), done.name, folder)) {
        // The folder now stands for everything deleted inside it.
        removed_.resize(done.removedFrom);
        removed_.push_back(relative);
    }
    return true;
}

// True when it deleted the entry.
bool RemovalWalk::removeEntry(int dirFd, const std::string& name, const Entry& entry) {
    if (!remove_) return false;
    if (::unlinkat(dirFd, name.c_str(), entry.isDirectory ? AT_REMOVEDIR : 0) == 0) {
        ++deletedEntries_;
        // A file keeps its blocks while another name holds it.
        if (entry.links <= 1) {
            deletedBytes_ += entry.allocated;
        } else {
            unlinkedLinks_.insert({entry.device, entry.inode});
        }
        if (settings_.deleted) settings_.deleted(deletedEntries_);
        return true;
    }
    if (errno == ENOTEMPTY && entry.isDirectory && settings_.changedAfter) {
        // Something was put in it after it was listed: it stays with that.
        leaveChanged();
        return false;
    }
    if (errno != ENOENT) note(name, errno);
    return false;
}

void RemovalWalk::clear() {
    levels_.clear();
    openFolders_ = 0;
}

// The path of the deepest folder on the stack relative to the folder
// walked ("" for that folder itself), and of `name` in it.
std::string RemovalWalk::relativePath() const {
    std::string relative;
    for (size_t depth = 1; depth < levels_.size(); ++depth) {
        if (!relative.empty()) relative += '/';
        relative += levels_[depth].name;
    }
    return relative;
}

std::string RemovalWalk::relativePath(const std::string& name) const {
    const std::string folder = relativePath();
    return folder.empty() ? name : folder + "/" + name;
}

// The path of the deepest folder on the stack, for messages only.
std::string RemovalWalk::shownPath() const {
    const std::string relative = relativePath();
    return relative.empty() ? rootShown_ : rootShown_ + "/" + relative;
}

// The path of `name` in the deepest folder on the stack (or of the folder
// walked, before it is on the stack).
std::string RemovalWalk::shownPath(const std::string& name) const {
    return levels_.empty() ? rootShown_ : shownPath() + "/" + name;
}

void RemovalWalk::crossingAt(const std::string& name) {
    crossing_ = true;
    keepFoldersOnTheWay();
    if (problem_.empty()) problem_ = fmt::format("{} is another file system", shownPath(name));
}

void RemovalWalk::lockedAt(const std::string& name) {
    locked_ = true;
    if (problem_.empty()) problem_ = fmt::format("{} is locked (immutable or append-only)", shownPath(name));
}

void RemovalWalk::note(const std::string& name, int error) {
    // What could not be deleted keeps the folders it is in.
    keepFoldersOnTheWay();
    if (problem_.empty())
        problem_ = fmt::format("{}: {}", shownPath(name), std::generic_category().message(error));
}

}  // namespace velmora

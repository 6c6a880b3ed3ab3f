#include "Trash/PermanentRemoval.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "CleanCommandErrors/CleanCommandExecutorError.hpp"
#include "Model/ChangedItemError.hpp"
#include "Model/Date.hpp"
#include "Model/NeverReclaimedError.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Platform/NoFollowPath.hpp"
#include "Platform/RealPath.hpp"
#include "Trash/RemovalStopped.hpp"
#include "Trash/ScannedItemMatch.hpp"
#include "Trash/TrashError.hpp"
#include "Volumes/FolderListing.hpp"

namespace velmora {

namespace {

// Descriptors one walk holds at most, however deep the tree: deeper folders
// close the oldest ones and the way back up reopens them through "..".
constexpr size_t maximumOpenFolders = 32;

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

struct Entry {
    bool isDirectory = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool mountRoot = false;
    int64_t allocated = 0;
    Date changedAt = distantPast();  // the status change time
};

std::optional<Entry> entryAt(int dirFd, const char* name, int& error) {
    struct statx st {};
    if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                STATX_TYPE | STATX_INO | STATX_BLOCKS | STATX_CTIME, &st) != 0) {
        error = errno;
        return std::nullopt;
    }
    Entry entry;
    entry.isDirectory = S_ISDIR(st.stx_mode);
    entry.device = makedev(st.stx_dev_major, st.stx_dev_minor);
    entry.inode = static_cast<ino_t>(st.stx_ino);
    // Folders count nothing, as in the index.
    entry.allocated = entry.isDirectory ? 0 : static_cast<int64_t>(st.stx_blocks) * 512;
    entry.changedAt = dateFromUnix(st.stx_ctime.tv_sec, st.stx_ctime.tv_nsec);
    entry.mountRoot = (st.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
                      (st.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    return entry;
}

std::string systemText(int error) {
    return std::generic_category().message(error);
}

// One pass over a folder's tree below `parentFd`/`name`: with `remove` false
// it only looks for other file systems, with `remove` true it deletes what it
// may. The first problem is kept in `problem`. The walk keeps its own stack
// of folders, so the depth of a tree costs memory, never the call stack or
// more than `maximumOpenFolders` descriptors. A stop request ends it between
// two entries.
class TreeWalk {
public:
    // `changedAfter`: the look counts the entries other than folders changed after it.
    TreeWalk(dev_t device, bool remove, const PermanentRemoval::Options& options,
             std::optional<Date> changedAfter = std::nullopt)
        : changedAfter_(changedAfter),
          device_(device),
          remove_(remove),
          makeWritable_(options.makeOwnedFoldersWritable),
          stop_(options.stop),
          deleted_(options.deleted) {}

    const std::string& problem() const { return problem_; }
    bool crossesFileSystem() const { return crossing_; }
    bool stopped() const { return stopped_; }
    int64_t deletedEntries() const { return deletedEntries_; }
    int64_t deletedBytes() const { return deletedBytes_; }
    int64_t changedEntries() const { return changedEntries_; }
    // What it deleted, relative to the folder walked; a folder deleted whole
    // stands for what was in it, so the list is never longer than the
    // folders on the way down hold names.
    std::vector<std::string> takeRemovedPaths() { return std::move(removed_); }

    // Walks the folder's contents; the folder itself stays. `inode`: the
    // folder's, as the caller found it; a folder that is not that one any
    // more is left alone.
    void contents(int parentFd, const std::string& name, const std::string& shown, ino_t inode) {
        rootShown_ = shown;
        if (!enter(parentFd, name)) return;
        if (levels_.back().inode != inode) {
            levels_.clear();
            openFolders_ = 0;
            problem_ = fmt::format("{} was moved while it was being removed", shown);
            return;
        }
        while (!levels_.empty()) {
            if (stop_.stop_requested()) {
                stopped_ = true;
                levels_.clear();
                openFolders_ = 0;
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

private:
    // One folder on the way down: its name in its parent, its descriptor
    // (closed while deeper folders hold the descriptors), its identity, the
    // names in it still to visit, and where what is deleted inside it
    // begins in the list of removed paths.
    struct Level {
        std::string name;
        FileDescriptor fd;
        dev_t device = 0;
        ino_t inode = 0;
        int64_t allocated = 0;
        std::vector<std::string> pending;
        size_t removedFrom = 0;
    };

    // `name` inside the deepest folder on the stack.
    void visit(int dirFd, const std::string& name) {
        int error = 0;
        auto found = entryAt(dirFd, name.c_str(), error);
        if (!found) {
            if (error != ENOENT) note(name, error);
            return;
        }
        if (found->isDirectory && (found->device != device_ || found->mountRoot)) return crossingAt(name);
        if (!remove_ && !found->isDirectory && changedAfter_ && found->changedAt > *changedAfter_)
            ++changedEntries_;
        if (found->isDirectory) {
            // Removed on the way back up, once its contents are gone.
            if (enter(dirFd, name) || crossing_) return;
        }
        if (removeEntry(dirFd, name, found->isDirectory, found->allocated))
            removed_.push_back(relativePath(name));
    }

    // Opens the folder `name` below `parentFd` (the deepest folder on the
    // stack, if any), lists it and pushes it; false, with the problem noted,
    // when it cannot be opened.
    bool enter(int parentFd, const std::string& name) {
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
        // Only the owner may change the mode, so a folder of someone else stays as it is.
        if (remove_ && makeWritable_ && st.st_uid == ::geteuid() && (st.st_mode & S_IWUSR) == 0) {
            if (::fchmod(folder.get(), (st.st_mode & 07777) | S_IWUSR) != 0) note(name, errno);
        }
        int error = 0;
        auto names = FolderListing::namesIn(folder.get(), error);
        if (error != 0) note(name, error);
        // A folder's own blocks count nothing, as in the index.
        levels_.push_back(
            Level{name, std::move(folder), st.st_dev, st.st_ino, 0, std::move(names), removed_.size()});
        if (++openFolders_ > maximumOpenFolders) {
            levels_[levels_.size() - openFolders_].fd = FileDescriptor();
            --openFolders_;
        }
        return true;
    }

    // Done with the deepest folder: back to its parent, which is reopened
    // through ".." when its descriptor was closed, and removes the folder
    // there. False when the parent is no longer the folder the walk left
    // (the tree was moved meanwhile): the walk then stops.
    bool leave() {
        if (levels_.size() == 1) {
            levels_.clear();
            openFolders_ = 0;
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
                levels_.clear();
                openFolders_ = 0;
                return false;
            }
            parent.fd = std::move(reopened);
            ++openFolders_;
        }
        const std::string relative = relativePath();
        const std::string name = std::move(top.name);
        const int64_t allocated = top.allocated;
        const size_t removedFrom = top.removedFrom;
        levels_.pop_back();
        --openFolders_;
        if (removeEntry(levels_.back().fd.get(), name, true, allocated)) {
            // The folder now stands for everything deleted inside it.
            removed_.resize(removedFrom);
            removed_.push_back(relative);
        }
        return true;
    }

    // True when it deleted the entry.
    bool removeEntry(int dirFd, const std::string& name, bool isDirectory, int64_t allocated) {
        if (!remove_) return false;
        if (::unlinkat(dirFd, name.c_str(), isDirectory ? AT_REMOVEDIR : 0) == 0) {
            ++deletedEntries_;
            deletedBytes_ += allocated;
            if (deleted_) deleted_(deletedEntries_);
            return true;
        }
        if (errno != ENOENT) note(name, errno);
        return false;
    }

    // The path of the deepest folder on the stack relative to the folder
    // walked ("" for that folder itself), and of `name` in it.
    std::string relativePath() const {
        std::string relative;
        for (size_t depth = 1; depth < levels_.size(); ++depth) {
            if (!relative.empty()) relative += '/';
            relative += levels_[depth].name;
        }
        return relative;
    }
    std::string relativePath(const std::string& name) const {
        const std::string folder = relativePath();
        return folder.empty() ? name : folder + "/" + name;
    }

    // The path of the deepest folder on the stack, for messages only.
    std::string shownPath() const {
        const std::string relative = relativePath();
        return relative.empty() ? rootShown_ : rootShown_ + "/" + relative;
    }

    // The path of `name` in the deepest folder on the stack (or of the
    // folder walked, before it is on the stack).
    std::string shownPath(const std::string& name) const {
        return levels_.empty() ? rootShown_ : shownPath() + "/" + name;
    }

    void crossingAt(const std::string& name) {
        crossing_ = true;
        if (problem_.empty()) problem_ = fmt::format("{} is another file system", shownPath(name));
    }

    void note(const std::string& name, int error) {
        if (problem_.empty()) problem_ = fmt::format("{}: {}", shownPath(name), systemText(error));
    }

    std::optional<Date> changedAfter_;
    int64_t changedEntries_ = 0;
    dev_t device_;
    bool remove_;
    bool makeWritable_;
    std::stop_token stop_;
    std::function<void(int64_t)> deleted_;
    bool stopped_ = false;
    int64_t deletedEntries_ = 0;
    int64_t deletedBytes_ = 0;
    bool crossing_ = false;
    std::vector<std::string> removed_;
    std::string problem_;
    std::string rootShown_;
    std::vector<Level> levels_;
    size_t openFolders_ = 0;
};

std::pair<std::string, std::string> split(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto slash = trimmed.rfind('/');
    if (slash == 0) return {"/", trimmed.substr(1)};
    return {trimmed.substr(0, slash), trimmed.substr(slash + 1)};
}

}  // namespace

namespace {

// The item's folder, opened once. For the item the scan found the path is
// followed as it leads (the item is then checked where it really is); for
// any other, a folder of the path replaced by a link after the plan was made
// is refused, and nothing where it points is touched.
FileDescriptor openParent(const std::string& parent, const std::string& shown, bool scanned) {
    std::string failedAt = parent;
    FileDescriptor parentFd = scanned ? FileDescriptor(::open(parent.c_str(), folderFlags & ~O_NOFOLLOW))
                                      : NoFollowPath::openFolder(parent, &failedAt);
    if (parentFd.get() >= 0) return parentFd;
    if (errno == ELOOP && !scanned) {
        throw CleanCommandExecutorError::notRemoved(
            fmt::format("Not removed: {} is a symbolic link", failedAt));
    }
    if (errno == ENOENT || errno == ENOTDIR) throw TrashError::fileMissing(shown);
    throw CleanCommandExecutorError::notRemoved(
        fmt::format("Not removed: {}: {}", parent, systemText(errno)));
}

// Entries changed after this moment were not there for the scan to show.
// Stored start times are rounded to the millisecond: one more keeps an
// entry written just before the scan began from counting.
std::optional<Date> changedAfter(const std::optional<ScannedItem>& scanned) {
    if (!scanned || !scanned->scanBegan) return std::nullopt;
    return *scanned->scanBegan + std::chrono::milliseconds(1);
}

}  // namespace

std::int64_t PermanentRemoval::remove(const std::string& path, const Options& options) {
    const std::string& shown = options.shownPath.empty() ? path : options.shownPath;
    if (!path.starts_with('/'))
        throw CleanCommandExecutorError::notRemoved("Not removed: " + shown + " is not a full path.");
    const auto [parent, name] = split(path);
    if (name.empty() || name == "." || name == "..") {
        throw CleanCommandExecutorError::notRemoved("Not removed: " + shown +
                                                    " is not an item that can be deleted.");
    }
    FileDescriptor parentFd = openParent(parent, shown, options.scanned.has_value());
    if (options.judge || options.scanned) {
        // What is deleted is what lies in this very folder: judge where it really is.
        const auto real = RealPath::ofItemIn(parentFd.get(), name);
        // Only a folder that is gone makes the item gone; one whose real path
        // cannot be read holds it still.
        if (const int error = errno; !real && error != ENOENT) {
            throw CleanCommandExecutorError::notRemoved(
                fmt::format("Not removed: {}: {}", shown, TrashError::reasonFor(error)));
        }
        if (!real) throw TrashError::fileMissing(shown);
        if (options.judge) {
            if (auto sentence = options.judge(*real)) throw NeverReclaimedError(*sentence);
        }
        if (options.scanned) {
            struct stat present {};
            if (::fstatat(parentFd.get(), name.c_str(), &present, AT_SYMLINK_NOFOLLOW) != 0 &&
                errno == ENOENT)
                throw TrashError::fileMissing(shown);
            ScannedItemMatch::require(parentFd.get(), name, *real, *options.scanned);
        }
    }
    int error = 0;
    const auto item = entryAt(parentFd.get(), name.c_str(), error);
    if (!item) {
        if (error == ENOENT) throw TrashError::fileMissing(shown);
        throw CleanCommandExecutorError::notRemoved(
            fmt::format("Not removed: {}: {}", shown, systemText(error)));
    }
    const auto after = changedAfter(options.scanned);
    int64_t deleted = item->allocated;
    if (item->isDirectory) {
        if (item->mountRoot) {
            throw CleanCommandExecutorError::notRemoved(
                fmt::format("Not removed: {} is another file system", shown));
        }
        // A look first, so a folder with a mount inside, or with entries the
        // user could not review, loses nothing.
        TreeWalk look(item->device, false, options, after);
        look.contents(parentFd.get(), name, shown, item->inode);
        if (look.stopped()) throw RemovalStopped(shown, 0, 0);
        if (look.crossesFileSystem())
            throw CleanCommandExecutorError::notRemoved("Not removed: " + look.problem());
        if (look.changedEntries() > 0) throw ChangedItemError::entriesChanged(look.changedEntries());
        TreeWalk removal(item->device, true, options);
        removal.contents(parentFd.get(), name, shown, item->inode);
        if (removal.stopped()) {
            throw RemovalStopped(shown, removal.deletedEntries(), removal.deletedBytes(),
                                 removal.takeRemovedPaths());
        }
        if (!removal.problem().empty()) {
            throw CleanCommandExecutorError::notRemoved("Not everything was removed: " + removal.problem());
        }
        deleted = removal.deletedBytes();
    } else if (after && item->changedAt > *after) {
        throw ChangedItemError::entriesChanged(1);
    }
    if (::unlinkat(parentFd.get(), name.c_str(), item->isDirectory ? AT_REMOVEDIR : 0) != 0) {
        if (errno == ENOENT) throw TrashError::fileMissing(shown);
        throw CleanCommandExecutorError::notRemoved(
            fmt::format("Not everything was removed: {}: {}", shown, systemText(errno)));
    }
    return deleted;
}

}  // namespace velmora

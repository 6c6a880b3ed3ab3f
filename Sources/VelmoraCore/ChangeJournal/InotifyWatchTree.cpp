/*
 * Turns the event queue of one inotify descriptor into recorded changes and keeps the set of
 * watched folders in step with the disk. addRoot seeds the watches; readPending then drains the
 * queue and passes each event to handle, which finds the folder by its descriptor and adds,
 * renames or forgets subtrees. Two maps mirror each other, paths_ from descriptor to path and wds_
 * from path to descriptor, and must be changed together. A move-from half waits in pendingMoves_,
 * across reads if need be, until its other half arrives or finishMoves settles it. Nothing here
 * locks, so calls must not overlap.
 */
#include "ChangeJournal/InotifyWatchTree.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "ChangeJournal/FileEventHistory.hpp"
#include "Model/Logger.hpp"
#include "Platform/PathWithin.hpp"

namespace velmora {

namespace {

// IN_ONLYDIR and IN_DONT_FOLLOW make the add fail when a folder has meanwhile been replaced by a
// file or a symbolic link. IN_EXCL_UNLINK silences children that are already unlinked but still
// held open.
constexpr std::uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM |
                                     IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR |
                                     IN_DONT_FOLLOW | IN_EXCL_UNLINK;

// The root folder needs its own case: "/" and "etc" must give "/etc", since "//etc" would be a
// different key in the path maps.
std::string join(const std::string& folder, const char* name) {
    if (folder == "/") return "/" + std::string(name);
    return folder + "/" + name;
}

std::uint32_t kindOf(bool isDirectory) {
    return isDirectory ? FileEventFlag::itemIsDir : FileEventFlag::itemIsFile;
}

// The lost-events change of a folder that has no watch.
InotifyWatchTree::Change lost(const std::string& path) {
    return {path, FileEventFlag::mustScanSubDirs};
}

}  // namespace

InotifyWatchTree::InotifyWatchTree(std::vector<std::string> excluded, std::stop_token stop)
    : excluded_(std::move(excluded)), stop_(std::move(stop)) {
    // Non-blocking, because readPending reads until the queue is empty and would otherwise hang on
    // its last read.
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "inotify_init1");
}

InotifyWatchTree::~InotifyWatchTree() {
    if (fd_ >= 0) ::close(fd_);
}

bool InotifyWatchTree::isExcluded(const std::string& path) const {
    return std::any_of(excluded_.begin(), excluded_.end(),
                       [&](const std::string& e) { return PathWithin::atOrInside(path, e); });
}

bool InotifyWatchTree::addRoot(const std::string& root, std::vector<Change>& out) {
    struct stat st {};
    if (isExcluded(root) || ::stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    // The watch comes before the listing in addTree, so a folder made between the two steps still
    // raises an event.
    if (addWatch(root, st.st_dev, out) < 0) {
        // A refused root is no part of the tree, so the entry addWatch may have made is taken
        // back. The lost change stays in `out`.
        unwatched_.erase(root);
        return false;
    }
    roots_.insert(root);
    // What already exists below a new root is not a change, hence no announcing.
    addTree(root, st.st_dev, false, out);
    return true;
}

// Each dropped watch makes the kernel queue an IN_IGNORED. By the time it is read, paths_ no
// longer knows the descriptor and handle skips it.
void InotifyWatchTree::removeRoot(const std::string& root) {
    roots_.erase(root);
    forgetTree(root, true);
}

int InotifyWatchTree::addWatch(const std::string& path, dev_t device, std::vector<Change>& out) {
    const int wd = ::inotify_add_watch(fd_, path.c_str(), kWatchMask);
    if (wd < 0) {
        // A folder that is already gone is reported by its parent's watch.
        if (errno != ENOENT && errno != ENOTDIR) {
            if (errno == ENOSPC && !watchLimitReported_) {
                watchLimitReported_ = true;
                Logger::scan().warning(
                    "change journal: the user's inotify watch limit is reached "
                    "(fs.inotify.max_user_watches); folders beyond it are read in full on rescans");
            }
            unwatched_.insert(path);
            out.push_back(lost(path));
        }
        return -1;
    }
    // The kernel returns the same descriptor for a folder it already watches, even under another
    // path. If 7 stood for /a/x and now comes back for /a/y, the /a/x entry must go, unless that
    // path has since been given to another descriptor.
    if (auto old = paths_.find(wd); old != paths_.end() && old->second.path != path) {
        if (auto it = wds_.find(old->second.path); it != wds_.end() && it->second == wd) wds_.erase(it);
    }
    paths_[wd] = Watch{path, device};
    wds_[path] = wd;
    unwatched_.erase(path);
    return wd;
}

// Walks with an explicit stack, so deep trees cost no call depth. The caller must already have
// watched `top`; the folders below it are watched here, each before it is opened. With `announce`
// set, every entry found is reported as created.
void InotifyWatchTree::addTree(const std::string& top, dev_t device, bool announce,
                               std::vector<Change>& out) {
    std::vector<std::string> folders{top};
    while (!folders.empty() && !stop_.stop_requested()) {
        const std::string folder = std::move(folders.back());
        folders.pop_back();
        if (folder != top && addWatch(folder, device, out) < 0) continue;
        const int dirfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (dirfd < 0) {
            if (errno != ENOENT && errno != ENOTDIR) {
                // The watch exists but the contents cannot be listed, so subfolders stay unknown.
                // Listing the folder as unwatched lets a later attribute change trigger a new
                // walk.
                unwatched_.insert(folder);
                out.push_back(lost(folder));
            }
            continue;
        }
        DIR* dir = ::fdopendir(dirfd);
        if (dir == nullptr) {
            ::close(dirfd);
            continue;
        }
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            const std::string path = join(folder, entry->d_name);
            if (isExcluded(path)) continue;
            bool isDirectory = entry->d_type == DT_DIR;
            bool descend = isDirectory;
            // Even a known directory needs the stat, for its device number. DT_UNKNOWN comes from
            // file systems that give no entry types.
            if (entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN) {
                struct stat st {};
                if (::fstatat(dirfd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
                isDirectory = S_ISDIR(st.st_mode);
                // Another volume's root is an entry here but is never entered.
                descend = isDirectory && st.st_dev == device;
            }
            if (announce) out.push_back({path, FileEventFlag::itemCreated | kindOf(isDirectory)});
            if (descend) folders.push_back(path);
        }
        ::closedir(dir);
    }
}

// Kernel watches follow the folder itself, not its name, so a move needs only new paths in the
// maps. Moving /a/x to /b/y turns /a/x/sub into "/b/y" plus "/sub".
void InotifyWatchTree::renameTree(const std::string& from, const std::string& to) {
    // Collected first, since erasing and inserting while iterating over wds_ could invalidate the
    // iterator.
    std::vector<std::pair<std::string, int>> moved;
    for (const auto& [path, wd] : wds_) {
        if (PathWithin::atOrInside(path, from)) moved.emplace_back(path, wd);
    }
    for (const auto& [path, wd] : moved) {
        const std::string renamed = to + path.substr(from.size());
        wds_.erase(path);
        wds_[renamed] = wd;
        paths_[wd].path = renamed;
    }
    std::vector<std::string> stale;
    for (const auto& path : unwatched_) {
        if (PathWithin::atOrInside(path, from)) stale.push_back(path);
    }
    for (const auto& path : stale) {
        unwatched_.erase(path);
        unwatched_.insert(to + path.substr(from.size()));
    }
}

// `removeWatches` is for folders that live on elsewhere and would keep sending events. For deleted
// folders the kernel drops the watches itself.
void InotifyWatchTree::forgetTree(const std::string& path, bool removeWatches) {
    for (auto it = wds_.begin(); it != wds_.end();) {
        if (!PathWithin::atOrInside(it->first, path)) {
            ++it;
            continue;
        }
        if (removeWatches) ::inotify_rm_watch(fd_, it->second);
        paths_.erase(it->second);
        it = wds_.erase(it);
    }
    for (auto it = unwatched_.begin(); it != unwatched_.end();) {
        it = PathWithin::atOrInside(*it, path) ? unwatched_.erase(it) : std::next(it);
    }
}

void InotifyWatchTree::readPending(std::vector<Change>& out, bool& overflowed) {
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        for (ssize_t offset = 0; offset < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            // Records vary in size: the fixed part is followed by `len` bytes of padded name. With
            // a 16-byte header and a 16-byte name field the next record starts 32 bytes on.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // An overflow record belongs to no watch, so it can only be flagged as a whole; the
            // events around it are still handled.
            if (event->mask & IN_Q_OVERFLOW) {
                overflowed = true;
                continue;
            }
            handle(event->wd, event->mask, event->cookie, event->len > 0 ? event->name : nullptr, out);
        }
    }
}

void InotifyWatchTree::handle(int wd, std::uint32_t mask, std::uint32_t cookie, const char* name,
                              std::vector<Change>& out) {
    const auto found = paths_.find(wd);
    if (found == paths_.end()) return;
    // A copy, because the branches below erase map entries and go on using the path.
    const Watch watch = found->second;
    // Watches dropped by forgetTree no longer get this far, so here the kernel ended the watch
    // itself, as on an unmount.
    if (mask & IN_IGNORED) {
        // The path may by now belong to a newer watch, for instance after a folder was renamed
        // over an empty one; only an entry with this descriptor is removed.
        if (auto it = wds_.find(watch.path); it != wds_.end() && it->second == wd) wds_.erase(it);
        paths_.erase(found);
        if (roots_.erase(watch.path) > 0) lostRoots_.push_back(watch.path);
        return;
    }
    if (name == nullptr || *name == '\0') {
        // Events of a folder about itself; its parent's watch reports them,
        // except for a root, whose parent is not watched.
        if (!roots_.contains(watch.path) || !(mask & (IN_DELETE_SELF | IN_MOVE_SELF))) return;
        const std::uint32_t what =
            (mask & IN_DELETE_SELF) ? FileEventFlag::itemRemoved : FileEventFlag::itemRenamed;
        out.push_back({watch.path, what | FileEventFlag::itemIsDir});
        roots_.erase(watch.path);
        lostRoots_.push_back(watch.path);
        // A moved root is still watched at its new place and must be released; a deleted one has
        // no watch left.
        forgetTree(watch.path, (mask & IN_MOVE_SELF) != 0);
        return;
    }
    const std::string path = join(watch.path, name);
    if (isExcluded(path)) return;
    const bool isDirectory = (mask & IN_ISDIR) != 0;
    const std::uint32_t kind = kindOf(isDirectory);
    if (mask & IN_CREATE) {
        out.push_back({path, FileEventFlag::itemCreated | kind});
        // After a quick "mkdir -p a/b/c" the kernel may report only a; b and c are then found by
        // the walk. A folder made during the walk can be reported twice, but is not missed.
        if (isDirectory && addWatch(path, watch.device, out) >= 0) addTree(path, watch.device, true, out);
    }
    if (mask & IN_DELETE) {
        out.push_back({path, FileEventFlag::itemRemoved | kind});
        if (isDirectory) forgetTree(path, false);
    }
    if (mask & IN_MODIFY) out.push_back({path, FileEventFlag::itemModified | kind});
    if (mask & IN_ATTRIB) {
        out.push_back({path, FileEventFlag::itemInodeMetaMod | kind});
        // A folder that could not be watched may have become readable.
        if (isDirectory && unwatched_.contains(path) && addWatch(path, watch.device, out) >= 0) {
            // The contents were never listed before, so they are announced as created however old
            // they are.
            addTree(path, watch.device, true, out);
        }
    }
    if (mask & IN_MOVED_FROM) pendingMoves_.push_back({cookie, path, isDirectory});
    if (mask & IN_MOVED_TO) {
        const auto pair = std::find_if(pendingMoves_.begin(), pendingMoves_.end(),
                                       [&](const PendingMove& m) { return m.cookie == cookie; });
        if (pair != pendingMoves_.end()) {
            out.push_back({pair->path, FileEventFlag::itemRenamed | kind});
            out.push_back({path, FileEventFlag::itemRenamed | kind});
            // The watches stay in force, so no new walk is needed.
            if (isDirectory) renameTree(pair->path, path);
            pendingMoves_.erase(pair);
        } else {
            out.push_back({path, FileEventFlag::itemRenamed | kind});
            // Moved in from an unwatched or excluded place: nothing below it has a watch yet.
            if (isDirectory && addWatch(path, watch.device, out) >= 0) addTree(path, watch.device, true, out);
        }
    }
}

// Should be called only after the other halves have had time to arrive. A move-to read later finds
// no partner and is treated as an arrival from outside, which costs a new walk of the folder.
void InotifyWatchTree::finishMoves(std::vector<Change>& out) {
    for (const PendingMove& move : pendingMoves_) {
        out.push_back({move.path, FileEventFlag::itemRenamed | kindOf(move.isDirectory)});
        if (move.isDirectory) forgetTree(move.path, true);
    }
    pendingMoves_.clear();
}

std::vector<std::string> InotifyWatchTree::takeLostRoots() {
    return std::exchange(lostRoots_, {});
}

}  // namespace velmora

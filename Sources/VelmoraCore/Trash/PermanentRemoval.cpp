#include "Trash/PermanentRemoval.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "Model/CleanCommandExecutorError.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Trash/TrashError.hpp"

namespace velmora {

namespace {

struct Entry {
    bool isDirectory = false;
    dev_t device = 0;
    bool mountRoot = false;
};

std::optional<Entry> entryAt(int dirFd, const char* name, int& error) {
    struct statx st {};
    if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &st) != 0) {
        error = errno;
        return std::nullopt;
    }
    Entry entry;
    entry.isDirectory = S_ISDIR(st.stx_mode);
    entry.device = makedev(st.stx_dev_major, st.stx_dev_minor);
    entry.mountRoot = (st.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
                      (st.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    return entry;
}

std::string systemText(int error) {
    return std::generic_category().message(error);
}

// One pass over a folder's tree below `dirFd`/`name`: with `remove` false it
// only looks for other file systems, with `remove` true it deletes what it
// may. The first problem is kept in `problem`.
class TreeWalk {
public:
    TreeWalk(dev_t device, bool remove) : device_(device), remove_(remove) {}

    const std::string& problem() const { return problem_; }
    bool crossesFileSystem() const { return crossing_; }

    void contents(int parentFd, const std::string& name, const std::string& shown) {
        FileDescriptor folder(
            ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (folder.get() < 0) return note(shown, errno);
        int listFd = ::dup(folder.get());
        if (listFd < 0) return note(shown, errno);
        DIR* listing = ::fdopendir(listFd);
        if (listing == nullptr) {
            ::close(listFd);
            return note(shown, errno);
        }
        std::vector<std::string> names;
        errno = 0;
        while (dirent* item = ::readdir(listing)) {
            std::string child = item->d_name;
            if (child != "." && child != "..") names.push_back(std::move(child));
        }
        if (errno != 0) note(shown, errno);
        ::closedir(listing);
        for (const auto& child : names) entry(folder.get(), child, shown + "/" + child);
    }

private:
    void entry(int dirFd, const std::string& name, const std::string& shown) {
        int error = 0;
        auto found = entryAt(dirFd, name.c_str(), error);
        if (!found) {
            if (error != ENOENT) note(shown, error);
            return;
        }
        if (found->isDirectory && (found->device != device_ || found->mountRoot)) {
            crossing_ = true;
            if (problem_.empty()) problem_ = fmt::format("{} is another file system", shown);
            return;
        }
        if (found->isDirectory) contents(dirFd, name, shown);
        if (!remove_) return;
        if (::unlinkat(dirFd, name.c_str(), found->isDirectory ? AT_REMOVEDIR : 0) != 0 && errno != ENOENT) {
            note(shown, errno);
        }
    }

    void note(const std::string& shown, int error) {
        if (problem_.empty()) problem_ = fmt::format("{}: {}", shown, systemText(error));
    }

    dev_t device_;
    bool remove_;
    bool crossing_ = false;
    std::string problem_;
};

std::pair<std::string, std::string> split(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto slash = trimmed.rfind('/');
    if (slash == 0) return {"/", trimmed.substr(1)};
    return {trimmed.substr(0, slash), trimmed.substr(slash + 1)};
}

}  // namespace

void PermanentRemoval::remove(const std::string& path) {
    if (!path.starts_with('/')) throw CleanCommandExecutorError::notRemoved("Not removed: " + path + " is not a full path.");
    const auto [parent, name] = split(path);
    if (name.empty() || name == "." || name == "..") {
        throw CleanCommandExecutorError::notRemoved("Not removed: " + path + " is not an item that can be deleted.");
    }
    FileDescriptor parentFd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parentFd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) throw TrashError::fileMissing(path);
        throw CleanCommandExecutorError::notRemoved(fmt::format("Not removed: {}: {}", parent, systemText(errno)));
    }
    int error = 0;
    const auto item = entryAt(parentFd.get(), name.c_str(), error);
    if (!item) {
        if (error == ENOENT) throw TrashError::fileMissing(path);
        throw CleanCommandExecutorError::notRemoved(fmt::format("Not removed: {}: {}", path, systemText(error)));
    }
    if (item->isDirectory) {
        if (item->mountRoot) {
            throw CleanCommandExecutorError::notRemoved(
                fmt::format("Not removed: {} is another file system", path));
        }
        // A look first, so a folder with a mount inside loses nothing.
        TreeWalk look(item->device, false);
        look.contents(parentFd.get(), name, path);
        if (look.crossesFileSystem()) throw CleanCommandExecutorError::notRemoved("Not removed: " + look.problem());
        TreeWalk removal(item->device, true);
        removal.contents(parentFd.get(), name, path);
        if (!removal.problem().empty()) {
            throw CleanCommandExecutorError::notRemoved("Not everything was removed: " + removal.problem());
        }
    }
    if (::unlinkat(parentFd.get(), name.c_str(), item->isDirectory ? AT_REMOVEDIR : 0) != 0) {
        if (errno == ENOENT) throw TrashError::fileMissing(path);
        throw CleanCommandExecutorError::notRemoved(
            fmt::format("Not everything was removed: {}: {}", path, systemText(errno)));
    }
}

}  // namespace velmora

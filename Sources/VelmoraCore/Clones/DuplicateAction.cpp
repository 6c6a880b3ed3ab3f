#include "Clones/DuplicateAction.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "Clones/DuplicateActionError.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Platform/NoFollowPath.hpp"
#include "Trash/TrashError.hpp"
#include "Trash/TrashInfoFile.hpp"
#include "Trash/VelmoraTrashMatcher.hpp"

namespace velmora {

namespace {

std::string systemText(int error) {
    return std::generic_category().message(error) + ".";
}

bool sameContents(int dirFd, const std::string& name, const std::string& trashed) {
    FileDescriptor a(openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    FileDescriptor b(open(trashed.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (a.get() < 0 || b.get() < 0) return false;
    char left[65536];
    char right[65536];
    for (;;) {
        const ssize_t n = read(a.get(), left, sizeof left);
        if (n < 0) return false;
        ssize_t got = 0;
        while (got < n) {
            const ssize_t m = read(b.get(), right + got, static_cast<size_t>(n - got));
            if (m <= 0) return false;
            got += m;
        }
        if (std::memcmp(left, right, static_cast<size_t>(n)) != 0) return false;
        if (n == 0) return read(b.get(), right, 1) == 0;
    }
}

// Failed draws of random bytes tolerated before the put-back gives up.
constexpr int maximumFailedDraws = 16;

std::string hiddenName() {
    unsigned char bytes[8] = {};
    size_t got = 0;
    int failedDraws = 0;
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n > 0) {
            got += static_cast<size_t>(n);
        } else if (++failedDraws >= maximumFailedDraws) {
            // The put-back swaps the copy into place under this name: without one, that step fails.
            throw DuplicateActionError::failed(DuplicateCloneStep::swap,
                                               "No random bytes could be drawn: " + systemText(errno));
        }
    }
    std::string name = ".velmora-putback-";
    for (unsigned char b : bytes) name += fmt::format("{:02x}", b);
    return name;
}

void removeInfoFile(const std::string& trashed) {
    if (const auto info = TrashInfoFile::infoPath(trashed)) unlink(info->c_str());
}

}  // namespace

std::string DuplicateAction::trash(const std::string& copy, const std::string& kept, TrashClient& trashClient) {
    struct stat copyStat {};
    if (::lstat(copy.c_str(), &copyStat) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) throw TrashError::fileMissing(copy);
        throw DuplicateActionError::failed(DuplicateCloneStep::trash, systemText(errno));
    }
    if (!S_ISREG(copyStat.st_mode)) throw DuplicateActionError::refused("The copy is no longer a regular file.");
    struct stat keptStat {};
    if (::lstat(kept.c_str(), &keptStat) != 0 || !S_ISREG(keptStat.st_mode)) {
        throw DuplicateActionError::refused("The copy that stays is gone.");
    }
    if (copyStat.st_dev == keptStat.st_dev && copyStat.st_ino == keptStat.st_ino) {
        throw DuplicateActionError::refused("The copy and the copy that stays are the same file.");
    }
    const auto moved = trashClient.recycle({copy});
    const auto found = moved.find(copy);
    return found != moved.end() ? found->second : copy;
}

void DuplicateAction::undoClone(const std::string& path, const std::string& trashURL,
                                TrashClient& trashClient) {
    const std::string trashed = VelmoraTrashMatcher::standardizedPath(trashURL).value_or(trashURL);
    const std::string target = VelmoraTrashMatcher::standardizedPath(path).value_or(path);
    struct stat copy {};
    if (lstat(trashed.c_str(), &copy) != 0) throw DuplicateActionError::refused("No longer in the Trash.");
    const auto slash = target.rfind('/');
    if (slash == std::string::npos || slash + 1 >= target.size()) {
        throw DuplicateActionError::refused("Something else is at this path.");
    }
    const std::string folder = slash == 0 ? "/" : target.substr(0, slash);
    const std::string name = target.substr(slash + 1);

    // Never through a link: a folder of the path replaced by a link since the
    // clone was made is refused, and nothing where it points is touched.
    FileDescriptor dir = NoFollowPath::openFolder(folder);
    if (dir.get() < 0) {
        if (errno == ELOOP) throw DuplicateActionError::refused("The folder is now a symbolic link.");
        if (errno == ENOENT || errno == ENOTDIR) throw DuplicateActionError::refused("The folder is gone.");
        throw DuplicateActionError::changed("The folder could not be read.");
    }
    struct stat clone {};
    if (fstatat(dir.get(), name.c_str(), &clone, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) throw DuplicateActionError::changed("The folder could not be read.");
        if (renameat2(AT_FDCWD, trashed.c_str(), dir.get(), name.c_str(), RENAME_NOREPLACE) != 0) {
            throw DuplicateActionError::changed(systemText(errno));
        }
        removeInfoFile(trashed);
        return;
    }
    if (!S_ISREG(clone.st_mode) || clone.st_nlink != 1) {
        throw DuplicateActionError::refused("Something else is at this path.");
    }
    if (!S_ISREG(copy.st_mode) || copy.st_size != clone.st_size ||
        (copy.st_mode & 07777) != (clone.st_mode & 07777) || copy.st_mtim.tv_sec != clone.st_mtim.tv_sec ||
        copy.st_mtim.tv_nsec != clone.st_mtim.tv_nsec || !sameContents(dir.get(), name, trashed)) {
        throw DuplicateActionError::changed("Changed since it was replaced.");
    }

    const std::string hidden = hiddenName();
    if (renameat2(AT_FDCWD, trashed.c_str(), dir.get(), hidden.c_str(), RENAME_NOREPLACE) != 0) {
        throw DuplicateActionError::changed(systemText(errno));
    }
    if (renameat2(dir.get(), hidden.c_str(), dir.get(), name.c_str(), RENAME_EXCHANGE) != 0) {
        const int error = errno;
        renameat2(dir.get(), hidden.c_str(), AT_FDCWD, trashed.c_str(), RENAME_NOREPLACE);
        throw DuplicateActionError::changed(systemText(error));
    }
    removeInfoFile(trashed);
    try {
        trashClient.recycle({(folder == "/" ? "" : folder) + "/" + hidden});
    } catch (...) {
        // The original is back; a clone left under the hidden name costs only space.
    }
}

}  // namespace velmora

#include "CleanCommands/TrashRestorer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "CleanCommands/TrashRestoreError.hpp"
#include "Clones/DuplicateAction.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Platform/NoFollowPath.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "Trash/TrashInfoFile.hpp"
#include "Trash/VelmoraTrashMatcher.hpp"

namespace velmora::TrashRestorer {

void restore(const VelmoraTrashedItem& item, TrashClient& trashClient, const FileExistence& fileExists,
             const ClonePutBack& clonePutBack) {
    const auto trashed = VelmoraTrashMatcher::standardizedPath(item.trashedURL);
    const auto original = VelmoraTrashMatcher::standardizedPath(item.originalURL);
    if (!trashed || !PlatformPathRules::system().isInTrash(*trashed)) {
        throw TrashRestoreError(TrashRestoreError::Kind::notInTrash);
    }
    if (!fileExists.exists(*trashed)) throw TrashRestoreError(TrashRestoreError::Kind::trashedItemMissing);
    if (!original || *original == "/") throw TrashRestoreError(TrashRestoreError::Kind::originalOccupied);
    if (item.isCloneSwap) {
        if (clonePutBack) {
            clonePutBack(*original, *trashed, trashClient);
        } else {
            DuplicateAction::undoClone(*original, *trashed, trashClient);
        }
        return;
    }
    if (fileExists.exists(*original)) throw TrashRestoreError(TrashRestoreError::Kind::originalOccupied);

    // Through folder descriptors opened without following links, the missing
    // ones made on the way: a folder swapped for a link since the check is
    // refused (ELOOP), and nothing moves to where the link points.
    const std::filesystem::path target(*original);
    const std::string name = target.filename().string();
    const FileDescriptor folder = NoFollowPath::openOrMakeFolder(target.parent_path().string());
    if (!folder.valid())
        throw std::system_error(errno, std::generic_category(), "Could not put back " + *original);
    if (renameat2(AT_FDCWD, trashed->c_str(), folder.get(), name.c_str(), RENAME_NOREPLACE) != 0) {
        const int error = errno;
        if (error == EEXIST) throw TrashRestoreError(TrashRestoreError::Kind::originalOccupied);
        // Emptied since the check (another tool, or our own emptying, took it):
        // the item is gone, not half back.
        struct stat info {};
        if (error == ENOENT && lstat(trashed->c_str(), &info) != 0 && errno == ENOENT) {
            throw TrashRestoreError(TrashRestoreError::Kind::trashedItemMissing);
        }
        errno = error;
        throw std::system_error(errno, std::generic_category(), "Could not put back " + *original);
    }
    // Other trash tools list what has an info file: the item is no longer theirs to show.
    if (const auto info = TrashInfoFile::infoPath(*trashed)) unlink(info->c_str());
}

}  // namespace velmora::TrashRestorer

// The two ways back from a clone swap: putting back a copy that an unfinished
// swap left at a hidden name, and undoing a finished swap from the Trash.
// Both re-check everything on disk, work through a descriptor of the folder
// and never destroy a file: what is replaced goes to the Trash.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Clones/DuplicateAction.hpp"
#include "Clones/DuplicateActionError.hpp"
#include "Clones/DuplicateHasher.hpp"
#include "Clones/DuplicateTempName.hpp"
#include "Clones/FileMetadata.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Platform/NoFollowPath.hpp"
#include "Trash/TrashError.hpp"
#include "Trash/TrashInfoFile.hpp"
#include "Trash/VelmoraTrashMatcher.hpp"

namespace velmora {

namespace {

// Must be called right after the failing call, since any later system call can overwrite errno.
std::string systemText() {
    return std::strerror(errno);
}

struct Split {
    std::string folder;
    std::string name;
};

// "/a/b" gives "/a" and "b", "/a" gives "/" and "a", and a bare name gets the folder ".". A
// trailing slash leaves the name empty, which undoClone rejects.
Split split(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Treats the root apart so that "/" and "a" give "/a" and not "//a".
std::string joinedPath(const std::string& folder, const std::string& name) {
    return (folder == "/" ? "" : folder) + "/" + name;
}

// Any failure gives an empty result, not just a missing name. Callers that take it for a free
// place therefore rename with RENAME_NOREPLACE, which fails if something is there after all. A
// symbolic link is reported as a link.
std::optional<struct stat> entry(int dirFd, const std::string& name) {
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return st;
}

// Whether the file at `path` holds the same bytes as the one at `other`.
bool sameBytes(const std::string& path, const std::string& other) {
    const FileDescriptor fd = DuplicateHasher::open(path);
    return DuplicateHasher::compare(fd.get(), path, other);
}

// Swallows only DuplicateActionError; any other exception still reaches the caller.
std::optional<FileMetadata> readableMetadata(const std::string& path) {
    try {
        return FileMetadata::read(FileMetadata::Target::atPath(path));
    } catch (const DuplicateActionError&) {
        return std::nullopt;
    }
}

// Other trash tools list what has an info file: an item that left the Trash
// is no longer theirs to show.
void removeInfoFile(const std::string& trashed) {
    if (const auto info = TrashInfoFile::infoPath(trashed)) ::unlink(info->c_str());
}

}  // namespace

// If the real name is free, one rename finishes the job. If it is taken, the file there must hold
// the same bytes; the two names are then exchanged and the replaced file goes to the Trash from
// the hidden name.
std::optional<std::string> DuplicateAction::restore(const std::string& leftover,
                                                    const std::string& realPath) {
    const auto [folder, leftoverName] = split(leftover);
    const auto [realFolder, plainName] = split(realPath);
    const auto realName = DuplicateTempName::realName(leftoverName);
    // The hidden name must decode to exactly the plain name and both paths must share a folder, so
    // a mismatched pair cannot move one file over another's place.
    if (realFolder != folder || !realName || *realName != plainName) {
        throw DuplicateActionError::refused("Not a leftover of this file");
    }
    struct stat left {};
    if (::lstat(leftover.c_str(), &left) != 0) throw TrashError::fileMissing(leftover);
    // The leftover must be a regular file of this user with a single name; anything else at a
    // matching hidden name is left alone.
    if (!S_ISREG(left.st_mode) || left.st_uid != ::geteuid() || left.st_nlink != 1) {
        throw DuplicateActionError::refused("Not a leftover Velmora made");
    }
    // The renames below go through this descriptor, so they stay in this folder even if its path
    // is later pointed elsewhere. O_NOFOLLOW rejects a link in the last component only.
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir.valid()) throw DuplicateActionError::changed("The folder could not be opened");
    struct stat folderStat {};
    if (::fstat(dir.get(), &folderStat) != 0)
        throw DuplicateActionError::changed("The folder could not be read");
    if (auto reason = unsafeFolder(folderStat)) throw DuplicateActionError::refused(*reason);
    // One snapshot serves both questions: who holds the leftover, and further down who holds the
    // file at the real path.
    const auto uses = environment_.openFiles->snapshot();
    if (auto process = environment_.rules->holder(leftover, uses, environment_.ownPid)) {
        throw DuplicateActionError::changed("In use by " + *process);
    }

    const auto there = entry(dir.get(), plainName);
    if (!there) {
        // RENAME_NOREPLACE makes the kernel fail the call if a file took the name after the
        // lookup, instead of overwriting it.
        if (::renameat2(dir.get(), leftoverName.c_str(), dir.get(), plainName.c_str(), RENAME_NOREPLACE) !=
            0) {
            throw DuplicateActionError::changed(systemText());
        }
        return std::nullopt;
    }
    if (!S_ISREG(there->st_mode) || there->st_nlink != 1) {
        throw DuplicateActionError::refused("Something else is at " + plainName);
    }
    if (auto process = environment_.rules->holder(realPath, uses, environment_.ownPid)) {
        throw DuplicateActionError::changed("In use by " + *process);
    }
    // Different bytes mean the file at the real name is not a mere duplicate of the leftover, so
    // it must not be moved away.
    if (!sameBytes(leftover, realPath)) {
        throw DuplicateActionError::refused("The file at " + plainName + " holds other bytes");
    }
    // The exchange is atomic: the real name holds one file or the other at any moment. Afterwards
    // the replaced file sits at the hidden name.
    if (::renameat2(dir.get(), leftoverName.c_str(), dir.get(), plainName.c_str(), RENAME_EXCHANGE) != 0) {
        throw DuplicateActionError::changed(systemText());
    }
    const auto swapped = entry(dir.get(), leftoverName);
    // If the leftover was inode 10 and the file at the real name 20, the hidden name must now show
    // 20. Another number means a different file got in between, and it must not go to the Trash.
    if (!swapped || swapped->st_ino != there->st_ino) {
        throw DuplicateActionError::rollbackIncomplete(
            plainName + " is back, but the file it replaced moved; check " + folder + ".");
    }
    const std::string replaced = joinedPath(folder, leftoverName);
    std::map<std::string, std::string> moved;
    try {
        // recycle works by path, after the swap. If it throws, the names are exchanged back so
        // that both files stand where they began, and the error may be retried.
        moved = trashClient_.recycle({replaced});
    } catch (const std::exception& error) {
        ::renameat2(dir.get(), leftoverName.c_str(), dir.get(), plainName.c_str(), RENAME_EXCHANGE);
        throw DuplicateActionError::changed(error.what());
    }
    const auto found = moved.find(replaced);
    return found != moved.end() ? found->second : replaced;
}

// Brings the copy back by a plain move if its place is empty. Otherwise it proves that the clone
// is unchanged, moves the copy to a hidden name beside it, exchanges the two and recycles the
// clone.
void DuplicateAction::undoClone(const std::string& path, const std::string& trashURL,
                                TrashClient& trashClient) {
    const std::string trashed = VelmoraTrashMatcher::standardizedPath(trashURL).value_or(trashURL);
    const std::string target = VelmoraTrashMatcher::standardizedPath(path).value_or(path);
    struct stat copy {};
    if (::lstat(trashed.c_str(), &copy) != 0) throw DuplicateActionError::changed("No longer in the Trash.");
    const auto [folder, name] = split(target);
    if (name.empty()) throw DuplicateActionError::changed("Something else is at this path.");

    // Never through a link: a folder of the path replaced by a link since the
    // clone was made is refused, and nothing where it points is touched.
    const FileDescriptor dir = NoFollowPath::openFolder(folder);
    if (!dir.valid()) {
        // errno tells the two cases apart: a link is a refusal and final, while a folder that
        // cannot be opened for another reason may be retried.
        if (errno == ELOOP) throw DuplicateActionError::refused("The folder is now a symbolic link.");
        throw DuplicateActionError::changed("The folder is gone.");
    }
    struct stat folderStat {};
    if (::fstat(dir.get(), &folderStat) != 0)
        throw DuplicateActionError::changed("The folder could not be read.");
    if (auto reason = unsafeFolder(folderStat)) throw DuplicateActionError::refused(*reason);

    const auto clone = entry(dir.get(), name);
    if (!clone) {
        // A rename cannot cross file systems, so a Trash on another one ends here with `changed`
        // and the copy stays where it is.
        if (::renameat2(AT_FDCWD, trashed.c_str(), dir.get(), name.c_str(), RENAME_NOREPLACE) != 0) {
            throw DuplicateActionError::changed(systemText());
        }
        removeInfoFile(trashed);
        return;
    }
    if (!S_ISREG(clone->st_mode) || clone->st_nlink != 1) {
        throw DuplicateActionError::changed("Something else is at this path.");
    }
    const std::string clonePath = joinedPath(folder, name);
    // Edits made to the clone since the swap would vanish from this path with it, so its bytes
    // must still equal those of the trashed copy.
    if (!sameBytes(clonePath, trashed)) throw DuplicateActionError::changed("Changed since it was replaced.");
    // Metadata that cannot be read is not compared.
    const auto now = readableMetadata(clonePath);
    const auto before = readableMetadata(trashed);
    if (now && before && !now->userVisibleDifferences(*before).empty()) {
        throw DuplicateActionError::changed("Changed since it was replaced.");
    }
    // Looked up again because comparing large files takes time, in which the Trash may have been
    // emptied.
    if (::lstat(trashed.c_str(), &copy) != 0) throw DuplicateActionError::changed("No longer in the Trash.");

    // The copy first gets a hidden name in the target folder, so that the swap itself is one
    // atomic exchange and the path is not empty in between.
    const std::string hidden = DuplicateTempName::make(DuplicateTempName::restorePrefix, name);
    if (::renameat2(AT_FDCWD, trashed.c_str(), dir.get(), hidden.c_str(), RENAME_NOREPLACE) != 0) {
        throw DuplicateActionError::changed(systemText());
    }
    if (::renameat2(dir.get(), hidden.c_str(), dir.get(), name.c_str(), RENAME_EXCHANGE) != 0) {
        // The text is saved before the copy is moved back to the Trash, because that rename can
        // overwrite errno.
        const std::string error = systemText();
        ::renameat2(dir.get(), hidden.c_str(), AT_FDCWD, trashed.c_str(), RENAME_NOREPLACE);
        throw DuplicateActionError::changed(error);
    }
    // Done only once the exchange has worked; after a failed one the copy returns to the Trash and
    // still needs its info file.
    removeInfoFile(trashed);
    const auto left = entry(dir.get(), hidden);
    // Only the inode examined earlier is recycled. If the clone was 20 and the hidden name now
    // shows 31, that file was not compared and stays where it is.
    if (left && left->st_ino == clone->st_ino && S_ISREG(left->st_mode)) {
        try {
            trashClient.recycle({joinedPath(folder, hidden)});
        } catch (...) {
            // The copy is back; a clone left at the hidden name costs only space.
        }
    }
}

}  // namespace velmora

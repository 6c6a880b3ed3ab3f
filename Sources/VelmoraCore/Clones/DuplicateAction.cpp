/*
 * Selects the work for a mode, checks the two files and carries out the plain move to the Trash.
 * run dispatches to trash, replaceWithClone or restore. preflight goes from cheap file facts to
 * the open-file snapshot and then, for a clone, to volume, ownership, attributes and folder; a
 * failed check throws. trash runs preflight first and compares bytes afterwards, because equal
 * sizes do not prove equal contents. unsafeFolder and canSetGroup depend on their argument and the
 * process's user and groups, not on the object.
 */
#include "Clones/DuplicateAction.hpp"

#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "Clones/DuplicateActionError.hpp"
#include "Clones/DuplicateHasher.hpp"
#include "Clones/FileMetadata.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "ScanEngine/APFSCloneDetector.hpp"
#include "Trash/TrashError.hpp"

namespace velmora {

namespace {

// "/a/b" gives "/a", "/a" gives "/", and a bare name gives ".", so the result can be passed to
// lstat.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Attributes of the kernel's guards (capabilities, security labels) and of
// trusted programs: a clone made by this user would not carry them. XFS
// lists the POSIX ACL it keeps (which the clone does carry) under trusted
// names of its own as well.
bool hasSystemAttributes(const std::string& path) {
    for (const auto& name : FileMetadata::listXattrs(FileMetadata::Target::atPath(path))) {
        // These two names must be skipped before the prefix test, which would otherwise match them
        // as "trusted.".
        if (name == "trusted.SGI_ACL_FILE" || name == "trusted.SGI_ACL_DEFAULT") continue;
        if (name.starts_with("security.") || name.starts_with("trusted.")) return true;
    }
    return false;
}

bool sameVolume(const VolumeFacts& a, const VolumeFacts& b) {
    return a.fileSystem == b.fileSystem && a.mountPoint == b.mountPoint && a.fsid == b.fsid;
}

}  // namespace

// Missing rules or a missing open-file reader are filled in here because the checks dereference
// both without testing for null. ownPid has no such fallback and stays as passed.
DuplicateAction::DuplicateAction(TrashClient& trashClient, DuplicateActionEnvironment environment)
    : trashClient_(trashClient), environment_(std::move(environment)) {
    if (!environment_.rules) environment_.rules = DuplicateActionRules::system();
    if (!environment_.openFiles) environment_.openFiles = std::make_shared<SystemOpenFileReader>();
}

std::string DuplicateAction::run(const std::string& copy, const std::string& kept, DuplicateMode mode) {
    switch (mode) {
        case DuplicateMode::trash:
            return trash(copy, kept);
        case DuplicateMode::clone:
            return replaceWithClone(copy, kept);
        case DuplicateMode::restore:
            break;
    }
    // In restore mode `copy` is the leftover's hidden path and `kept` is the place it belongs.
    // When that place was free nothing went to the Trash, and the leftover's path is returned.
    return restore(copy, kept).value_or(copy);
}

DuplicateAction::Checked DuplicateAction::preflight(const std::string& copy, const std::string& kept,
                                                    DuplicateMode mode) const {
    struct stat copyStat {};
    // lstat judges the name itself, so a symbolic link fails the regular-file test instead of
    // passing for its target.
    if (::lstat(copy.c_str(), &copyStat) != 0) throw TrashError::fileMissing(copy);
    if (!S_ISREG(copyStat.st_mode)) throw DuplicateActionError::refused("Not a regular file");
    if (auto reason = environment_.rules->actionRefusal(copy)) throw DuplicateActionError::refused(*reason);
    if (copy == kept) throw DuplicateActionError::refused("The kept copy itself");
    struct stat keptStat {};
    if (::lstat(kept.c_str(), &keptStat) != 0) throw DuplicateActionError::changed("The kept copy is gone");
    if (!S_ISREG(keptStat.st_mode))
        throw DuplicateActionError::refused("The kept copy is not a regular file");
    if (PlatformPathRules::system().isInTrash(kept)) throw DuplicateActionError::refused("The kept copy is in the Trash");

    const APFSCloneDetector detector;
    const auto copyFacts = detector.factsAtPath(copy);
    const auto keptFacts = copyFacts ? detector.factsAtPath(kept) : std::nullopt;
    if (!copyFacts || !keptFacts) throw DuplicateActionError::changed("Could not be read");
    // File numbers are unique within one device only, so equal numbers on two devices do not mean
    // the same file.
    const bool sameDevice = copyFacts->device == keptFacts->device;
    if (sameDevice && copyFacts->fileID == keptFacts->fileID) {
        throw DuplicateActionError::refused("The same file as the kept copy");
    }
    // With a second name the contents stay on disk when this name goes, so acting on it would free
    // no space.
    if (copyFacts->linkCount >= 2) throw DuplicateActionError::refused("A hard link");
    // Asked in clone mode only: a copy that already shares blocks with the kept file may still go
    // to the Trash.
    if (mode == DuplicateMode::clone && sameDevice && copyFacts->cloneID && keptFacts->cloneID &&
        *copyFacts->cloneID == *keptFacts->cloneID) {
        throw DuplicateActionError::refused("Already a clone of the kept copy");
    }
    if (copyFacts->isDataless() || keptFacts->isDataless()) {
        throw DuplicateActionError::refused("Not downloaded from iCloud");
    }
    if ((copyFacts->bsdFlags & (FileCloneFacts::kImmutable | FileCloneFacts::kAppendOnly)) != 0) {
        throw DuplicateActionError::refused("Locked");
    }
    // A cheap test that spares a byte comparison: files of 10 and 12 bytes cannot match. It counts
    // as `changed`, so the action may be retried.
    if (copyFacts->logicalSize != keptFacts->logicalSize) {
        throw DuplicateActionError::changed("No longer matches the kept copy");
    }
    const auto uses = environment_.openFiles->snapshot();
    if (auto process = environment_.rules->holder(copy, uses, environment_.ownPid)) {
        throw DuplicateActionError::changed("In use by " + *process);
    }
    // The checks below concern making a clone and swapping it in, so the other modes stop here.
    if (mode != DuplicateMode::clone) return {*copyFacts, *keptFacts};

    // Each lookup depends on the one before. Files on different devices leave both volumes empty
    // and end in the same refusal as two volumes that differ.
    const auto copyVolume = sameDevice ? detector.volume(copy) : std::nullopt;
    const auto keptVolume = copyVolume ? detector.volume(kept) : std::nullopt;
    if (!copyVolume || !keptVolume || !sameVolume(*copyVolume, *keptVolume)) {
        throw DuplicateActionError::refused("On another volume than the kept copy");
    }
    if (!copyVolume->canClone) throw DuplicateActionError::refused("Not on a volume that can make clones");
    if (copyFacts->isCompressed() || keptFacts->isCompressed()) {
        throw DuplicateActionError::refused("Stored compressed, so it is not cloned");
    }
    // A clone made by this process belongs to its effective user, so another owner could not be
    // kept.
    if (copyStat.st_uid != ::geteuid()) throw DuplicateActionError::refused("Owned by another user");
    if (auto reason = environment_.rules->cloneRefusal(copy)) throw DuplicateActionError::refused(*reason);
    if (hasSystemAttributes(copy)) {
        throw DuplicateActionError::refused("Has system attributes a clone would not keep");
    }
    struct stat folderStat {};
    if (::lstat(folderOf(copy).c_str(), &folderStat) == 0) {
        if (auto reason = unsafeFolder(folderStat)) throw DuplicateActionError::refused(*reason);
        // A copy with the folder's own group skips the membership question. With copy group 50 and
        // folder group 20, canSetGroup(50) must agree.
        if (copyStat.st_gid != folderStat.st_gid && !canSetGroup(copyStat.st_gid)) {
            throw DuplicateActionError::refused("Its group is one you are not in");
        }
    }
    return {*copyFacts, *keptFacts};
}

std::string DuplicateAction::trash(const std::string& copy, const std::string& kept) {
    preflight(copy, kept, DuplicateMode::trash);
    bool same = false;
    {
        // The inner block closes the descriptor before the file is moved. The comparison comes
        // after preflight and right before the move, to keep the time in which the copy could
        // change short.
        const FileDescriptor fd = DuplicateHasher::open(copy);
        same = DuplicateHasher::compare(fd.get(), copy, kept);
    }
    if (!same) throw DuplicateActionError::changed("No longer matches the kept copy");
    const auto moved = trashClient_.recycle({copy});
    const auto found = moved.find(copy);
    // A Trash client that reports no new place for the copy makes the result the original path.
    return found != moved.end() ? found->second : copy;
}

std::optional<std::string> DuplicateAction::unsafeFolder(const struct stat& folder) {
    // The sticky test comes first: in a folder of mode 1777 owned by root, others cannot rename or
    // remove this user's files, although both later tests would refuse it. Without the bit, one's
    // own folder passes as 0755 and is refused as 0775.
    if ((folder.st_mode & S_ISVTX) != 0) return std::nullopt;
    if (folder.st_uid != ::geteuid()) return "In a folder owned by another user";
    if ((folder.st_mode & (S_IWGRP | S_IWOTH)) != 0) return "In a folder other users can change";
    return std::nullopt;
}

bool DuplicateAction::canSetGroup(gid_t group) {
    if (group == ::getegid()) return true;
    gid_t groups[16];
    // getgroups returns -1 when the process has more than 16 groups, so count > 0 also guards the
    // search range. A group not found here goes on to the longer lookup.
    const int count = ::getgroups(16, groups);
    if (count > 0 && std::find(groups, groups + count, group) != groups + count) return true;
    // More groups than the first 16 of the process: the user's full list.
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_name == nullptr) {
        return false;
    }
    std::vector<gid_t> all(1024);
    int total = 1024;
    ::getgrouplist(found->pw_name, found->pw_gid, all.data(), &total);
    // When the list does not fit, getgrouplist can set total to the number needed. Clamping 1500
    // to 1024 keeps the search inside the buffer.
    total = std::clamp(total, 0, 1024);
    return std::find(all.begin(), all.begin() + total, group) != all.begin() + total;
}

}  // namespace velmora

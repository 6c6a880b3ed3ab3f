// The clone swap: a duplicate copy is replaced in place by a reflink clone of
// the kept file that carries the copy's metadata, and the old copy goes to
// the Trash. The clone is made as an unnamed file in the copy's folder
// (O_TMPFILE, FICLONE) and linked in at a hidden name only once it holds the
// kept file's blocks, so a failed clone leaves nothing; the two names are then
// swapped atomically (RENAME_EXCHANGE). At every failure the disk is left in a
// stated state that the error's message describes.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Clones/DuplicateAction.hpp"
#include "Clones/DuplicateActionError.hpp"
#include "Clones/DuplicateHasher.hpp"
#include "Clones/DuplicateTempName.hpp"
#include "Clones/FileMetadata.hpp"
#include "Platform/FileDescriptor.hpp"
#include "ScanEngine/APFSCloneDetector.hpp"
#include "Trash/TrashInfoFile.hpp"
#include "Trash/VelmoraTrashMatcher.hpp"

namespace velmora {

namespace {

std::string errnoText() {
    return std::strerror(errno);
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : ", ") + word;
    return text;
}

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
};

// The entry at `name` in the folder, not followed; none when there is none.
std::optional<struct stat> entryStat(int dirFd, const std::string& name) {
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return st;
}

bool isInode(const std::optional<struct stat>& st, std::uint64_t inode) {
    return st && static_cast<std::uint64_t>(st->st_ino) == inode;
}

// Makes the clone as an unnamed file of the folder and links it in at
// `tempName`; returns the unnamed file's identity. Nothing is left behind
// when a step fails.
Identity makeClone(int dirFd, const std::string& kept, const std::string& tempName) {
    const FileDescriptor source(::open(kept.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!source.valid()) throw DuplicateActionError::failed(DuplicateCloneStep::clone, errnoText());
    const FileDescriptor clone(::openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!clone.valid()) throw DuplicateActionError::failed(DuplicateCloneStep::clone, errnoText());
    if (::ioctl(clone.get(), FICLONE, source.get()) != 0) {
        throw DuplicateActionError::failed(DuplicateCloneStep::clone, errnoText());
    }
    struct stat st {};
    if (::fstat(clone.get(), &st) != 0)
        throw DuplicateActionError::failed(DuplicateCloneStep::clone, errnoText());
    const std::string self = "/proc/self/fd/" + std::to_string(clone.get());
    if (::linkat(AT_FDCWD, self.c_str(), dirFd, tempName.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        throw DuplicateActionError::failed(DuplicateCloneStep::clone, errnoText());
    }
    return {st.st_dev, st.st_ino};
}

}  // namespace

std::string DuplicateAction::replaceWithClone(const std::string& copy, const std::string& kept) {
    const Checked checked = preflight(copy, kept, DuplicateMode::clone);
    const FileMetadata metadata = FileMetadata::read(FileMetadata::Target::atPath(copy));

    const auto slash = copy.rfind('/');
    const std::string folder = slash == 0 ? "/" : copy.substr(0, slash);
    const std::string name = copy.substr(slash + 1);
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir.valid())
        throw DuplicateActionError::failed(DuplicateCloneStep::clone, "the folder could not be opened");
    struct stat folderStat {};
    if (::fstat(dir.get(), &folderStat) != 0 ||
        static_cast<std::uint64_t>(folderStat.st_dev) != checked.copy.device) {
        throw DuplicateActionError::changed("The folder changed");
    }
    if (auto reason = unsafeFolder(folderStat)) throw DuplicateActionError::refused(*reason);
    if (!isInode(entryStat(dir.get(), name), checked.copy.fileID)) {
        throw DuplicateActionError::changed("Changed while it was being replaced");
    }

    const std::string tempName = environment_.tempName
                                     ? *environment_.tempName
                                     : DuplicateTempName::make(DuplicateTempName::clonePrefix, name);
    const std::string tempPath = (folder == "/" ? "" : folder) + "/" + tempName;
    const auto failAt = [&](DuplicateCloneStep step) {
        if (environment_.failAt == step) throw DuplicateActionError::failed(step, "test failure");
    };

    failAt(DuplicateCloneStep::clone);
    const Identity made = makeClone(dir.get(), kept, tempName);
    if (environment_.afterClone) environment_.afterClone(tempPath);

    // What stands at the temporary name must be the clone made here; when it
    // is not, it is left alone: it is not ours.
    FileDescriptor clone(
        ::openat(dir.get(), tempName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat cloneStat {};
    if (!clone.valid() || ::fstat(clone.get(), &cloneStat) != 0) {
        throw DuplicateActionError::failed(DuplicateCloneStep::clone,
                                           "the clone was replaced before it could be opened");
    }
    const APFSCloneDetector detector;
    const auto cloneFacts = detector.facts(clone.get());
    const auto keptFacts = detector.factsAtPath(kept);
    if (!S_ISREG(cloneStat.st_mode) || cloneStat.st_nlink != 1 || cloneStat.st_uid != ::geteuid() ||
        cloneStat.st_dev != folderStat.st_dev || cloneStat.st_dev != made.device ||
        cloneStat.st_ino != made.inode || !cloneFacts || !cloneFacts->cloneID || !keptFacts ||
        !keptFacts->cloneID || *cloneFacts->cloneID != *keptFacts->cloneID) {
        throw DuplicateActionError::failed(DuplicateCloneStep::clone,
                                           "the file at the temp name is not the clone made here");
    }
    const auto cloneInode = static_cast<std::uint64_t>(cloneStat.st_ino);

    try {
        failAt(DuplicateCloneStep::verify);
        if (cloneFacts->logicalSize != checked.copy.logicalSize ||
            !DuplicateHasher::sameContents(clone.get(), copy)) {
            throw DuplicateActionError::changed("No longer matches the kept copy");
        }
        failAt(DuplicateCloneStep::metadata);
        metadata.apply(FileMetadata::Target::ofDescriptor(clone.get()));
        const auto written = FileMetadata::read(FileMetadata::Target::ofDescriptor(clone.get()));
        if (const auto missing = metadata.differences(written); !missing.empty()) {
            throw DuplicateActionError::failed(DuplicateCloneStep::metadata, "not kept: " + joined(missing));
        }
        failAt(DuplicateCloneStep::swap);
        const auto now = entryStat(dir.get(), name);
        const auto dates = FileMetadata::readDates(FileMetadata::Target::atPath(copy));
        if (!isInode(now, checked.copy.fileID) || now->st_size != checked.copy.logicalSize || !dates ||
            dates->modified != metadata.modified) {
            throw DuplicateActionError::changed("Changed while it was being replaced");
        }
        if (!isInode(entryStat(dir.get(), tempName), cloneInode)) {
            throw DuplicateActionError::failed(DuplicateCloneStep::swap,
                                               "the clone was replaced before it could be put in place");
        }
        if (::renameat2(dir.get(), tempName.c_str(), dir.get(), name.c_str(), RENAME_EXCHANGE) != 0) {
            throw DuplicateActionError::failed(DuplicateCloneStep::swap, errnoText());
        }
    } catch (...) {
        // Before the swap the copy is untouched: only the temporary clone goes.
        clone = FileDescriptor();
        const auto left = entryStat(dir.get(), tempName);
        if (isInode(left, cloneInode) && S_ISREG(left->st_mode)) {
            try {
                trashClient_.recycle({tempPath});
            } catch (...) {
                // A clone left at the hidden name costs only space; the search lists it.
            }
        }
        throw;
    }
    clone = FileDescriptor();
    if (!isInode(entryStat(dir.get(), name), cloneInode) ||
        !isInode(entryStat(dir.get(), tempName), checked.copy.fileID)) {
        throw DuplicateActionError::rollbackIncomplete(
            "Something changed " + name +
            " while the clone was swapped in. The copy was not moved to "
            "the Trash; check " +
            folder + ".");
    }

    std::map<std::string, std::string> moved;
    try {
        failAt(DuplicateCloneStep::trash);
        moved = trashClient_.recycle({tempPath});
    } catch (const std::exception& error) {
        // Swap back, so the copy is at its name again and the clone goes.
        const DuplicateActionError failure = [&] {
            if (const auto* own = dynamic_cast<const DuplicateActionError*>(&error);
                own != nullptr && own->kind() == DuplicateActionError::Kind::failed) {
                return *own;
            }
            return DuplicateActionError::failed(DuplicateCloneStep::trash, error.what());
        }();
        if (::renameat2(dir.get(), tempName.c_str(), dir.get(), name.c_str(), RENAME_EXCHANGE) == 0 &&
            isInode(entryStat(dir.get(), name), checked.copy.fileID)) {
            const auto left = entryStat(dir.get(), tempName);
            if (isInode(left, cloneInode) && S_ISREG(left->st_mode)) {
                try {
                    trashClient_.recycle({tempPath});
                } catch (...) {
                    // The copy is back; a clone left at the hidden name costs only space.
                }
            }
            throw failure;
        }
        if (isInode(entryStat(dir.get(), tempName), checked.copy.fileID)) {
            throw DuplicateActionError::rollbackIncomplete("The clone is in place and the copy is kept at " +
                                                           tempPath + ". Duplicates lists it to put back.");
        }
        throw DuplicateActionError::rollbackIncomplete(
            "The clone is in place, but the copy is no longer at " + tempPath + "; look for " + name +
            " in the Trash.");
    }
    const auto found = moved.find(tempPath);
    return giveRealName(found != moved.end() ? found->second : tempPath, name);
}

std::string DuplicateAction::giveRealName(const std::string& trashURL, const std::string& name) {
    const std::string path = VelmoraTrashMatcher::standardizedPath(trashURL).value_or(trashURL);
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return trashURL;
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    const std::string last = path.substr(slash + 1);
    const auto at = last.find(".velmora-");
    if (at == std::string::npos || !DuplicateTempName::isTemp(last.substr(at)) || name.empty())
        return trashURL;

    const auto dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > 0 && dot + 1 < name.size();
    const std::string base = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot + 1) : "";
    const auto info = TrashInfoFile::infoPath(path);
    const std::string prefix = folder == "/" ? "" : folder;
    for (int n = 1; n <= 50; ++n) {
        const std::string candidate = n == 1         ? name
                                      : hasExtension ? base + " " + std::to_string(n) + "." + extension
                                                     : base + " " + std::to_string(n);
        const std::string target = prefix + "/" + candidate;
        // A name is taken when the files or the info folder holds it.
        std::optional<std::string> newInfo;
        if (info) {
            newInfo = TrashInfoFile::infoPath(target);
            if (!newInfo || !TrashInfoFile::writeRenamed(*info, *newInfo, last, name)) {
                if (errno == EEXIST) continue;
                return trashURL;
            }
        }
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            if (info) ::unlink(info->c_str());
            return target;
        }
        const int error = errno;
        if (newInfo) ::unlink(newInfo->c_str());
        if (error != EEXIST) return trashURL;
    }
    return trashURL;
}

}  // namespace velmora

/*
 * Copies the look of one file onto another and tells how two such looks differ. A read by path
 * first turns into a checked descriptor, and the mode, dates, attributes, ACL and inode flags are
 * then taken through that one descriptor into a FileMetadata value. Writing takes a descriptor
 * alone and runs in a fixed order, because the group, the mode and the ACL affect one another. The
 * comparison gives words, and equality is an empty list of them.
 */
#include "Clones/FileMetadata.hpp"

#include <acl/libacl.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/acl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Clones/DuplicateActionError.hpp"
#include "Platform/FileDescriptor.hpp"

namespace velmora {

namespace {

constexpr const char* accessACLAttribute = "system.posix_acl_access";

// Reads errno, so it must come straight after the call that failed, before another library call
// can change it.
[[noreturn]] void fail(const std::string& what) {
    throw DuplicateActionError::failed(DuplicateCloneStep::metadata, what + ": " + std::strerror(errno));
}

// A path target as a descriptor: opened read-only without following a link,
// without waiting on a FIFO, closed on exec; only a regular file is accepted.
FileDescriptor openRegularFile(const std::string& path) {
    // Without O_NONBLOCK, opening a FIFO for reading would wait until some process opened it for
    // writing.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    // The type is checked on the open descriptor rather than the path, so the file checked is the
    // one read even if the path is replaced meanwhile. A failed open, a failed fstat and a wrong
    // type all give the same error.
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        throw DuplicateActionError::changed("Could not be read");
    }
    return fd;
}

FileMetadata::Time timeOf(const struct timespec& time) {
    return {time.tv_sec, time.tv_nsec};
}

// The inode flags; none where the file system keeps none.
std::optional<std::uint32_t> inodeFlags(int fd) {
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) return std::nullopt;
    return static_cast<std::uint32_t>(flags);
}

// Frees a libacl object or text on every path.
struct ACLHandle {
    // Owned by the handle, which frees it when it goes out of scope, also when an exception passes
    // through.
    acl_t acl = nullptr;
    ~ACLHandle() {
        if (acl != nullptr) acl_free(acl);
    }
};

// Collects the whole record from a descriptor that the caller keeps open. Failing to read the
// status, the dates or an attribute throws; absent inode flags do not.
FileMetadata readOpen(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw DuplicateActionError::changed("Could not be read");
    const auto target = FileMetadata::Target::ofDescriptor(fd);
    const auto dates = FileMetadata::readDates(target);
    if (!dates) throw DuplicateActionError::changed("Dates could not be read");
    FileMetadata metadata;
    for (const auto& name : FileMetadata::listXattrs(target)) {
        if (FileMetadata::travels(name)) metadata.xattrs[name] = FileMetadata::readXattr(target, name);
    }
    metadata.acl = FileMetadata::readACL(target);
    // Drops the file type and keeps the permission, set-id and sticky bits: 0100644 becomes 0644.
    metadata.mode = static_cast<std::uint16_t>(st.st_mode & 07777);
    metadata.uid = st.st_uid;
    metadata.gid = st.st_gid;
    // A file system without inode flags reads as having none set, so apply() has nothing to carry
    // from such a source.
    metadata.flags = inodeFlags(fd).value_or(0);
    metadata.modified = dates->modified;
    metadata.accessed = dates->accessed;
    return metadata;
}

}  // namespace

bool FileMetadata::travels(const std::string& name) {
    return name.starts_with("user.");
}

FileMetadata FileMetadata::read(const Target& target) {
    if (target.path) {
        // The descriptor is held by this variable until readOpen returns, then closed.
        const FileDescriptor fd = openRegularFile(*target.path);
        return readOpen(fd.get());
    }
    return readOpen(target.descriptor);
}

std::optional<FileMetadata::Dates> FileMetadata::readDates(const Target& target) {
    struct stat st {};
    // lstat gives a link's own dates, where read() would refuse the link. No regular-file check is
    // made here.
    const int result = target.path ? ::lstat(target.path->c_str(), &st) : ::fstat(target.descriptor, &st);
    if (result != 0) return std::nullopt;
    return Dates{timeOf(st.st_mtim), timeOf(st.st_atim)};
}

std::vector<std::string> FileMetadata::listXattrs(const Target& target) {
    const auto list = [&](char* buffer, size_t size) {
        return target.path ? ::llistxattr(target.path->c_str(), buffer, size)
                           : ::flistxattr(target.descriptor, buffer, size);
    };
    // A call with size 0 returns only the number of bytes needed. If the list grows before the
    // second call, that call fails and throws; if it shrinks, the buffer is cut to what came back.
    const ssize_t size = list(nullptr, 0);
    if (size < 0) throw DuplicateActionError::changed("Extended attributes could not be read");
    if (size == 0) return {};
    std::string buffer(static_cast<size_t>(size), '\0');
    const ssize_t got = list(buffer.data(), buffer.size());
    if (got < 0) throw DuplicateActionError::changed("Extended attributes could not be read");
    buffer.resize(static_cast<size_t>(got));
    std::vector<std::string> names;
    // The names lie one after another, each ended by a zero byte. For "user.a" and "user.b" the
    // buffer has 14 bytes: the ends are found at 6 and 13, and the start moves from 0 to 7 to 14,
    // where the loop stops.
    for (size_t start = 0; start < buffer.size();) {
        const auto end = buffer.find('\0', start);
        const auto stop = end == std::string::npos ? buffer.size() : end;
        if (stop > start) names.push_back(buffer.substr(start, stop - start));
        start = stop + 1;
    }
    return names;
}

std::string FileMetadata::readXattr(const Target& target, const std::string& name) {
    const auto get = [&](void* buffer, size_t size) {
        return target.path ? ::lgetxattr(target.path->c_str(), name.c_str(), buffer, size)
                           : ::fgetxattr(target.descriptor, name.c_str(), buffer, size);
    };
    const ssize_t size = get(nullptr, 0);
    if (size < 0) throw DuplicateActionError::changed(name + " could not be read");
    std::string value(static_cast<size_t>(size), '\0');
    // An empty value skips the second call, since size 0 would only ask for the length again.
    const ssize_t got = size == 0 ? 0 : get(value.data(), value.size());
    if (got < 0) throw DuplicateActionError::changed(name + " could not be read");
    value.resize(static_cast<size_t>(got));
    return value;
}

// Gives the ACL as text only when it says more than the mode bits can. A null handle, as on a file
// system without ACLs, also gives none.
std::optional<std::string> FileMetadata::readACL(const Target& target) {
    // Declared outside the branch so that a descriptor opened for a path stays open until the ACL
    // has been read.
    FileDescriptor opened;
    int fd = target.descriptor;
    if (target.path) {
        opened = openRegularFile(*target.path);
        fd = opened.get();
    }
    ACLHandle handle{acl_get_fd(fd)};
    // No ACL beyond what the mode bits say counts as none.
    if (handle.acl == nullptr || acl_equiv_mode(handle.acl, nullptr) == 0) return std::nullopt;
    char* text = acl_to_text(handle.acl, nullptr);
    if (text == nullptr) return std::nullopt;
    std::string result(text);
    acl_free(text);
    return result;
}

// Makes the open file match this record, apart from its owner. Nothing is rolled back: when a step
// throws, the earlier ones stay applied, so the caller has to treat the target as half done.
void FileMetadata::apply(const Target& target) const {
    if (target.path) {
        throw DuplicateActionError::failed(DuplicateCloneStep::metadata,
                                           "changes go through a descriptor only");
    }
    const int fd = target.descriptor;
    // The names are a list taken beforehand, so removing attributes does not disturb the loop.
    // Clearing first means that an attribute missing from the record does not survive on the
    // target.
    for (const auto& name : listXattrs(target)) {
        if (travels(name) && ::fremovexattr(fd, name.c_str()) != 0) fail("removing " + name);
    }
    for (const auto& [name, value] : xattrs) {  // a map: ascending order of name
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) fail("setting " + name);
    }
    // The ACL goes on before the mode because setting it can change the permission bits. With an
    // extended ACL, the group bits of the mode stand for its mask, so the later fchmod writes the
    // recorded mask again. In the branch without an ACL, ENODATA and EOPNOTSUPP mean there was
    // nothing to clear.
    if (acl) {
        ACLHandle handle{acl_from_text(acl->c_str())};
        if (handle.acl == nullptr) {
            throw DuplicateActionError::failed(DuplicateCloneStep::metadata, "reading the ACL");
        }
        if (acl_set_fd(fd, handle.acl) != 0) fail("setting the ACL");
    } else if (::fremovexattr(fd, accessACLAttribute) != 0 && errno != ENODATA && errno != EOPNOTSUPP) {
        // No ACL: whatever the clone got (a folder's default ACL) is cleared.
        fail("setting the ACL");
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) fail("reading the clone");
    // A user id of -1 leaves the owner alone. The group must come before fchmod, since changing it
    // can clear the set-id bits, which fchmod then puts back. An equal group skips the call.
    if (st.st_gid != gid && ::fchown(fd, static_cast<uid_t>(-1), gid) != 0) fail("setting the group");
    if (::fchmod(fd, mode) != 0) fail("setting permissions");
    // futimens expects the access time first and the modification time second.
    const struct timespec times[2] = {
        {static_cast<time_t>(accessed.seconds), static_cast<long>(accessed.nanoseconds)},
        {static_cast<time_t>(modified.seconds), static_cast<long>(modified.nanoseconds)}};
    if (::futimens(fd, times) != 0) fail("setting dates");
    if (::fstat(fd, &st) != 0) fail("reading the clone");
    const auto current = inodeFlags(fd);
    // Without inode flags on the target, the work is done unless the record carries a travelling
    // flag, which would be lost silently.
    if (!current) {
        if ((flags & travellingFlags) != 0) fail("setting flags");
        return;
    }
    // Travelling bits come from the record and the others from the target. The mask is 0xC8, so
    // with 0x0C on the target and 0x50 in the record, 0x04 is kept, 0x40 is taken and the result
    // is 0x44.
    const std::uint32_t wanted = (*current & ~travellingFlags) | (flags & travellingFlags);
    if (wanted != *current) {
        int value = static_cast<int>(wanted);
        if (::ioctl(fd, FS_IOC_SETFLAGS, &value) != 0) fail("setting flags");
    }
}

// The access time is left out, so records that differ only there are equal. Inode flags outside
// the travelling set are ignored too.
std::vector<std::string> FileMetadata::differences(const FileMetadata& other) const {
    std::vector<std::string> words;
    if (mode != other.mode) words.emplace_back("permissions");
    if (uid != other.uid) words.emplace_back("owner");
    if (gid != other.gid) words.emplace_back("group");
    if ((flags & travellingFlags) != (other.flags & travellingFlags)) words.emplace_back("flags");
    if (modified != other.modified) words.emplace_back("modified date");
    if (xattrs != other.xattrs) words.emplace_back("extended attributes");
    if (acl != other.acl) words.emplace_back("ACL");
    return words;
}

std::vector<std::string> FileMetadata::userVisibleDifferences(const FileMetadata& other) const {
    std::vector<std::string> words;
    for (auto& word : differences(other)) {
        // Picks by the exact words that differences() produces, so a word changed there must be
        // changed here as well.
        if (word == "permissions" || word == "flags" || word == "modified date")
            words.push_back(std::move(word));
    }
    const auto mine = xattrs.find(tagsAttribute);
    const auto theirs = other.xattrs.find(tagsAttribute);
    const bool haveMine = mine != xattrs.end();
    const bool haveTheirs = theirs != other.xattrs.end();
    // An attribute present on one side only counts as a difference, even with an empty value. The
    // values are compared only when both sides have one.
    if (haveMine != haveTheirs || (haveMine && mine->second != theirs->second)) words.emplace_back("tags");
    return words;
}

}  // namespace velmora

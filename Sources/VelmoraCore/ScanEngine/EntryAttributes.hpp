// Reading one entry's facts with statx (never following a link) and turning
// them into a walker entry; shared by both walkers and single-entry reads.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "Platform/VolumeIdentity.hpp"
#include "ScanEngine/FileEnumeratorEntry.hpp"

namespace velmora::EntryAttributes {

inline constexpr unsigned kMask =
    STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_INO | STATX_SIZE | STATX_BLOCKS | STATX_MTIME | STATX_BTIME;
inline constexpr int kFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT;

// statx of `name` relative to `dirfd` (or an absolute path with AT_FDCWD).
// Returns 0, or the errno of the failure.
int read(int dirfd, const char* name, struct statx& out);

// A folder that is the root of a mount, or an automount trigger.
bool isMountPoint(const struct statx& st);

dev_t deviceOf(const struct statx& st);

// Whether a regular file on a volume that can share blocks has an extent
// that is shared with another file. False when it cannot be asked.
bool mayShareBlocks(int dirfd, const char* name, const struct statx& st, const VolumeIdentity& volume);

// The entry for `path` from its attributes and its volume's identity;
// nothing when the file has no inode number or the volume no identifier.
// Folders count 0 bytes, logical and allocated.
std::optional<FileEnumeratorEntry> make(std::string path, const struct statx& st,
                                        const VolumeIdentity& volume, bool mayShareBlocks);
// `make` into an entry fresh from its default constructor (a walker builds
// its listing in place): false, the entry left unspecified, when make gives
// nothing.
bool fill(FileEnumeratorEntry& entry, std::string&& path, const struct statx& st, const VolumeIdentity& volume,
          bool mayShareBlocks);

// The whole single-entry read of one path (no skip list): statx, volume
// identity from the process-wide cache, shared-extent test where the volume
// can share blocks. Nothing with the errno in `error` when statx fails,
// nothing with `error` 0 when the entry has no identity.
std::optional<FileEnumeratorEntry> readPath(const std::string& path, int& error);

}  // namespace velmora::EntryAttributes

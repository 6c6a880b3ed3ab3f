// What makes a file look like itself, read from one file and written onto
// another: when a duplicate copy is replaced by a clone of the kept file, the
// clone takes on the copy's permissions, group, modification and access
// times, inode flags, user extended attributes and access ACL. The owner is
// not carried (the clone belongs to the current user, and only copies of the
// current user are replaced). Linux keeps no settable birth time, so creation
// and added dates are neither written nor compared. Errors are
// DuplicateActionError values; nothing here follows a final symbolic link.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct FileMetadata {
    // Inode flags (FS_IOC_GETFLAGS) that travel with a file and are compared:
    // nodump, noatime and sync. The target keeps every other flag it has, such
    // as its compression and no-copy-on-write flags.
    static constexpr std::uint32_t travellingFlags = 0x00000040u | 0x00000080u | 0x00000008u;
    // The attribute that holds the desktop's tags.
    static constexpr const char* tagsAttribute = "user.xdg.tags";

    struct Time {
        std::int64_t seconds = 0;
        std::int64_t nanoseconds = 0;
        bool operator==(const Time&) const = default;
    };

    struct Dates {
        Time modified;
        Time accessed;
        bool operator==(const Dates&) const = default;
    };

    // What to read or write: a path (never followed when it is a link) or an
    // open descriptor.
    struct Target {
        std::optional<std::string> path;
        int descriptor = -1;

        static Target atPath(std::string path) { return {std::move(path), -1}; }
        static Target ofDescriptor(int fd) { return {std::nullopt, fd}; }
    };

    std::uint16_t mode = 0;  // permission bits with set-id and sticky bits
    std::uint32_t uid = 0;
    std::uint32_t gid = 0;
    std::uint32_t flags = 0;  // inode flags as the file system reports them
    Time modified;
    Time accessed;
    std::map<std::string, std::string> xattrs;  // the travelling attributes and their bytes
    std::optional<std::string> acl;             // the access ACL as text; none when only mode bits

    // Only user.* attributes travel; system, security and trusted ones belong
    // to the file system and its guards.
    static bool travels(const std::string& name);

    // A path is opened read-only without following a link or waiting, and must
    // be a regular file; everything is then read through that descriptor.
    static FileMetadata read(const Target& target);
    // Modification and access times to the nanosecond; none when unreadable.
    static std::optional<Dates> readDates(const Target& target);
    static std::vector<std::string> listXattrs(const Target& target);
    static std::string readXattr(const Target& target, const std::string& name);
    static std::optional<std::string> readACL(const Target& target);

    // Writes this record onto a descriptor: travelling attributes (others
    // removed), ACL, group, permissions, times, then flags.
    void apply(const Target& target) const;

    // The words for the fields that differ, in the order "permissions",
    // "owner", "group", "flags", "modified date", "extended attributes", "ACL".
    std::vector<std::string> differences(const FileMetadata& other) const;
    // What a user can see of those ("permissions", "flags", "modified date"),
    // then "tags" when the desktop's tags differ.
    std::vector<std::string> userVisibleDifferences(const FileMetadata& other) const;

    bool operator==(const FileMetadata& other) const { return differences(other).empty(); }
};

}  // namespace velmora

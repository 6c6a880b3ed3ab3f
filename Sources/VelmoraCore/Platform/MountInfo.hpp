// One line of /proc/self/mountinfo, and the parser for the whole table.
// The kernel escapes space, tab, line feed and backslash in paths as a
// backslash and three octal digits ("\040"); the parser undoes that.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct MountInfoEntry {
    std::uint64_t mountId = 0;
    std::uint64_t parentId = 0;
    unsigned major = 0;
    unsigned minor = 0;
    std::string root;        // the folder of the file system that is mounted here
    std::string mountPoint;  // where it is mounted
    std::string mountOptions;
    std::string fileSystem;  // "ext4", "fuse.sshfs" ...
    std::string source;      // "/dev/sda1", "server:/export", "proc" ...
    std::string superOptions;

    bool operator==(const MountInfoEntry&) const = default;

    // True when "ro" is one of the per-mount or per-superblock options.
    bool isReadOnly() const;
};

class MountInfo {
public:
    // Parses the text of a mountinfo file; malformed lines are skipped.
    static std::vector<MountInfoEntry> parse(std::string_view text);

    // Undoes the kernel's octal escapes ("\040" -> " "); anything else stays.
    static std::string unescape(std::string_view field);
};

}  // namespace velmora

#include "Platform/DiskRotation.hpp"

#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace velmora::DiskRotation {

namespace {

// The flag in a queue/rotational file; none when there is no such file or it
// holds something else.
std::optional<bool> flagAt(const std::string& path) {
    std::ifstream file(path);
    int flag = -1;
    if (!(file >> flag) || (flag != 0 && flag != 1)) return std::nullopt;
    return flag == 1;
}

// Whether the disk's folder is a disk of virtio's block driver, which tells
// nothing of the storage behind it: the kernel marks every such disk
// spinning, whatever the host keeps its image on.
bool virtualDisk(const std::string& disk) {
    std::error_code error;
    const auto driver = std::filesystem::read_symlink(disk + "/device/driver", error);
    return !error && driver.filename() == "virtio_blk";
}

// The flag unless the disk it came from is a virtual one.
std::optional<bool> unlessVirtual(std::optional<bool> flag, const std::string& disk) {
    if (flag && virtualDisk(disk)) return std::nullopt;
    return flag;
}

}  // namespace

std::optional<bool> rotational(std::uint64_t device, const std::string& sysBlock) {
    const std::string entry =
        sysBlock + "/" + std::to_string(::major(device)) + ":" + std::to_string(::minor(device));
    if (const auto own = flagAt(entry + "/queue/rotational")) return unlessVirtual(own, entry);
    // A partition has no queue of its own; ".." climbs from where the
    // entry's link leads, to its disk.
    const std::string disk = entry + "/..";
    return unlessVirtual(flagAt(disk + "/queue/rotational"), disk);
}

}  // namespace velmora::DiskRotation

#include "Platform/DiskRotation.hpp"

#include <sys/sysmacros.h>

#include <fstream>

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

}  // namespace

std::optional<bool> rotational(std::uint64_t device, const std::string& sysBlock) {
    const std::string entry =
        sysBlock + "/" + std::to_string(::major(device)) + ":" + std::to_string(::minor(device));
    if (const auto own = flagAt(entry + "/queue/rotational")) return own;
    // A partition has no queue of its own; ".." climbs from where the
    // entry's link leads, to its disk.
    return flagAt(entry + "/../queue/rotational");
}

}  // namespace velmora::DiskRotation

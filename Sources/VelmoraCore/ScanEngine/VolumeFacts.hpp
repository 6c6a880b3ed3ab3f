// Which volume a path lives on.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace velmora {

struct VolumeFacts {
    std::string fileSystem;  // the type name, such as "xfs" or "apfs"
    std::string mountPoint;
    std::pair<std::int32_t, std::int32_t> fsid{0, 0};
    // Whether files on it can be cloned (FICLONE works there).
    bool canClone = false;

    bool operator==(const VolumeFacts&) const = default;

    bool isAPFS() const { return fileSystem == "apfs"; }
};

}  // namespace velmora

// How full the volume that holds a path is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

struct VolumeCapacity {
    std::string name;
    std::int64_t totalBytes = 0;
    std::int64_t availableBytes = 0;
    // Free blocks, root's reserve included (f_bfree); absent when not known.
    std::optional<std::int64_t> freeBytes{};

    bool operator==(const VolumeCapacity&) const = default;

    // Used as df reports it: total less free blocks, so blocks reserved for
    // root are not "used"; without a free figure, total less available.
    // Kept within 0...total.
    std::int64_t usedBytes() const;
    // 0 for an empty total; otherwise the used share, kept within 0...1.
    double usedFraction() const;

    // The capacity of the volume holding the path on the running system;
    // absent when it cannot be read or the volume reports no total size.
    static std::optional<VolumeCapacity> current(const std::string& path);
};

}  // namespace velmora

// How full the volume that holds a path is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Model/DiskFigures.hpp"

namespace velmora {

struct VolumeCapacity {
    std::string name;
    std::int64_t totalBytes = 0;
    std::int64_t availableBytes = 0;
    // Free blocks, root's reserve included (f_bfree); absent when not known.
    std::optional<std::int64_t> freeBytes{};

    bool operator==(const VolumeCapacity&) const = default;

    // Used, free, reserved, total and the used share by df's rule, as every
    // view shows them; nothing without the free figure (never guessed from
    // the available one), and all zero for an empty total.
    std::optional<DiskFigures> figures() const;
    // Used as df reports it: total less free blocks, so blocks reserved for
    // root are not "used"; kept within 0...total. Nothing without the free figure.
    std::optional<std::int64_t> usedBytes() const;

    // The capacity of the volume holding the path on the running system;
    // absent when it cannot be read or the volume reports no total size.
    static std::optional<VolumeCapacity> current(const std::string& path);

    // The start-up volume as every view names it: "Computer".
    static constexpr const char* startupVolumeName = "Computer";
    // The start-up volume on the running system, the one the application and
    // the MCP tools show alike: the volume that holds the home folder (the
    // same as "/" on a one-partition machine), named startupVolumeName
    // whatever its label.
    static std::optional<VolumeCapacity> startupVolume(const std::string& home);
};

}  // namespace velmora

// The block-sharing facts of one file. On Linux the sharing flags and the
// clone id come from the file's extent map within its size (the id is a hash
// of the shared runs, see FileSharing::Extents); clone reference counts do
// not exist there and are always absent. An encoded (compressed) extent sets
// kCompressed.
#pragma once

#include <cstdint>
#include <optional>

namespace velmora {

struct FileCloneFacts {
    // Bits of extFlags and bsdFlags, as the rest of the system reads them.
    static constexpr std::uint64_t kMayShareBlocks = 0x01;
    static constexpr std::uint64_t kSharesAllBlocks = 0x40;
    static constexpr std::uint32_t kNoDump = 0x01;
    static constexpr std::uint32_t kImmutable = 0x02;
    static constexpr std::uint32_t kAppendOnly = 0x04;
    static constexpr std::uint32_t kCompressed = 0x20;
    static constexpr std::uint32_t kDataless = 0x40000000;

    std::uint64_t device = 0;  // st_dev, whole (wider than 32 bits on Linux)
    std::uint64_t fileID = 0;
    bool isRegularFile = false;
    std::int64_t linkCount = 1;
    std::int64_t logicalSize = 0;
    std::int64_t allocSize = 0;
    std::optional<std::int64_t> privateSize;  // bytes in extents no other file shares
    std::optional<std::uint64_t> cloneID;
    std::uint64_t extFlags = 0;
    std::optional<std::uint32_t> cloneRefCount;
    std::uint32_t bsdFlags = 0;

    bool operator==(const FileCloneFacts&) const = default;

    bool isDataless() const { return (bsdFlags & kDataless) != 0; }
    bool isCompressed() const { return (bsdFlags & kCompressed) != 0; }
    bool sharesAllBlocks() const { return (extFlags & kSharesAllBlocks) != 0; }
    bool maySharesBlocks() const { return (extFlags & (kMayShareBlocks | kSharesAllBlocks)) != 0; }
};

}  // namespace velmora

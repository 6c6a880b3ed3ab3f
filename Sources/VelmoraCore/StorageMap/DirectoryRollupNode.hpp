// One decoded folder row of a rollup tree. Decoding reads only the header
// and totals; the file list is read by files() when the folder is expanded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "StorageMap/CategorySlots.hpp"
#include "StorageMap/FileEntry.hpp"

namespace velmora {

struct DirectoryRollupNode {
    struct Files {
        std::vector<FileEntry> top;  // in payload order
        std::int64_t restCount = 0;  // direct files not in top
        std::int64_t restBytes = 0;
        CategorySlots restCategory{};
    };

    std::int64_t id = 0;
    bool ownRowIsDirectory = false;
    bool hasDescendants = false;
    std::int64_t totalBytes = 0;
    std::int64_t totalFiles = 0;
    CategorySlots totalCategory{};
    std::int64_t fileCount = 0;
    std::vector<std::uint8_t> payload;
    std::size_t filesOffset = 0;
    std::int64_t topCount = 0;

    // None when the payload's header is not 1 and 7, a field runs past the
    // end or a count does not fit a signed 64-bit value.
    static std::optional<DirectoryRollupNode> decode(std::int64_t id, std::span<const std::uint8_t> payload);

    // None when the file list cannot be read: a field past the end, a slot
    // above 6, or more listed files than the folder holds.
    std::optional<Files> files() const;
};

}  // namespace velmora

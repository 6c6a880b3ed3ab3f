// The editable form of one folder node's payload in a folder-rollup tree:
// decoded from the stored bytes, changed by an in-place index patch (totals,
// and the folder's own files as they come and go), and encoded again in the
// same format. Two payloads are equal when their encoded bytes are.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "StorageMap/CategorySlots.hpp"
#include "StorageMap/FileEntry.hpp"

namespace velmora {

struct RollupPayload {
    static constexpr std::size_t maximumTopFiles = 64;

    bool ownRowIsDirectory = false;
    bool hasDescendants = false;
    std::int64_t totalBytes = 0;
    std::int64_t totalFiles = 0;
    CategorySlots totalCategory{};
    std::int64_t fileCount = 0;
    std::vector<FileEntry> top;  // the largest own files, at most 64
    std::int64_t restBytes = 0;  // own files not in `top`
    CategorySlots restCategory{};

    // None when the data is absent or not a readable payload: a header other
    // than 1 and 7, a field past the end, an oversized varint or count, a slot
    // above 6, or more listed files than the folder holds. Bytes after the
    // last field are ignored.
    static std::optional<RollupPayload> decode(const std::optional<std::vector<std::uint8_t>>& data);
    static std::optional<RollupPayload> decode(const std::vector<std::uint8_t>& data) {
        return decode(std::span<const std::uint8_t>(data));
    }
    static std::optional<RollupPayload> decode(std::span<const std::uint8_t> data);

    std::vector<std::uint8_t> encoded() const;

    // Takes one own file out: a listed file by its exact name, else one of the
    // unlisted files (its bytes and per-slot bytes leave the rest). False when
    // the name is not listed and every file is.
    bool removeFile(std::string_view name, std::int64_t bytes, const CategorySlots& category);
    // Adds one own file, keeping `top` the largest files (ties: the name that
    // sorts first) as far as what is unlisted allows.
    void addFile(std::string name, std::int64_t bytes, int slot);

    bool operator==(const RollupPayload& other) const { return encoded() == other.encoded(); }
};

}  // namespace velmora

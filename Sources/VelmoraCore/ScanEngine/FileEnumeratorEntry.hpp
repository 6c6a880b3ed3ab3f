// What a directory walker yields for one entry; the scan engine turns each
// into a ScanRecord.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Model/Date.hpp"

namespace velmora {

struct FileEnumeratorEntry {
    std::string path;  // absolute, as the walker built it
    std::int64_t size = 0;
    std::int64_t allocSize = 0;
    std::int64_t linkCount = 0;
    bool mayShareBlocks = false;
    Date modifiedAt = distantPast();
    std::optional<Date> addedAt;
    bool isDirectory = false;
    bool isRegularFile = false;
    std::vector<std::uint8_t> fileResourceIdentifier;
    // Held in place, so that no entry of a walk allocates for it.
    std::optional<std::array<std::uint8_t, 8>> volumeIdentifier;

    // The entry's location marked the way folder locations are: with a
    // trailing "/" for a folder, without one otherwise.
    std::string url() const { return isDirectory && path != "/" ? path + "/" : path; }

    bool operator==(const FileEnumeratorEntry&) const = default;
};

}  // namespace velmora

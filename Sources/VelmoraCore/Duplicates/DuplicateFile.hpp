// One file of a duplicate search with the storage facts the file system gave
// for it and the two dates the index holds. Its path is its identity.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Model/Date.hpp"
#include "ScanEngine/FileCloneFacts.hpp"

namespace velmora {

struct DuplicateFile {
    std::string path;
    std::int64_t size = 0;  // logical bytes
    std::int64_t allocSize = 0;
    std::optional<std::int64_t> privateSize;  // bytes no other file shares
    std::optional<std::uint64_t> cloneID;
    std::optional<std::uint32_t> cloneRefCount;
    bool sharesAllBlocks = false;
    std::int64_t linkCount = 1;
    std::uint64_t device = 0;
    std::uint64_t fileID = 0;
    std::optional<Date> modifiedAt;
    std::optional<Date> addedAt;
    bool mayShareBlocks = false;

    // From fresh facts and the index's dates.
    static DuplicateFile make(std::string path, const FileCloneFacts& facts, std::optional<Date> modifiedAt,
                              std::optional<Date> addedAt);

    std::string name() const;

    bool operator==(const DuplicateFile&) const = default;
};

}  // namespace velmora

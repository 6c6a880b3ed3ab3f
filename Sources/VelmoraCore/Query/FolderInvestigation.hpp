// Why one path of one scan is the size it is. For now it holds the facts that
// the item explanation and the investigation prompt read: whether the index
// knows the path, whether it is a folder, its size and its curated facts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "PathSignatures/PathSignatureMatch.hpp"

namespace velmora {

struct FolderInvestigation {
    std::string path;
    bool isIndexed = false;
    bool isDirectory = false;
    std::int64_t totalBytes = 0;  // allocated bytes at and below the path
    std::int64_t fileCount = 0;
    std::optional<PathSignatureMatch> signature;

    bool operator==(const FolderInvestigation&) const = default;
};

}  // namespace velmora

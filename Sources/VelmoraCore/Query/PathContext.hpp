// Everything the index knows about one path of a scan.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Model/Category.hpp"
#include "Model/Date.hpp"
#include "PathSignatures/PathSignatureMatch.hpp"
#include "Query/DevCacheMatch.hpp"

namespace velmora {

struct PathContext {
    std::string path;  // the path asked about, expanded
    bool isIndexed = false;
    bool isDirectory = false;
    std::int64_t bytes = 0;      // allocated bytes at and below the path
    std::int64_t fileCount = 0;  // files at and below the path
    std::optional<Category> dominantCategory;
    std::optional<Date> addedAt;
    std::optional<Date> modifiedAt;
    std::optional<Date> oldestFileModified;  // of the files below a folder
    std::optional<Date> newestFileModified;
    std::optional<std::string> bundleId;
    std::optional<std::string> appName;
    std::optional<DevCacheMatch> devCache;
    std::optional<PathSignatureMatch> signature;

    bool operator==(const PathContext&) const = default;
};

}  // namespace velmora

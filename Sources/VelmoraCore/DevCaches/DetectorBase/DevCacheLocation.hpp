// One finding of one developer-cache detector: what it found, how big it is,
// how safe and how to clean it. The path is an absolute file path, or a
// scheme, "://" and the rest for things that are no file ("docker://images").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Model/CleanCommand.hpp"
#include "Model/DevCacheDuplicates.hpp"
#include "Model/DevCacheMember.hpp"
#include "Model/ReclaimSafety.hpp"

namespace velmora {

struct DevCacheLocation {
    std::string path;
    int64_t sizeBytes = 0;
    std::string detectorName;
    ReclaimSafety safety = ReclaimSafety::auto_;
    CleanCommand cleanCommand;
    std::optional<std::string> label;  // shown instead of the last path component
    std::optional<std::string> note;
    // When not empty the location is reclaimed member by member, never whole.
    std::vector<DevCacheMember> members;
    // Model weights inside the location; read by the duplicate finder only.
    std::vector<std::string> weightFiles;
    std::optional<DevCacheDuplicates> duplicates;

    bool operator==(const DevCacheLocation&) const = default;
};

}  // namespace velmora

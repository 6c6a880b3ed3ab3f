// The result of one walk of a worktree's folder tree.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "Platform/UnusedClock.hpp"

namespace velmora {

struct WorktreeWalk {
    int64_t totalBytes = 0;                              // allocated bytes of every counted entry
    std::map<std::string, int64_t> buildFolders;         // bytes under each build folder
    std::map<std::string, int64_t> incrementalFolders;   // bytes under each target/…/incremental
    std::optional<UnusedDate> newestSourceModification;  // newest work file
    bool truncated = false;                              // stopped at the entry limit

    int64_t buildBytes() const {
        int64_t sum = 0;
        for (const auto& [path, bytes] : buildFolders) sum += bytes;
        return sum;
    }

    bool operator==(const WorktreeWalk&) const = default;
};

}  // namespace velmora

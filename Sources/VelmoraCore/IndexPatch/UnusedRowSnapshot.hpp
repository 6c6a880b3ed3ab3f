// One row of `unused_items` exactly as stored, without its scan id (the scan
// of the receipt that keeps it): what a reclaim patch saves before it deletes
// or shrinks the row, so that an undo can write it back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

struct UnusedRowSnapshot {
    std::string kind;
    std::string path;
    std::string title;
    std::int64_t allocSize = 0;
    std::string confidence;
    std::string safety;
    std::string actionJSON;
    std::string signalsJSON;
    std::optional<std::string> worktreeJSON;  // absent when the column is NULL

    bool operator==(const UnusedRowSnapshot&) const = default;
};

}  // namespace velmora

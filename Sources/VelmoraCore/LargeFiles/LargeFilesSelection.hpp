// The ticked rows of a large-file list, by path, with their count and bytes
// and the picks handed to the planner.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "LargeFiles/LargeFileRow.hpp"

namespace velmora {

class LargeFilesSelection {
public:
    struct Summary {
        std::int64_t count = 0;
        std::int64_t bytes = 0;
        bool operator==(const Summary&) const = default;
    };

    // One ticked row as the planner receives it.
    struct Pick {
        std::string path;
        std::int64_t bytes = 0;
        bool operator==(const Pick&) const = default;
    };

    LargeFilesSelection() = default;

    bool contains(const std::string& path) const { return paths_.contains(path); }
    bool isEmpty() const { return paths_.empty(); }
    const std::unordered_set<std::string>& paths() const { return paths_; }

    // Ticks the path, or unticks it when it was ticked.
    void toggle(const std::string& path);
    void clear() { paths_.clear(); }
    // Drops the ticks on paths that are no row of the list.
    void keep(const std::vector<LargeFileRow>& rows);
    // The ticked rows counted and their bytes summed, in row order.
    Summary summary(const std::vector<LargeFileRow>& rows) const;
    std::vector<Pick> picks(const std::vector<LargeFileRow>& rows) const;

    bool operator==(const LargeFilesSelection&) const = default;

private:
    std::unordered_set<std::string> paths_;
};

}  // namespace velmora

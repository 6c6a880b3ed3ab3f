// One node of a folder tree: the figures of its whole subtree, its dominant
// category and its children largest first, a remainder "Other" last.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Model/Category.hpp"

namespace velmora {

struct DirectoryNode {
    std::string path;
    std::string name;
    std::int64_t allocSize = 0;
    std::int64_t fileCount = 0;
    bool isDirectory = false;
    std::optional<Category> dominantCategory;
    bool isAggregateRemainder = false;
    std::int64_t remainderCount = 0;
    std::vector<DirectoryNode> children;

    const std::string& id() const { return path; }
    bool operator==(const DirectoryNode&) const = default;

    // The name maps and tooltips show: the name as VisibleName shows it, or
    // for the remainder "Smaller items" (looked up) and "12 smaller items"
    // (built as it stands).
    std::string displayName() const;

    static constexpr const char* remainderName = "Other";
    // "//Other" under "/", else the parent path and "//Other": never the path
    // of a real child, not even of a folder named "Other".
    static std::string remainderPath(const std::string& parent);
};

}  // namespace velmora

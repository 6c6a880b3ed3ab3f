// One entry of a folder listing: a subfolder or a file directly in the
// folder, with the figures of everything at and below it. Identity: path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Model/Category.hpp"

namespace velmora {

struct QueryFolderRow {
    std::string path;
    std::string name;
    std::int64_t bytes = 0;
    std::int64_t fileCount = 0;
    bool isDirectory = false;
    std::optional<Category> dominantCategory;

    const std::string& id() const { return path; }
    bool operator==(const QueryFolderRow&) const = default;
};

}  // namespace velmora

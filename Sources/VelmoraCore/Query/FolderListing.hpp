// One folder with its largest entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Query/QueryFolderRow.hpp"

namespace velmora {

struct FolderListing {
    std::string root;
    std::int64_t rootBytes = 0;
    std::int64_t rootFileCount = 0;
    std::vector<QueryFolderRow> children;  // largest first

    bool operator==(const FolderListing&) const = default;
};

}  // namespace velmora

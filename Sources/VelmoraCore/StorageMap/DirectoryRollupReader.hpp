// Reads one rollup tree inside one read of the index: finds a folder's node
// by path and turns a node's subtree into a storage-map tree. A question the
// tree cannot answer exactly (a damaged payload, a file it does not list)
// raises Unanswerable, and the caller sums the scan's records instead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "StorageMap/DirectoryNode.hpp"
#include "StorageMap/DirectoryRollupNode.hpp"

namespace velmora {

class SQLiteDatabase;

struct DirectoryRollupReader {
    struct Unanswerable : std::exception {
        const char* what() const noexcept override {
            return "The folder rollups cannot answer this question.";
        }
    };

    SQLiteDatabase& db;
    std::int64_t treeKey;

    // None when the tree has no such folder; Unanswerable when its payload
    // cannot be decoded; database errors pass through.
    std::optional<DirectoryRollupNode> node(const std::string& path) const;

    DirectoryNode build(const DirectoryRollupNode& node, const std::string& path, const std::string& name,
                        std::int64_t level, std::int64_t depth, std::int64_t maxChildren) const;
};

}  // namespace velmora

// A scan's folder-rollup tree in the index: built once from its records,
// reused while current (its build covers the scan's largest record id and
// has not been marked stale), and read back as a storage-map tree.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "IndexStore/IndexStore.hpp"
#include "StorageMap/DirectoryNode.hpp"

namespace velmora {

class DirectoryRollupBuilder;

using RollupProgress = std::function<void(std::int64_t rowsRead)>;

// The key of the scan's current tree, or none. Inside the caller's
// transaction; database errors pass through.
std::optional<std::int64_t> currentTreeKey(SQLiteDatabase& db, const std::string& scanId);

// Inside the caller's write: reuses the current tree, or marks the scan's
// trees stale, purges stale trees and builds a new one. None when the scan
// has no rows.
std::optional<std::int64_t> buildDirectoryRollups(SQLiteDatabase& db, const std::string& scanId,
                                                  const RollupProgress& progress);

// Inside the caller's write: marks the scan's trees stale, purges stale
// trees and stores the tree `builder` was fed (the scan's rows in id order,
// at least one) as the scan's current one; returns its key.
std::int64_t storeDirectoryRollups(SQLiteDatabase& db, const std::string& scanId,
                                   DirectoryRollupBuilder& builder);

// The same in a write transaction of its own; throws writeFailed.
std::optional<std::int64_t> refreshScanCaches(IndexStore& store, const std::string& scanId,
                                              const RollupProgress& progress = {});

// The tree under the root from the scan's current rollups (built when
// missing); none when the rollups cannot answer exactly. Database errors are
// thrown as readFailed or writeFailed.
std::optional<DirectoryNode> rollupTree(IndexStore& store, const std::string& scanId, const std::string& root,
                                        std::int64_t depth, std::int64_t maxChildren);

// The answering step inside one read, for a tree key found earlier: none when
// that tree is no longer current or cannot answer.
std::optional<DirectoryNode> rollupTreeFromKey(SQLiteDatabase& db, const std::string& scanId,
                                               std::int64_t treeKey, const std::string& root,
                                               std::int64_t depth, std::int64_t maxChildren);

}  // namespace velmora

// Folder trees of a scan for the storage map and the folder questions: from
// the scan's rollup tree when it can answer, otherwise by one pass over the
// scan's records. Also the category-slot SQL, a scan's root list and the
// common ancestor of paths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "StorageMap/DirectoryNode.hpp"

namespace velmora {

// CASE expression over `category` giving slots 0 to 5, 6 for anything else.
const std::string& categoryIndexSQL();

// The tree under the root (trailing slashes ignored), `depth` levels deep,
// at most `maxChildren` children per node plus an "Other" remainder.
// Throws readFailed when the records pass fails.
DirectoryNode directoryTree(IndexStore& store, const std::string& scanId, const std::string& rootPath,
                            std::int64_t depth, std::int64_t maxChildren);

// The records pass alone, inside the caller's read.
DirectoryNode directoryTreeFromRecords(SQLiteDatabase& db, const std::string& scanId, const std::string& root,
                                       std::int64_t depth, std::int64_t maxChildren);

// The scan's canonical roots, their common ancestor in front when there are
// several and it is not one of them. Throws readFailed.
std::vector<std::string> scanRootPaths(IndexStore& store, const std::string& scanId);

// The longest shared leading run of components; "/" for none or no paths.
std::string commonAncestor(const std::vector<std::string>& paths);

}  // namespace velmora

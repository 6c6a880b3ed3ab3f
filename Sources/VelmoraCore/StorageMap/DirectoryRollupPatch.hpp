// Brings a folder-rollup tree up to date with rows that were removed from and
// inserted into its scan, reading only the folders those rows lie in, so that
// a tree copied from an earlier scan serves a scan patched from it at the cost
// of what changed. Each row's bytes, file count and category bytes change the
// totals of its folders up to the root; a folder's largest files change as its
// files come and go; folder nodes appear with their first row and vanish with
// their last. A folder whose largest files can no longer be told from its
// payload alone (a listed file went while unlisted ones stayed) reads its own
// files again from the scan.
//
// Tell it every removed and inserted row, in any order, once the rows are in
// the table as they will stay; then apply(). Inside the caller's write.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StorageMap/RollupPayload.hpp"

namespace velmora {

class SQLiteDatabase;

class DirectoryRollupPatch {
public:
    struct Row {
        std::string path;
        std::int64_t allocSize = 0;
        bool isDirectory = false;
        int slot = 6;  // category slot, 0 to 6
    };

    DirectoryRollupPatch(SQLiteDatabase& db, std::string scanId, std::int64_t treeKey);
    ~DirectoryRollupPatch();

    void removed(Row row) { removed_.push_back(std::move(row)); }
    void inserted(Row row) { inserted_.push_back(std::move(row)); }

    // Writes the changed nodes of the tree. False, with nothing written, when
    // the tree cannot be patched to what a build from the rows would give (a
    // node missing or damaged, a row at "/", names that are not in composed
    // form, a scan left without rows); the caller then drops the tree.
    // Database errors are thrown.
    bool apply();

private:
    struct Node;

    static std::optional<std::string> nameOf(const std::string& component);
    Node* find(const std::string& folder);
    Node* ensure(const std::string& folder);
    bool changeRow(const Row& row, bool inserting);
    bool refill(Node& node);
    bool settle();
    bool hasChildren(Node& node);
    void write();

    SQLiteDatabase& db_;
    const std::string scanId_;
    const std::int64_t treeKey_;
    std::vector<Row> removed_;
    std::vector<Row> inserted_;
    // Every folder looked at, by path ("/" for the root); null when the tree
    // has no node there.
    std::map<std::string, std::unique_ptr<Node>> nodes_;
    std::optional<std::int64_t> nextId_;
    bool failed_ = false;
};

}  // namespace velmora

// The bookkeeping of one in-place patch of a scan's index rows, inside the
// caller's write transaction: removes the rows at and below a path, inserts
// freshly walked records for a path, and at the end brings the scan's derived
// caches up to date by the deltas collected on the way (scan totals, category
// totals, per-application totals and the current folder-rollup tree, patched
// node by node along the path from the root). A cache that cannot be patched
// is dropped instead, to be rebuilt when next needed.
//
// Calling order: construct, any number of remove() and add(), then finish()
// once; the caller commits afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Model/AppRollup.hpp"
#include "Model/ScanRecord.hpp"
#include "StorageMap/CategorySlots.hpp"
#include "StorageMap/DirectoryRollupBuilder.hpp"
#include "StorageMap/RollupPayload.hpp"

namespace velmora {

class SQLiteDatabase;

class PatchSession {
public:
    // What remove() deleted.
    struct Aggregate {
        std::int64_t bytes = 0;
        std::int64_t rows = 0;   // folders included
        std::int64_t files = 0;  // rows that are not folders
        CategorySlots categoryBytes{};
    };

    // One folder node on the path from the tree's root.
    struct NodeRef {
        std::int64_t parentId = 0;
        std::string name;
        std::int64_t id = 0;
        RollupPayload payload;
    };

    struct CategoryDelta {
        std::int64_t bytes = 0;
        std::int64_t rows = 0;
    };

    // Reads whether the scan's cached totals and folder tree are current.
    // Database errors are thrown.
    PatchSession(SQLiteDatabase& db, std::string scanId);

    // Deletes the scan's rows at and below the (normalised) path, with their
    // hard-link rows, and takes them out of the totals and the folder tree.
    Aggregate remove(const std::string& path);
    // Inserts the records at or below the path (others are skipped) with new
    // row ids, and adds them to the totals and the folder tree; returns the
    // bytes inserted.
    std::int64_t add(const std::string& path, const std::vector<ScanRecord>& records, bool adjustApps);
    // Applies the per-application deltas, then writes or drops the scan and
    // category totals and the folder-tree mark. True when the scan's caches
    // are current afterwards.
    bool finish();

    // Per-application rows as they were before finish() changed or deleted them.
    const std::vector<AppRollup>& appRollupsBefore() const { return appRollupsBefore_; }
    // Rollups that may be inserted again when their application gains bytes
    // and has no row (filled by an undo).
    std::map<std::string, AppRollup> appRollupsToRevive;

    // The category slot of a stored category text: 6 for none or an unknown text.
    static int slot(const std::optional<std::string>& category);
    // "DELETE FROM <table> ..." by exact path, and by the subtree bounds.
    static std::pair<std::string, std::string> deleteSQL(const std::string& table);
    // Writes the builder folder and everything below it as new nodes, ids
    // handed out breadth first from `nextId`, which is advanced.
    static void writeSubtree(SQLiteDatabase& db, std::int64_t treeKey,
                             const DirectoryRollupBuilder::Dir& root, std::int64_t parentId,
                             std::int64_t& nextId);

private:
    void applyAppDelta();
    std::optional<std::vector<NodeRef>> ancestors(const std::string& path);
    bool removeFromRollup(const std::string& path, const Aggregate& agg);
    bool addToRollup(const std::string& path, DirectoryRollupBuilder& builder);
    bool hasChildren(std::int64_t id);
    void writeChain(const std::vector<NodeRef>& chain);

    SQLiteDatabase& db_;
    std::string scanId_;
    bool statsWereCurrent_ = false;
    std::optional<std::int64_t> treeKey_;
    bool hadTree_ = false;
    std::int64_t rowDelta_ = 0;
    std::int64_t byteDelta_ = 0;
    bool changed_ = false;
    std::map<std::string, CategoryDelta> categoryDelta_;
    std::map<std::string, std::int64_t> appDelta_;
    std::vector<AppRollup> appRollupsBefore_;
    std::optional<std::int64_t> nextNodeId_;
};

}  // namespace velmora

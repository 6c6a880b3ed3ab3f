/*
 * Changes one scan's rows and carries the same change into the derived tables by arithmetic
 * instead of a recount. remove() and add() write the record rows and the folder tree at once,
 * while scan, category and application totals only gather as signed deltas that finish() applies.
 * An empty treeKey_ means there is no tree to patch; hadTree_ remembers whether there was one at
 * the start, so finish() can tell a tree given up on the way from one that never existed.
 */
#include "IndexPatch/PatchSession.hpp"

#include <deque>

#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/Category.hpp"
#include "Model/UnicodeNames.hpp"
#include "Platform/PathComponents.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "StorageMap/DirectoryRollup.hpp"

namespace velmora {
namespace {

// Wrapping sums: figures decoded from a damaged payload must never make
// the arithmetic undefined.
std::int64_t plus(std::int64_t a, std::int64_t b) {
    return CategorySlot::add(a, b);
}
std::int64_t minus(std::int64_t a, std::int64_t b) {
    return CategorySlot::subtract(a, b);
}

// Counts the path's own row and the rows below it as two index ranges joined by UNION ALL. The
// ranges cannot overlap, because the path itself sorts before the path plus a slash, so no row is
// counted twice. INDEXED BY makes SQLite refuse the statement if that index cannot be used, rather
// than fall back to another plan.
constexpr const char* kGroupedTotals =
    "SELECT category, isDirectory, bundleId, COUNT(*) AS n, COALESCE(SUM(allocSize), 0) AS bytes FROM ("
    " SELECT category, isDirectory, bundleId, allocSize FROM scan_records INDEXED BY "
    "idx_scan_records_scanId_path"
    " WHERE scanId = ? AND path = ?"
    " UNION ALL"
    " SELECT category, isDirectory, bundleId, allocSize FROM scan_records INDEXED BY "
    "idx_scan_records_scanId_path"
    " WHERE scanId = ? AND path >= ? AND path < ? )"
    " GROUP BY category, isDirectory, bundleId";

// Finds the node by parent and name, the same pair ancestors() looked it up by, and leaves its id
// alone so its children stay attached.
constexpr const char* kUpdateNode =
    "UPDATE dir_rollups SET payload = ? WHERE treeKey = ? AND parentId = ? AND name = ?";

// A component as a node of the tree names it: its bytes as they are, as the
// rollup builder keeps them.
const std::string& nodeName(const std::string& component) {
    return component;
}

// Gives every node of the chain the same change, since a folder's totals include all that lies
// below it. Taking 300 bytes in 2 files out of /a/b/c lowers the root, a and b by 300 and 2 each.
void addAmounts(std::vector<PatchSession::NodeRef>& chain, std::int64_t bytes, std::int64_t files,
                const CategorySlots& category, bool subtracting) {
    for (auto& node : chain) {
        auto& p = node.payload;
        p.totalBytes = subtracting ? minus(p.totalBytes, bytes) : plus(p.totalBytes, bytes);
        p.totalFiles = subtracting ? minus(p.totalFiles, files) : plus(p.totalFiles, files);
        for (std::size_t i = 0; i < p.totalCategory.size(); ++i) {
            p.totalCategory[i] =
                subtracting ? minus(p.totalCategory[i], category[i]) : plus(p.totalCategory[i], category[i]);
        }
    }
}

}  // namespace

// Both answers are taken before the session changes a row. finish() relies on them: a delta gives
// a right total only on top of a figure that matched the rows beforehand.
PatchSession::PatchSession(SQLiteDatabase& db, std::string scanId) : db_(db), scanId_(std::move(scanId)) {
    statsWereCurrent_ = ScanSummaryStore::cachedScanStats(db_, scanId_).has_value();
    treeKey_ = currentTreeKey(db_, scanId_);
    hadTree_ = treeKey_.has_value();
}

int PatchSession::slot(const std::optional<std::string>& category) {
    if (!category) return Categories::otherSlot;
    return Categories::slot(std::string_view(*category));
}

// SQL cannot bind a table name as a parameter, so it is joined into the text. The first statement
// takes scanId and path, the second scanId and the lower and upper bound.
std::pair<std::string, std::string> PatchSession::deleteSQL(const std::string& table) {
    return {"DELETE FROM " + table + " WHERE scanId = ? AND path = ?",
            "DELETE FROM " + table + " WHERE scanId = ? AND path >= ? AND path < ?"};
}

// Measures first and deletes afterwards, because the amounts to take out of the caches can only be
// read while the rows are still there.
PatchSession::Aggregate PatchSession::remove(const std::string& path) {
    const std::string lo = path + "/";
    // '0' is the byte right after '/', so the range from lo up to but not including hi holds just
    // the paths that continue with a slash. For /a/b that is /a/b/ to /a/b0: /a/b/c falls inside,
    // /a/bc and /a/b-old fall outside.
    const std::string hi = path + "0";
    Aggregate agg;
    {
        auto st = db_.prepare(kGroupedTotals);
        st.bindAll(scanId_, path, scanId_, lo, hi);
        while (st.step()) {
            const auto category = st.columnOptionalText(0);
            const bool isDirectory = st.columnBool(1);
            const auto bundleId = st.columnOptionalText(2);
            const auto n = st.columnInt64(3);
            const auto bytes = st.columnInt64(4);
            agg.rows += n;
            agg.bytes = plus(agg.bytes, bytes);
            // Folder rows count as rows and their bytes are summed, but the tree's file totals
            // leave them out.
            if (!isDirectory) agg.files += n;
            const int s = slot(category);
            agg.categoryBytes[s] = plus(agg.categoryBytes[s], bytes);
            // A row without a category is counted in the tree's slot for the rest, yet gets no
            // category delta, so no category total is written for it.
            if (category) {
                auto& delta = categoryDelta_[*category];
                delta.bytes = minus(delta.bytes, bytes);
                delta.rows -= n;
            }
            if (bundleId) appDelta_[*bundleId] = minus(appDelta_[*bundleId], bytes);
        }
    }
    // Returns before changed_ is set: a path the index does not hold leaves every cache as it was.
    if (agg.rows < 1) return Aggregate{};
    for (const char* table : {"scan_records", "scan_hardlinks"}) {
        const auto [exact, below] = deleteSQL(table);
        db_.run(exact, scanId_, path);
        db_.run(below, scanId_, lo, hi);
    }
    rowDelta_ -= agg.rows;
    byteDelta_ = minus(byteDelta_, agg.bytes);
    changed_ = true;
    // A tree that cannot follow the rows is given up by forgetting its key. Later calls then skip
    // the tree work, and finish() marks the build as no longer current.
    if (treeKey_ && !removeFromRollup(path, agg)) treeKey_.reset();
    return agg;
}

// Only adds. Rows already stored for the path are not cleared here, so applyReclaim() calls
// remove() for the same path first.
std::int64_t PatchSession::add(const std::string& path, const std::vector<ScanRecord>& records,
                               bool adjustApps) {
    if (records.empty()) return 0;
    DirectoryRollupBuilder builder;
    std::int64_t total = 0;
    const std::string below = path + "/";
    for (const auto& source : records) {
        // The slash in the prefix keeps siblings out: for /a/b, /a/b/c is accepted and /a/bc is
        // skipped.
        if (source.path != path && !source.path.starts_with(below)) continue;
        ScanRecord record = source;
        // The record may carry the id of an earlier row; without it the insert gets a fresh one.
        // That id is read back straight away, before the next insert replaces it, because the
        // builder needs it.
        record.id.reset();
        ScanRecordStore::insert(db_, {record});
        const std::int64_t rowId = db_.lastInsertRowId();
        total = plus(total, record.allocSize);
        byteDelta_ = plus(byteDelta_, record.allocSize);
        rowDelta_ += 1;
        changed_ = true;
        if (record.category) {
            auto& delta = categoryDelta_[*record.category];
            delta.bytes = plus(delta.bytes, record.allocSize);
            delta.rows += 1;
        }
        // With adjustApps false, the application totals stay as they are although the rows come
        // in.
        if (adjustApps && record.bundleId) {
            appDelta_[*record.bundleId] = plus(appDelta_[*record.bundleId], record.allocSize);
        }
        builder.addRow(rowId, record.path, record.allocSize, record.isDirectory, slot(record.category));
    }
    if (treeKey_ && !addToRollup(path, builder)) treeKey_.reset();
    return total;
}

bool PatchSession::finish() {
    // Read after all edits: removed rows may have been the first or last of the scan, and added
    // rows have new ids.
    const auto last = ScanSummaryStore::lastRowId(db_, scanId_);
    const auto first = ScanSummaryStore::firstRowId(db_, scanId_);
    applyAppDelta();
    if (!changed_) return true;
    // No row of the scan is left, so there are no row ids to record with the totals, and the
    // derived caches are dropped as a whole.
    if (!first || !last) {
        ScanSummaryStore::invalidateDerivedCaches(db_, scanId_);
        return false;
    }
    // Adding deltas to totals that were already stale would carry the old error along, so in that
    // case both tables lose the scan's rows instead.
    if (statsWereCurrent_) {
        db_.run(
            "UPDATE scan_stats SET recordCount = recordCount + ?, totalAllocSize = totalAllocSize + ?,"
            " firstRowId = ?, lastRowId = ? WHERE scanId = ?",
            static_cast<long long>(rowDelta_), static_cast<long long>(byteDelta_),
            static_cast<long long>(*first), static_cast<long long>(*last), scanId_);
        for (const auto& [category, delta] : categoryDelta_) {
            // A category the scan did not have yet starts from its delta; an existing one is added
            // to. A stored 500 bytes in 4 rows with a delta of -200 and -1 becomes 300 in 3.
            db_.run(
                "INSERT INTO scan_category_stats (scanId, category, totalAllocSize, recordCount) VALUES (?, "
                "?, ?, ?)"
                " ON CONFLICT(scanId, category) DO UPDATE SET totalAllocSize = totalAllocSize +"
                " excluded.totalAllocSize, recordCount = recordCount + excluded.recordCount",
                scanId_, category, static_cast<long long>(delta.bytes), static_cast<long long>(delta.rows));
        }
        // Runs after the loop, when the counts are final, and removes the categories whose last
        // row went.
        db_.run("DELETE FROM scan_category_stats WHERE scanId = ? AND recordCount <= 0", scanId_);
    } else {
        db_.run("DELETE FROM scan_stats WHERE scanId = ?", scanId_);
        db_.run("DELETE FROM scan_category_stats WHERE scanId = ?", scanId_);
    }
    // The nodes were already patched by each remove() and add(), so only the build's record of the
    // last row has to catch up.
    if (treeKey_) {
        db_.run("UPDATE dir_rollup_builds SET lastRowId = ? WHERE treeKey = ?", static_cast<long long>(*last),
                static_cast<long long>(*treeKey_));
        return statsWereCurrent_;
    }
    // The patch was given up on the way. Nodes written before that point stay in the table, but
    // the build no longer counts as current.
    if (hadTree_) {
        db_.run("UPDATE dir_rollup_builds SET isCurrent = 0 WHERE scanId = ? AND isCurrent", scanId_);
        return false;
    }
    return statsWereCurrent_;
}

void PatchSession::applyAppDelta() {
    for (const auto& [bundleId, delta] : appDelta_) {
        // Bytes removed and added again in the same session cancel out; such an application is
        // neither written nor listed among the changed ones.
        if (delta == 0) continue;
        std::optional<AppRollup> row;
        {
            auto st = db_.prepare(
                "SELECT id, scanId, bundleId, displayName, totalAllocSize, breakdownJSON FROM app_rollups"
                " WHERE scanId = ? AND bundleId = ? LIMIT 1");
            st.bindAll(scanId_, bundleId);
            if (st.step()) {
                row = AppRollup{st.columnInt64(0), st.columnText(1),  st.columnText(2),
                                st.columnText(3),  st.columnInt64(4), st.columnText(5)};
            }
        }
        if (row) {
            // Copied before the update or delete below, so the caller can get the old row back.
            // Only the total changes; the breakdown text is left as stored.
            appRollupsBefore_.push_back(*row);
            const std::int64_t total = plus(row->totalAllocSize, delta);
            if (total <= 0) {
                db_.run("DELETE FROM app_rollups WHERE id = ?", static_cast<long long>(*row->id));
            } else {
                db_.run("UPDATE app_rollups SET totalAllocSize = ? WHERE id = ?",
                        static_cast<long long>(total), static_cast<long long>(*row->id));
            }
            continue;
        }
        const auto revive = appRollupsToRevive.find(bundleId);
        // Without a row there is nothing to subtract from. Only a gain brings an application back,
        // and only if a copy was supplied for its names and breakdown. Its total is then the
        // delta, not the copy's old total.
        if (delta <= 0 || revive == appRollupsToRevive.end()) continue;
        const AppRollup& copy = revive->second;
        db_.run(
            "INSERT INTO app_rollups (scanId, bundleId, displayName, totalAllocSize, breakdownJSON)"
            " VALUES (?, ?, ?, ?, ?)",
            copy.scanId, copy.bundleId, copy.displayName, static_cast<long long>(delta), copy.breakdownJSON);
    }
    appDelta_.clear();
}

// Follows the names from the root down to the folder that holds the path, leaving out the path
// itself: for /a/b/c the chain is the root, a and b. A missing node or a payload that does not
// decode ends the walk with nullopt, and the caller then gives the tree up.
std::optional<std::vector<PatchSession::NodeRef>> PatchSession::ancestors(const std::string& path) {
    if (!treeKey_) return std::nullopt;
    std::vector<NodeRef> chain;
    {
        auto st =
            db_.prepare("SELECT payload FROM dir_rollups WHERE treeKey = ? AND parentId = 0 AND name = ''");
        st.bind(1, static_cast<long long>(*treeKey_));
        if (!st.step()) return std::nullopt;
        auto payload = RollupPayload::decode(st.columnOptionalBlob(0));
        if (!payload) return std::nullopt;
        // The root's id is not read but set to 1, which is the parentId its child folders are
        // looked up under.
        chain.push_back(NodeRef{0, "", 1, std::move(*payload)});
    }
    auto parts = pathComponents(path);
    if (!parts.empty()) parts.pop_back();
    for (const auto& part : parts) {
        const std::string name = nodeName(part);
        auto st = db_.prepare(
            "SELECT id, payload FROM dir_rollups WHERE treeKey = ? AND parentId = ? AND name = ?");
        st.bindAll(static_cast<long long>(*treeKey_), static_cast<long long>(chain.back().id), name);
        if (!st.step()) return std::nullopt;
        auto payload = RollupPayload::decode(st.columnOptionalBlob(1));
        if (!payload) return std::nullopt;
        chain.push_back(NodeRef{chain.back().id, name, st.columnInt64(0), std::move(*payload)});
    }
    return chain;
}

bool PatchSession::hasChildren(std::int64_t id) {
    if (!treeKey_) return false;
    auto st = db_.prepare("SELECT 1 FROM dir_rollups WHERE treeKey = ? AND parentId = ? LIMIT 1");
    st.bindAll(static_cast<long long>(*treeKey_), static_cast<long long>(id));
    return st.step();
}

// Payloads are changed in memory and stored here as the last step, so a refusal in
// removeFromRollup() or addToRollup() leaves the stored nodes untouched.
void PatchSession::writeChain(const std::vector<NodeRef>& chain) {
    for (const auto& node : chain) {
        db_.run(kUpdateNode, node.payload.encoded(), static_cast<long long>(*treeKey_),
                static_cast<long long>(node.parentId), node.name);
    }
}

// Handles two shapes: a folder has a node of its own that goes with all below it, while a file
// exists only as an entry in its parent's payload. Each return of false comes before the first
// write.
bool PatchSession::removeFromRollup(const std::string& path, const Aggregate& agg) {
    if (!treeKey_) return false;
    auto chain = ancestors(path);
    if (!chain) return false;
    const auto parts = pathComponents(path);
    if (parts.empty()) return false;
    const std::string name = nodeName(parts.back());
    NodeRef& parent = chain->back();
    const long long key = *treeKey_;
    std::optional<std::int64_t> nodeId;
    std::optional<RollupPayload> nodePayload;
    {
        auto st = db_.prepare(
            "SELECT id, payload FROM dir_rollups WHERE treeKey = ? AND parentId = ? AND name = ?");
        st.bindAll(key, static_cast<long long>(parent.id), name);
        if (st.step()) {
            nodeId = st.columnInt64(0);
            nodePayload = RollupPayload::decode(st.columnOptionalBlob(1));
        }
    }
    // A folder node holds exactly what was deleted; anything else (a folder
    // that also holds a canonically equivalent spelling of its name, or a
    // damaged node) cannot be patched.
    if (nodeId && (!nodePayload || nodePayload->totalBytes != agg.bytes ||
                   nodePayload->totalFiles != agg.files || nodePayload->totalCategory != agg.categoryBytes)) {
        return false;
    }
    // No node has this name, so the path is treated as a file. If the parent's payload cannot take
    // out that entry, the tree is given up.
    if (!nodeId) {
        if (!parent.payload.removeFile(name, agg.bytes, agg.categoryBytes)) return false;
    } else {
        // Collects the ids of the node and its descendants, then deletes the nodes whose parent is
        // among them. The top node's own parent lies outside that set, so it survives this
        // statement and needs the one below.
        db_.run(
            "WITH RECURSIVE sub(id) AS ( SELECT ? UNION ALL SELECT d.id FROM sub CROSS JOIN dir_rollups d"
            " ON d.treeKey = ? AND d.parentId = sub.id ) DELETE FROM dir_rollups WHERE treeKey = ? AND "
            "parentId IN"
            " (SELECT id FROM sub)",
            static_cast<long long>(*nodeId), key, key);
        db_.run("DELETE FROM dir_rollups WHERE treeKey = ? AND parentId = ? AND name = ?", key,
                static_cast<long long>(parent.id), name);
    }
    addAmounts(*chain, agg.bytes, agg.files, agg.categoryBytes, true);
    // hasChildren() asks the table, so this has to follow the deletes above. It also has to
    // precede writeChain(), because parent refers to the chain's last element and is stored from
    // there.
    if (parent.payload.fileCount == 0 && !hasChildren(parent.id)) parent.payload.hasDescendants = false;
    writeChain(*chain);
    return true;
}

// The builder holds the new records as a small tree of its own, starting at the root. The walk
// below finds the path in it; the part from there on is then hung under the last ancestor in the
// stored tree.
bool PatchSession::addToRollup(const std::string& path, DirectoryRollupBuilder& builder) {
    if (!treeKey_) return false;
    auto chain = ancestors(path);
    if (!chain) return false;
    // No record was accepted, so the stored tree is still right as it stands.
    if (builder.rowCount() == 0) return true;
    DirectoryRollupBuilder::finalize(builder.root());

    const auto parts = pathComponents(path);
    if (parts.empty()) return false;
    const DirectoryRollupBuilder::Dir* reached = &builder.root();
    std::size_t depth = 0;
    // For /a/b/f the walk ends at depth 3 when f is a folder of the builder, and at depth 2 when
    // it is not. Stopping any earlier means an intermediate folder is missing, and the tree is
    // given up.
    for (; depth < parts.size(); ++depth) {
        const auto child = reached->children.find(UnicodeNames::key(nodeName(parts[depth])));
        if (child == reached->children.end()) break;
        reached = child->second.get();
    }
    NodeRef& parent = chain->back();
    std::int64_t bytes = 0;
    std::int64_t files = 0;
    CategorySlots category{};
    if (depth < parts.size()) {
        // Not a folder of the builder: the path is a file of the last folder.
        if (depth + 1 != parts.size()) return false;
        const std::string name = nodeName(parts.back());
        const FileEntry* listed = nullptr;
        for (const auto& entry : reached->top) {
            if (entry.name == name) {
                listed = &entry;
                break;
            }
        }
        // The file's size and category come from the folder's top list; a file that is not in it
        // cannot be entered.
        if (!listed) return false;
        parent.payload.addFile(listed->name, listed->bytes, listed->category);
        bytes = listed->bytes;
        files = 1;
        category[CategorySlot::clamp(listed->category)] = listed->bytes;
    } else {
        // The highest id is looked up once per session; afterwards nextNodeId_ moves on as
        // writeSubtree() hands ids out. With 41 as the highest, the first new node gets 42; a tree
        // without nodes starts at 1.
        if (!nextNodeId_) {
            auto st = db_.prepare("SELECT MAX(id) FROM dir_rollups WHERE treeKey = ?");
            st.bind(1, static_cast<long long>(*treeKey_));
            st.step();
            nextNodeId_ = (st.columnIsNull(0) ? 0 : st.columnInt64(0)) + 1;
        }
        writeSubtree(db_, *treeKey_, *reached, parent.id, *nextNodeId_);
        bytes = reached->totalBytes;
        files = reached->totalFiles;
        category = reached->totalCategory;
    }
    // The new node's payload already has its own totals, so only the folders above it are raised.
    addAmounts(*chain, bytes, files, category, false);
    parent.payload.hasDescendants = true;
    writeChain(*chain);
    return true;
}

// Each folder gets its id when it is queued, so its children can name it as parent. Starting from
// 42, a root with two folders gets 42, the folders 43 and 44, and the next level starts at 45.
void PatchSession::writeSubtree(SQLiteDatabase& db, std::int64_t treeKey,
                                const DirectoryRollupBuilder::Dir& root, std::int64_t parentId,
                                std::int64_t& nextId) {
    struct Pending {
        const DirectoryRollupBuilder::Dir* dir;
        std::int64_t id;
        std::int64_t parent;
    };
    auto insert = db.prepare(
        "INSERT OR REPLACE INTO dir_rollups (treeKey, parentId, name, id, payload) VALUES (?, ?, ?, ?, ?)");
    std::deque<Pending> queue{Pending{&root, nextId++, parentId}};
    while (!queue.empty()) {
        const Pending entry = queue.front();
        queue.pop_front();
        for (const auto& [key, child] : entry.dir->children) {
            queue.push_back(Pending{child.get(), nextId++, entry.id});
        }
        // SQLite does not accept new bindings on a statement that has run until it is reset.
        insert.reset();
        insert.bindAll(static_cast<long long>(treeKey), static_cast<long long>(entry.parent), entry.dir->name,
                       static_cast<long long>(entry.id), DirectoryRollupBuilder::payload(*entry.dir));
        insert.run();
    }
}

}  // namespace velmora

/*
 * Derives a new scan's cached totals and folder tree from those of its base scan instead of
 * computing them from all rows. copyTree can duplicate the tree ahead of time; the constructor
 * adopts that copy if it still matches the base, or makes one itself. Row changes then go through
 * removed and inserted, which adjust the totals and the tree patch together. finish must come
 * last: it applies the patch, stores the totals and only then marks the tree current.
 */
#include "ScanEngine/Incremental/CarriedScanCaches.hpp"

#include <vector>

#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/Category.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "StorageMap/CategorySlots.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "StorageMap/DirectoryRollupPatch.hpp"

namespace velmora {

namespace {

int slotOf(const std::optional<std::string>& category) {
    return Categories::slot(category ? std::optional<std::string_view>(*category) : std::nullopt);
}

// The payload of a tree's top folder, which holds the whole tree's totals.
std::optional<std::vector<std::uint8_t>> topPayload(SQLiteDatabase& db, std::int64_t treeKey) {
    auto st = db.prepare("SELECT payload FROM dir_rollups WHERE treeKey = ? AND parentId = 0 AND name = ''");
    st.bind(1, static_cast<long long>(treeKey));
    if (!st.step()) return std::nullopt;
    return st.columnOptionalBlob(0);
}

bool buildExists(SQLiteDatabase& db, std::int64_t treeKey) {
    auto st = db.prepare("SELECT 1 FROM dir_rollup_builds WHERE treeKey = ?");
    st.bind(1, static_cast<long long>(treeKey));
    return st.step();
}

}  // namespace

std::optional<CarriedScanCaches::TreeCopy> CarriedScanCaches::copyTree(SQLiteDatabase& db,
                                                                     const std::string& baseScanId,
                                                                     const std::string& scanId) {
    const auto stats = ScanSummaryStore::cachedScanStats(db, baseScanId);
    const auto baseTree = currentTreeKey(db, baseScanId);
    // Nothing has been written yet at this point, so a base without totals or a current tree
    // leaves no partial copy behind.
    if (!stats || !baseTree) return std::nullopt;
    // The base's key, totals and top payload are kept with the copy so that the constructor can
    // tell later whether the base has changed. The key 0 only holds the place until the build row
    // is inserted.
    TreeCopy copy{0, *baseTree, *stats, topPayload(db, *baseTree)};
    // The copy of the tree stays marked stale until finish() finds it exact.
    db.run("INSERT INTO dir_rollup_builds (scanId, lastRowId, isCurrent) VALUES (?, 0, 0)", scanId);
    // Has to be read before the next insert, since the new build row's id is the treeKey of the
    // copied folders.
    copy.key = db.lastInsertRowId();
    db.run(
        "INSERT INTO dir_rollups (treeKey, parentId, name, id, payload) SELECT ?, parentId, name, id, "
        "payload FROM "
        "dir_rollups WHERE treeKey = ?",
        static_cast<long long>(copy.key), static_cast<long long>(*baseTree));
    return copy;
}

void CarriedScanCaches::dropTree(SQLiteDatabase& db, const TreeCopy& copy) {
    db.run("DELETE FROM dir_rollups WHERE treeKey = ?", static_cast<long long>(copy.key));
    db.run("DELETE FROM dir_rollup_builds WHERE treeKey = ?", static_cast<long long>(copy.key));
}

CarriedScanCaches::CarriedScanCaches(SQLiteDatabase& db, const std::string& baseScanId, std::string scanId,
                                     long long copiedRows, const std::optional<TreeCopy>& copied)
    : db_(db), scanId_(std::move(scanId)) {
    auto stats = ScanSummaryStore::cachedScanStats(db_, baseScanId);
    const auto baseTree = currentTreeKey(db_, baseScanId);
    // A tree copied ahead serves while the base's totals and tree are the
    // ones it was copied from, and nothing has removed it since.
    const bool copiedHolds = copied && stats && baseTree && *baseTree == copied->baseKey &&
                             *stats == copied->baseStats && buildExists(db_, copied->key) &&
                             topPayload(db_, *baseTree) == copied->baseRoot;
    // A copy that no longer matches is deleted here, because the code below then makes a new one
    // or carries nothing.
    if (copied && !copiedHolds) dropTree(db_, *copied);
    // Rows of the base that came or went while it was copied would make its
    // caches describe other rows than the copy's.
    if (!stats || !baseTree || stats->recordCount != copiedRows) {
        // A copy that matches the base's caches is still useless when the row counts differ, for
        // example 1000 recorded and 998 copied, so it is deleted too. Returning here sets up
        // neither totals nor a tree.
        if (copiedHolds) dropTree(db_, *copied);
        return;
    }
    {
        auto st = db_.prepare(
            "SELECT category, totalAllocSize, recordCount FROM scan_category_stats WHERE scanId = ?");
        st.bind(1, baseScanId);
        while (st.step()) {
            const auto category = st.columnText(0);
            categories_[category] = CategoryTotal{category, st.columnInt64(1), st.columnInt64(2)};
        }
    }
    // The dereference relies on the check above: copyTree gives nothing only when the base's
    // totals or current tree are missing.
    treeKey_ = copiedHolds ? copied->key : copyTree(db_, baseScanId, scanId_)->key;
    tree_ = std::make_unique<DirectoryRollupPatch>(db_, scanId_, *treeKey_);
    stats_ = stats;
}

CarriedScanCaches::~CarriedScanCaches() = default;

// Applies one row to the running totals, with sign 1 for an added row and -1 for a removed one.
// Starting from 10 records, a removal followed by an insertion goes to 9 and back to 10.
void CarriedScanCaches::count(std::int64_t allocSize, const std::optional<std::string>& category, int sign) {
    using CategorySlot::add;
    using CategorySlot::subtract;
    stats_->recordCount += sign;
    stats_->totalAllocSize =
        sign > 0 ? add(stats_->totalAllocSize, allocSize) : subtract(stats_->totalAllocSize, allocSize);
    // Category totals count the six known texts; a row without one is in
    // none, and another text would be counted apart by some builds of the
    // totals and not by others.
    if (!category) return;
    if (slotOf(category) == Categories::otherSlot) {
        // One such row is enough to make finish return false, even if the row is removed again
        // later, as nothing sets the flag back.
        categoriesExact_ = false;
        return;
    }
    // The lookup creates an entry for a category the base had no rows of, so the name is filled in
    // here as well.
    auto& total = categories_[*category];
    total.category = *category;
    total.rows += sign;
    total.bytes = sign > 0 ? add(total.bytes, allocSize) : subtract(total.bytes, allocSize);
}

void CarriedScanCaches::removed(const std::string& path, std::int64_t allocSize, bool isDirectory,
                                const std::optional<std::string>& category) {
    if (!carried()) return;
    count(allocSize, category, -1);
    tree_->removed({path, allocSize, isDirectory, slotOf(category)});
}

void CarriedScanCaches::inserted(const ScanRecord& record) {
    if (!carried()) return;
    count(record.allocSize, record.category, 1);
    tree_->inserted({record.path, record.allocSize, record.isDirectory, slotOf(record.category)});
}

bool CarriedScanCaches::finish() {
    // Runs even when nothing is carried, and before the new totals are stored, so that it cannot
    // affect them.
    ScanSummaryStore::invalidateDerivedCaches(db_, scanId_);
    if (!carried()) return false;
    const auto first = ScanSummaryStore::firstRowId(db_, scanId_);
    const auto last = ScanSummaryStore::lastRowId(db_, scanId_);
    // The patch is applied last in this chain, so the tree is left alone when an earlier test
    // fails. A false return leaves the build row without its current mark; a scan with no rows
    // ends here too.
    if (!first || !last || !categoriesExact_ || stats_->recordCount < 1 || !tree_->apply()) return false;
    // The totals began as the base's, so their row range must be replaced with this scan's own.
    stats_->firstRowId = *first;
    stats_->lastRowId = *last;
    std::vector<CategoryTotal> categories;
    for (const auto& [name, total] : categories_) {
        // A category whose rows were all removed is left out: 3 rows in the base and 3 removals
        // give 0 and store nothing.
        if (total.rows > 0) categories.push_back(total);
    }
    ScanSummaryStore::storeScanStats(db_, scanId_, *stats_, categories);
    // Set only after the patch and the totals are in place, because this mark declares the copied
    // tree usable. It also replaces the lastRowId of 0 the copy was inserted with.
    db_.run("UPDATE dir_rollup_builds SET isCurrent = 1, lastRowId = ? WHERE treeKey = ?",
            static_cast<long long>(*last), static_cast<long long>(*treeKey_));
    return true;
}

}  // namespace velmora

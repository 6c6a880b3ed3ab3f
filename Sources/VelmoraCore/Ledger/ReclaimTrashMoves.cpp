/*
 * Works out which bytes in the Trash were put there by reclaim runs and takes them off the growth
 * between two moments. Undo-log rows become runs, the ledger adds which items were put back, and
 * `between` reduces both to a list of moves. `share` then measures those moves against an area's
 * growth, and both `settingAside` overloads and the tree diff build on it. `ofScan` and
 * `uncounted` use the same moves for another question: how much a patched scan's totals lack.
 */
#include "Ledger/ReclaimTrashMoves.hpp"

#include <algorithm>
#include <string_view>

#include "Action/SQLiteUndoLogStore.hpp"
#include "Action/UndoLogRowStore.hpp"
#include "IndexStore/IndexStoreError.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/FileURLPath.hpp"
#include "Model/L10n.hpp"
#include "Platform/FileExistence.hpp"
#include "Platform/PathWithin.hpp"

namespace velmora {

namespace {

bool inArea(std::string_view path, const std::vector<std::string>& area) {
    return std::any_of(area.begin(), area.end(),
                       [&](const std::string& folder) { return PathWithin::atOrInside(path, folder); });
}

// The runs of the stored rows, with the ledger entries of those that have one.
struct Runs {
    std::vector<UndoLogEntry> history;
    ReclaimTrashMoves::Ledger ledger;
};

// The ledger is asked only for the plan ids found in these rows, in one lookup for all of them.
Runs runsOf(IndexStore& store, const std::vector<UndoLogRow>& rows) {
    Runs runs;
    std::vector<std::string> planIds;
    for (const auto& row : rows) {
        runs.history.push_back(SQLiteUndoLogStore::entry(row));
        planIds.push_back(runs.history.back().planId);
    }
    if (!planIds.empty()) runs.ledger = ReclaimLedgerStore::ledgerEntries(store, planIds);
    return runs;
}

// A run without a ledger entry has nothing known to be put back, so its items still count as
// moved.
bool isPutBack(const ReclaimTrashMoves::Ledger& ledger, const UndoLogEntry& run, const std::string& path) {
    const auto found = ledger.find(run.planId);
    if (found == ledger.end()) return false;
    const auto& restored = found->second.restoredPaths;
    return std::find(restored.begin(), restored.end(), path) != restored.end();
}

// Takes each row's share off its growth and drops the rows it leaves
// without any; the bytes taken.
template <typename Row>
std::int64_t takeShares(std::vector<Row>& rows, const ReclaimTrashMoves& moves) {
    std::int64_t taken = 0;
    std::vector<Row> kept;
    for (auto& row : rows) {
        const std::int64_t part = moves.share({row.path}, row.deltaBytes);
        row.deltaBytes -= part;
        taken += part;
        // A zero share keeps the row whatever its growth, so rows that shrank or stayed level
        // survive. With 300 bytes moved, a growth of 500 stays as 200, a growth of 300 drops out,
        // and a growth of -50 is kept unchanged.
        if (part == 0 || row.deltaBytes > 0) kept.push_back(std::move(row));
    }
    rows = std::move(kept);
    return taken;
}

}  // namespace

ReclaimTrashMoves ReclaimTrashMoves::between(const std::vector<UndoLogEntry>& history,
                                             std::optional<Date> after, std::optional<Date> upTo,
                                             const Ledger& ledger, const std::optional<std::string>& earlierScan) {
    std::vector<ReclaimTrashMove> moves;
    for (const auto& entry : history) {
        // The time is cut to whole microseconds before comparing, so a finer remainder cannot push
        // a run past an equal `upTo`. The start is exclusive and the end inclusive: a run exactly
        // at `after` is left out, one exactly at `upTo` is kept.
        const auto when = std::chrono::time_point_cast<std::chrono::microseconds>(entry.createdAt);
        if ((after && !(*after < when)) || (upTo && *upTo < when)) continue;
        for (const auto& item : entry.succeededItems) {
            const auto trashed = entry.trashURLs.find(item.path);
            if (trashed == entry.trashURLs.end()) continue;
            const auto from = item.filePath();
            const auto to = FileURLPath::of(trashed->second);
            // Both paths must be readable, since `share` tests each of them against the area.
            // Items of zero or negative size are dropped, which keeps the running sum in `share`
            // from ever falling.
            if (!from || !to || item.sizeBytes <= 0 || isPutBack(ledger, entry, *from)) continue;
            moves.push_back({*from, *to, item.sizeBytes, earlierScan && entry.scanId == *earlierScan});
        }
    }
    return ReclaimTrashMoves(std::move(moves));
}

ReclaimTrashMoves ReclaimTrashMoves::read(IndexStore& store, std::optional<Date> after,
                                          std::optional<Date> upTo, const std::optional<std::string>& earlierScan) {
    // With a start, the rows are not capped by `historyLimit`. `upTo` is not part of either query;
    // `between` applies it.
    const auto rows = after ? UndoLogRowStore::undoRows(store, *after)
                            : UndoLogRowStore::recentUndoRows(store, historyLimit);
    const Runs runs = runsOf(store, rows);
    return between(runs.history, after, upTo, runs.ledger, earlierScan);
}

std::vector<GrowthItem> ReclaimTrashMoves::settingAside(std::vector<GrowthItem> items,
                                                        std::int64_t* setAside) const {
    const std::int64_t taken = takeShares(items, *this);
    if (setAside) *setAside = taken;
    return items;
}

GrowthAttribution ReclaimTrashMoves::settingAside(GrowthAttribution attribution,
                                                  std::int64_t* setAside) const {
    const std::int64_t taken = takeShares(attribution.rows, *this);
    // Taking shares can break the order: rows of 900 and 500 with 600 taken from the first become
    // 300 and 500. The stable sort puts 500 first again and leaves equal rows in their former
    // order.
    if (taken > 0)
        std::stable_sort(attribution.rows.begin(), attribution.rows.end(),
                         [](const GrowthAttributionRow& a, const GrowthAttributionRow& b) {
                             return a.deltaBytes > b.deltaBytes;
                         });
    attribution.attributedBytes -= taken;
    if (setAside) *setAside = taken;
    return attribution;
}

GrowthSetAsideFor ReclaimTrashMoves::forTreeDiff(IndexStore& store) {
    // The runs are shared by pointer because the returned function outlives this call and may be
    // copied; the inner function holds its moves the same way.
    auto runs =
        std::make_shared<const Runs>(runsOf(store, UndoLogRowStore::recentUndoRows(store, historyLimit)));
    return [runs](const ScanSummary& then, const ScanSummary& now) -> GrowthSetAside {
        // The span starts when the earlier scan was created and ends when the later one completed,
        // or at its creation if it has no completion time.
        auto moves = std::make_shared<const ReclaimTrashMoves>(between(
            runs->history, then.createdAt, now.completedAt ? now.completedAt : now.createdAt, runs->ledger));
        if (moves->empty()) return {};
        return [moves](const std::vector<std::string>& area, std::int64_t growth) {
            return moves->share(area, growth);
        };
    };
}

std::string ReclaimTrashMoves::movedNote(std::int64_t bytes) {
    return L10n::tr("{} moved to the Trash by a reclaim, not growth", ByteUnits::format(bytes, " "));
}

std::int64_t ReclaimTrashMoves::uncounted(const std::vector<std::string>& area,
                                          const std::function<bool(const std::string&)>& exists) const {
    std::int64_t bytes = 0;
    for (const auto& move : moves_) {
        // The disk is asked last, only for moves that already qualify by scan and area.
        if (move.patchedEarlier && inArea(move.to, area) && exists(move.to)) bytes += move.bytes;
    }
    return bytes;
}

ReclaimTrashMoves ReclaimTrashMoves::ofScan(IndexStore& store, const std::string& scanId) {
    const Runs runs = runsOf(store, UndoLogRowStore::recentUndoRows(store, historyLimit));
    std::vector<ReclaimTrashMove> moves;
    // `between` only marks the moves that belong to the scan and returns the others too, so they
    // are filtered here. Both ends are open because the scan id alone decides.
    for (auto& move : between(runs.history, std::nullopt, std::nullopt, runs.ledger, scanId).moves_) {
        if (move.patchedEarlier) moves.push_back(std::move(move));
    }
    return ReclaimTrashMoves(std::move(moves));
}

std::int64_t ReclaimTrashMoves::uncountedIn(IndexStore& store, const std::string& scanId,
                                            const std::vector<std::string>& area) {
    try {
        return ofScan(store, scanId).uncounted(area, [](const std::string& path) {
            return FileExistence::system().exists(path);
        });
    } catch (const IndexStoreError&) {
        return 0;
    }
}

std::string ReclaimTrashMoves::uncountedNote(std::int64_t bytes) {
    return L10n::tr("{} moved to the Trash is counted again at the next scan", ByteUnits::format(bytes, " "));
}

std::int64_t ReclaimTrashMoves::share(const std::vector<std::string>& area, std::int64_t growth) const {
    if (growth <= 0) return 0;
    std::int64_t moved = 0;
    for (const auto& move : moves_) {
        // The Trash path must lie in the area; a source inside it as well cancels the move unless
        // the earlier scan was patched.
        if (!inArea(move.to, area) || (inArea(move.from, area) && !move.patchedEarlier)) continue;
        moved += move.bytes;
        // Moves of 300 and 400 against a growth of 500 return 500 here; against 1000 the loop ends
        // and returns 700.
        if (moved >= growth) return growth;
    }
    return moved;
}

}  // namespace velmora

#include "Ledger/ReclaimTrashMoves.hpp"

#include <algorithm>
#include <string_view>

#include "Action/SQLiteUndoLogStore.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Platform/PathWithin.hpp"

namespace velmora {

namespace {

bool inArea(std::string_view path, const std::vector<std::string>& area) {
    return std::any_of(area.begin(), area.end(),
                       [&](const std::string& folder) { return PathWithin::atOrInside(path, folder); });
}

std::optional<std::string> pathOf(const std::string& url) {
    ReclaimPlanItem item;
    item.path = url;
    return item.filePath();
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
        if (part == 0 || row.deltaBytes > 0) kept.push_back(std::move(row));
    }
    rows = std::move(kept);
    return taken;
}

}  // namespace

ReclaimTrashMoves ReclaimTrashMoves::between(const std::vector<UndoLogEntry>& history,
                                             std::optional<Date> after, std::optional<Date> upTo) {
    std::vector<ReclaimTrashMove> moves;
    for (const auto& entry : history) {
        const auto when = std::chrono::time_point_cast<std::chrono::microseconds>(entry.createdAt);
        if ((after && !(*after < when)) || (upTo && *upTo < when)) continue;
        for (const auto& item : entry.succeededItems) {
            const auto trashed = entry.trashURLs.find(item.path);
            if (trashed == entry.trashURLs.end()) continue;
            const auto from = item.filePath();
            const auto to = pathOf(trashed->second);
            if (!from || !to || item.sizeBytes <= 0) continue;
            moves.push_back({*from, *to, item.sizeBytes});
        }
    }
    return ReclaimTrashMoves(std::move(moves));
}

ReclaimTrashMoves ReclaimTrashMoves::read(IndexStore& store, std::optional<Date> after,
                                          std::optional<Date> upTo) {
    return between(SQLiteUndoLogStore(store).recent(historyLimit), after, upTo);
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
    auto history =
        std::make_shared<const std::vector<UndoLogEntry>>(SQLiteUndoLogStore(store).recent(historyLimit));
    return [history](const ScanSummary& then, const ScanSummary& now) -> GrowthSetAside {
        auto moves = std::make_shared<const ReclaimTrashMoves>(
            between(*history, then.createdAt, now.completedAt ? now.completedAt : now.createdAt));
        if (moves->empty()) return {};
        return [moves](const std::vector<std::string>& area, std::int64_t growth) {
            return moves->share(area, growth);
        };
    };
}

std::string ReclaimTrashMoves::movedNote(std::int64_t bytes) {
    return L10n::tr("{} moved to the Trash by a reclaim, not growth", ByteUnits::format(bytes, " "));
}

std::int64_t ReclaimTrashMoves::share(const std::vector<std::string>& area, std::int64_t growth) const {
    if (growth <= 0) return 0;
    std::int64_t moved = 0;
    for (const auto& move : moves_) {
        if (!inArea(move.to, area) || inArea(move.from, area)) continue;
        moved += move.bytes;
        if (moved >= growth) return growth;
    }
    return moved;
}

}  // namespace velmora
